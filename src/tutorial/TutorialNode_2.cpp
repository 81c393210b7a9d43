// Chain 2: the milestone button and its first claim, the synthesis page and its endless
// trial, the battle screen's stone, the result panel's save button and the return.
#include "tutorial/TutorialNode_2.h"

#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "engine/object/GameObject.h"
#include "tutorial/SpotlightMasks.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// Leads the player from the start screen through the milestone and synthesis pages into an endless
// trial and back, one step per event from those screens. OnNextStep works as in chain 1: overlay
// first, then the counter, then the spotlight, finger and button of the step. The start screen is
// entered more than once, so its handler chooses the step by the counter. Steps 3, 7 and 8 request
// a save, which makes them the places where a restart picks up.
void TutorialNode_2::AddListeners() {
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_EnterStartPanel>(this, &TutorialNode_2::OnEnterStartPanel),
        bus.Subscribe<EventType::UI_OpenLCBPanel>(this, &TutorialNode_2::OnOpenMilestonePanel),
        bus.Subscribe<EventType::ReceiveLCB>(this, &TutorialNode_2::OnReceiveMilestone),
        bus.Subscribe<EventType::OnEnterHCPanel>(this, &TutorialNode_2::OnEnterSynthesisPanel),
        bus.Subscribe<EventType::OnClickNextStep>(this, &TutorialNode_2::OnClickNextStep),
        bus.Subscribe<EventType::OnEndlessStart>(this, &TutorialNode_2::OnEndlessStart),
        bus.Subscribe<EventType::OnEndlessOverPanelShow>(this, &TutorialNode_2::OnEndlessOverPanelShow)};
}

void TutorialNode_2::RemoveListeners() { m_subscriptions.Clear(); }

void TutorialNode_2::OpenPanel() { manager.CreatePanel(); }

void TutorialNode_2::OnEnterStartPanel() {
    const PlayerData& player = PlayerData::Instance();
    if (player.MaxChapter <= 1 && player.NowMaxLevel < 1) return;  // the first level is not cleared yet
    // Step 3 leaves the counter at 4 and stores 2004, so coming back to the start screen, or
    // restarting there, shows the synthesis tab again. Asking for step 1 would be refused as
    // behind the counter.
    if (step == 4) {
        OnNextStep(3);
    } else if (step == 10) {
        OnNextStep(10);
        EventManager::Instance().Dispatch<EventType::TutorialBigStepFinished>();
    } else {
        // Takes effect only while the counter is 1 or 2; at 6, for example, TryAdvance(2) refuses
        // it.
        OnNextStep(1);
    }
}

void TutorialNode_2::OnEndlessStart() {
    OnNextStep(7);
    // Saved after the step, so the value is 2008 when step 7 has just been shown.
    RequestSave();
}

void TutorialNode_2::OnNextStep(int n) {
    manager.CreatePanel();
    if (!TryAdvance(n + 1)) return;
    if (n == 1) OpenPanel();
    TutorialPanel* panel = Panel();
    if (!panel) return;
    panel->NextStepReset();
    UserGuidance* rect = panel->rectMask.Get();
    // Uses p as the padding of both axes and no sideways offset; an overlay without a rectangular
    // mask is passed over.
    auto spotlight = [rect](engine::GameObject* target, float p, float oy) {
        return rect ? rect->ShowMask(target, p, p, 0.0f, oy) : ScreenPoint3{};
    };
    switch (n) {
    case 1: {
        engine::GameObject* target = Target(kMilestoneBtnPath);
        spotlight(target, 0.0f, 0.0f);
        panel->SetFingerBeside(target);
        panel->SetButton(target, 0.0f, 0.0f);
        break;
    }
    case 2: {
        engine::GameObject* content = TargetByName(Target(kMilestonePanelPath), "Content");
        // The button is searched for inside the first entry of the list only. An empty list throws
        // after the counter has moved to 3, but asking for step 2 again still passes
        // TryAdvance(3).
        engine::GameObject* target = TargetByName(FirstChild(content), "getBtn");
        spotlight(target, 0.0f, 0.0f);
        panel->SetFingerBeside(target);
        panel->SetButton(target, 0.0f, 0.0f);
        break;
    }
    case 3: {
        engine::GameObject* target = Target(kSynthesisTabPath);
        spotlight(target, 0.0f, 0.0f);
        panel->SetFingerBeside(target);
        RequestSave();
        break;
    }
    case 4:
        spotlight(Target(kSynthesisRectPath), 0.0f, 0.0f);
        panel->ShowMask(0.0f, 0.0f, 0.0f, 0.0f);
        break;
    case 5:
        // The offset is subtracted from the centre, so -10 lifts the hole by 10 pixels.
        spotlight(Target(kSynthesisImagePath), 0.0f, -10.0f);
        panel->ShowMask(0.0f, 0.0f, 0.0f, 0.0f);
        break;
    case 6: {
        engine::GameObject* image = Target(kSynthesisImagePath);
        spotlight(image, 0.0f, -10.0f);
        // The hole covers the whole image while the finger points at the button within it. The
        // name is looked up as written, so it has to change together with the scene.
        panel->SetFingerBeside(TargetByName(image, "stratBtn"));
        panel->clickType = ClickType::none;
        break;
    }
    case 7:
        // Found by name, breadth-first below the main panel, so an object of the same name nearer
        // the top would be lit instead.
        spotlight(TargetByName(Target(kMainPanelPath), "矩形_9_拷贝_144"), 10.0f, 0.0f);
        panel->ShowMask(0.0f, 0.0f, 0.0f, 0.0f);
        break;
    case 8:
        // This step lights nothing; it stores the position, with the counter already at 9.
        RequestSave();
        break;
    // Showing this step brings the counter to 10, the value at which OnEnterStartPanel shows the
    // last step and reports the chain's end.
    case 9: {
        engine::GameObject* target = Target(kSaveBtnPath);
        spotlight(target, 10.0f, 0.0f);
        panel->SetFingerBeside(target);
        panel->clickType = ClickType::none;
        break;
    }
    default:
        break;
    }
    EventManager::Instance().Dispatch<EventType::TutorialSmallStep>();
}
