// gameOverTipsPanel: the question whether to end the current run, asked from the battle's
// settings screen.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
}  // namespace engine

// Opened while the pause of the settings screen is in force; both buttons resume the loop
// first. Ending raises TouchOnGameOver: the battle manager then opens the running mode's
// result screen.
class gameOverTipsPanel : public BaseUI {
public:
    static constexpr const char* kTitle = "结束挑战";
    static constexpr const char* kRestartQuestion = "确定结束当前游戏吗?\n下次挑战将会从头开始";
    static constexpr const char* kEndlessQuestion = "当前还有剩余佐比特";

    engine::Ref<engine::GameObject> breakBtn;
    engine::Ref<engine::GameObject> ovreBtn;
    engine::Ref<engine::GameObject> nameText;
    engine::Ref<engine::GameObject> tipsText;

    // One argument, an int: 0 chapter (and any other mode), 1 endless trial, 2 ranked
    // endless trial. Another value leaves the template's texts.
    void OnUIOpen(UICallback callback, UIArgs args) override;
    void TouchOvreBtn();
    void TouchbreakBtn();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};
