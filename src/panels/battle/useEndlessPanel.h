// useEndlessPanel: the prompt before a chapter battle: the saved best line-up, and starting
// the chapter with it unchanged or rearranged.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
}  // namespace engine

// Spends the 5 stamina without checking them: the opener checks first, as the chapter cards
// do before they start a chapter.
class useEndlessPanel : public BaseUI {
public:
    static constexpr int kStaminaCost = 5;

    engine::Ref<engine::GameObject> towerCom;
    engine::Ref<engine::GameObject> useBtn;
    engine::Ref<engine::GameObject> adBtn;
    // The chapter number (the name "id" is the engine object's own).
    int chapterId = 0;

    // One argument, an int: the chapter number.
    void OnUIOpen(UICallback callback, UIArgs args) override;
    void TouchUseBtn();
    // The same start with the line-up's Zorbits rearranged; no advert is shown.
    void TouchAdBtn();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;

private:
    void StartChapter(bool rearrange);
};
