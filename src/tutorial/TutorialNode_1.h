// Chain 1 of the tutorial: the first chapter battle, from the boss countdown and the first
// merge up to the choice of a skill card.
#pragma once

#include "core/EventManager.h"
#include "tutorial/BaseTutorialNode.h"

// Ties the chain's events to step numbers and holds the scene paths its steps light up; handlers
// that only show a step are inline, while those that also save or report live in the source file.
class TutorialNode_1 : public BaseTutorialNode {
public:
    static constexpr const char* kBossCountdownPath = "Dialog/DialogRoot/NormalUI/MainPanel/BOSS形象/倒计时/Image";
    static constexpr const char* kGridBgPath = "Dialog/DialogRoot/NormalUI/MainPanel/BattleRoot/gridBg";
    static constexpr const char* kStonePath =
        "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/gridBg (2)/石头/矩形_9_拷贝_144";
    static constexpr const char* kBattleRootPath = "Dialog/DialogRoot/NormalUI/MainPanel/BattleRoot";
    static constexpr const char* kCardLayoutPath = "Dialog/UIRoot/HintBoxUI/SkillSelectDialog/Panel/dialog/CardLayout";

    TutorialNode_1(int step, TutorialManager& manager) : BaseTutorialNode(step, manager) {}

    void AddListeners() override;
    void RemoveListeners() override;
    // These are counter values, one past the step on screen: 3 means that step 2 is showing, and 1
    // that none has been shown yet.
    bool IsSettingsLocked() override { return SettingsLockedAt({1, 3, 5, 6}); }
    bool IsFinished() override { return step > 8; }
    void OnNextStep(int n) override;
    void OpenPanel() override;

    void OnBattleStart() { OnNextStep(1); }
    // With the counter at 2, this shows step 2 and leaves the counter at 3.
    void ContinueStep() { OnNextStep(step); }
    void OnTowerCompose();
    void OnClickStone() { OnNextStep(6); }
    void OnSkillPanelOpen() { OnNextStep(7); }
    void OnSkillSelected();

private:
    Core::Events::Subscriptions m_subscriptions;
};
