// endlessStartPanel: the start prompt of the endless trial from the saved best line-up: the
// line-up, how many of the player's Zorbits it holds, and the best endless level.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
}  // namespace engine

class endlessStartPanel : public BaseUI {
public:
    engine::Ref<engine::GameObject> towerCom;
    engine::Ref<engine::GameObject> useBtn;
    engine::Ref<engine::GameObject> breakBtn;
    engine::Ref<engine::GameObject> tNumText;
    engine::Ref<engine::GameObject> levelText;

    // No arguments are read.
    void OnUIOpen(UICallback callback, UIArgs args) override;
    void TouchbreakBtn();
    // Closes the start screen and enters the endless trial from the saved line-up.
    void TouchUseBtn();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};
