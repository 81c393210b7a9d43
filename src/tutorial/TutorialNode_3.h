// Chain 3 of the tutorial: the academy's first advancement, then mining: the mine's taps and
// the first worker.
#pragma once

#include "core/EventManager.h"
#include "tutorial/BaseTutorialNode.h"

namespace engine {
class GameObject;
}

class TutorialNode_3 : public BaseTutorialNode {
public:
    static constexpr const char* kAcademyTabPath = "Dialog/DialogRoot/NormalUI/StartPanel/bottom/toggle (1)";
    static constexpr const char* kAdvancementListPath =
        "Dialog/DialogRoot/NormalUI/StartPanel/middle/xueYuanPanel(Clone)/JinjiePanel/UpgradePanel/Viewport/Content";
    static constexpr const char* kMiningTabPath = "Dialog/DialogRoot/NormalUI/StartPanel/bottom/toggle (3)";
    static constexpr const char* kMiningPanelPath = "Dialog/DialogRoot/NormalUI/StartPanel/middle/MiningPanel(Clone)";
    static constexpr const char* kMineTapPath =
        "Dialog/DialogRoot/NormalUI/StartPanel/middle/MiningPanel(Clone)/Mining/Mine/tapButton";
    static constexpr const char* kFirstWorkerRowPath =
        "Dialog/UIRoot/HintBoxUI/SelectWorkerDialog/bg/middle/Scroll View/Viewport/Content/WorkerItem(Clone)";
    static constexpr const char* kChooseBtnPath = "Dialog/UIRoot/HintBoxUI/SelectWorkerDialog/bg/chooseBtn";
    static constexpr const char* kTapCountText =
        "<color=#8A5C2A>继续点击</color><color=#89CF61> {0} </color><color=#8A5C2A>次</color>";
    static constexpr int kMineTaps = 10;

    TutorialNode_3(int step, TutorialManager& manager) : BaseTutorialNode(step, manager) {}

    void AddListeners() override;
    void RemoveListeners() override;
    bool IsSettingsLocked() override { return false; }
    bool IsFinished() override { return step > 9; }
    void OnNextStep(int s) override;
    void OpenPanel() override;

    void OnEnterHCPanel() { OnNextStep(step); }
    void OnEnterStartPanel() {
        if (step == 1 || step == 4) OnNextStep(step);
    }
    void OnEnterXYPanel() { OnNextStep(step); }
    void OnEnterMiningPanel() { OnNextStep(5); }
    void OnClickNextStep() { OnNextStep(step); }
    void OnOpenWorkerSelectDialog() { OnNextStep(7); }
    void OnSelectWorker(int) { OnNextStep(8); }
    void OnChooseWorker() { OnNextStep(9); }
    void OnUpGradeZorbit() {
        if (step <= 3) OnNextStep(3);
    }
    void OnTutorialTap();

    int tapsLeft = kMineTaps;

private:
    // Hole over the target and the finger beside it; with `button`, a hidden click-through button as well,
    // so that a tap outside the hole counts as a miss.
    void PointAt(engine::GameObject* target, bool button);

    Core::Events::Subscriptions m_subscriptions;
    // The mine taps count only in their step.
    Core::Events::ScopedConnection m_onTap;
};
