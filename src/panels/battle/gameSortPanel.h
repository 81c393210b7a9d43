// gameSortPanel: the offer to reorder a stuck chapter or mining board by advert.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
}  // namespace engine

// Opened by the battle screen (paused first) when a swipe finds no possible move. Declining
// leaves the board stuck; the next swipe attempt opens the dialog again.
class gameSortPanel : public BaseUI {
public:
    engine::Ref<engine::Button> abBtn;
    engine::Ref<engine::Button> breakBtn;

    void OnUIOpen(UICallback callback, UIArgs args) override;
    void ab();
    void AdReorder();
    void touchBreakBtn();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};
