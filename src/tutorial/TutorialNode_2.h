// Chain 2 of the tutorial: the milestone track, the synthesis page and the first endless trial.
#pragma once

#include "core/EventManager.h"
#include "tutorial/BaseTutorialNode.h"

// Maps game events onto the numbered steps of one tutorial chain. Most handlers are one-line
// forwards into OnNextStep with a fixed step number, so the event itself decides which step is
// asked for. The tap-to-continue handler instead passes the current `step`, and the start-panel
// and endless-start handlers are defined out of line. Progress lives in the inherited `step`,
// which IsFinished compares with the chain's end.
class TutorialNode_2 : public BaseTutorialNode {
public:
    static constexpr const char* kMilestoneBtnPath =
        "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/FightPanel/top/LichenBtn";
    static constexpr const char* kMilestonePanelPath =
        "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/DialogRoot/LiChengBeiPanel(Clone)";
    static constexpr const char* kSynthesisTabPath = "Dialog/DialogRoot/NormalUI/StartPanel/bottom/toggle";
    static constexpr const char* kSynthesisRectPath =
        "Dialog/DialogRoot/NormalUI/StartPanel/middle/hechengPanel(Clone)/sv/tutorialRect";
    static constexpr const char* kSynthesisImagePath = "Dialog/DialogRoot/NormalUI/StartPanel/middle/hechengPanel(Clone)/Image";
    static constexpr const char* kMainPanelPath = "Dialog/DialogRoot/NormalUI/MainPanel";
    static constexpr const char* kSaveBtnPath = "Dialog/DialogRoot/NormalUI/endlessOverPanel/anime/Panel/saveBtn";

    TutorialNode_2(int step, TutorialManager& manager) : BaseTutorialNode(step, manager) {}

    void AddListeners() override;
    void RemoveListeners() override;
    bool IsSettingsLocked() override { return SettingsLockedAt({9}); }
    // Step 10 still belongs to the chain; it counts as finished from 11 on.
    bool IsFinished() override { return step > 10; }
    void OnNextStep(int n) override;
    void OpenPanel() override;

    void OnEnterStartPanel();
    void OnOpenMilestonePanel() { OnNextStep(2); }
    void OnReceiveMilestone() { OnNextStep(3); }
    void OnEnterSynthesisPanel() { OnNextStep(4); }
    // Asks for the step now pending, whichever it is, so a tap needs no number of its own.
    void OnClickNextStep() { OnNextStep(step); }
    void OnEndlessStart();
    void OnEndlessOverPanelShow() { OnNextStep(9); }

private:
    Core::Events::Subscriptions m_subscriptions;
};
