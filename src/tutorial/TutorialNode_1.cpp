// Chain 1: the boss countdown while the battle is held, the first merge, the stone, then the
// skill button and a skill card.
#include "tutorial/TutorialNode_1.h"

#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "tutorial/SpotlightMasks.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Runs the first chain: the subscribed events ask OnNextStep for a fixed step, except the
// next-step click, which asks for the one the counter holds. OnNextStep makes sure there is an
// overlay, moves the counter to n + 1, drops requests that lie behind it, then resets the overlay
// and dresses it for the step. The battle is held at step 1 and released at step 4, so those two
// cases belong together. Selecting a skill asks for step 8 and reports the big step as finished,
// which lets the manager change chains.
constexpr EventType kEvents[] = {EventType::BattleStart,    EventType::SkillSelected, EventType::OnClickNextStep,
                                 EventType::TowerCompose,   EventType::ClickStone,    EventType::SkillPanelOpen};

float WidthOf(const engine::GameObject* object) {
    const engine::RectTransform* rt = object ? object->rectTransform() : nullptr;
    return rt ? rt->rect().size().x : 0.0f;
}

}  // namespace

// The indices pair each event with its handler, so a change to the order of kEvents needs the same
// change here.
void TutorialNode_1::AddListeners() {
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<kEvents[0]>(this, &TutorialNode_1::OnBattleStart),
        bus.Subscribe<kEvents[1]>(this, &TutorialNode_1::OnSkillSelected),
        bus.Subscribe<kEvents[2]>(this, &TutorialNode_1::ContinueStep),
        bus.Subscribe<kEvents[3]>(this, &TutorialNode_1::OnTowerCompose),
        bus.Subscribe<kEvents[4]>(this, &TutorialNode_1::OnClickStone),
        bus.Subscribe<kEvents[5]>(this, &TutorialNode_1::OnSkillPanelOpen)};
}

void TutorialNode_1::RemoveListeners() { m_subscriptions.Clear(); }

void TutorialNode_1::OpenPanel() { manager.CreatePanel(); }

// Runs at every TowerCompose event, not just the first. With the counter at 3 it shows step 3 and
// stores 1004; with the counter at 7 the step is refused and 1007 is stored.
void TutorialNode_1::OnTowerCompose() {
    OnNextStep(3);
    RequestSave();
}

void TutorialNode_1::OnSkillSelected() {
    OnNextStep(8);
    // Has to come after the step: the manager changes chains only if IsFinished holds, and step 8
    // brings the counter to 9.
    EventManager::Instance().Dispatch<EventType::TutorialBigStepFinished>();
}

void TutorialNode_1::OnNextStep(int n) {
    if (!Panel()) manager.CreatePanel();
    if (!TryAdvance(n + 1)) return;
    if (n == 1) OpenPanel();
    // Read after the creation calls. If no overlay could be made, the counter has already moved,
    // but nothing is shown and no small step is reported.
    TutorialPanel* panel = Panel();
    if (!panel) return;
    panel->NextStepReset();
    auto& bus = EventManager::Instance();
    switch (n) {
    case 1: {
        bus.Dispatch<EventType::Battle_CountDownStop>(true);
        bus.Dispatch<EventType::Battle_ToggleNextGameStop>(true);
        // The battle screen is laid out by the next frame; the spotlight waits for it.
        TimerManager::Instance().DelayExecByMs(1.0f, [](TimerArgs&) {
            // The lambda captures nothing, because the chain and the overlay may be gone when the
            // timer fires; manager and overlay are looked up afresh.
            if (!TutorialManager::HasInstance()) return;
            TutorialManager* mgr = &TutorialManager::Instance();
            TutorialPanel* overlay = mgr->panel();
            if (!overlay) return;
            // The bar the message speaks of, lit to its own shape (a circle its width would
            // light the monster and half the screen with it).
            engine::GameObject* target = Target(kBossCountdownPath);
            if (UserGuidance* rect = overlay->rectMask.Get()) rect->ShowMask(target, 16.0f, 24.0f, 0.0f, 0.0f);
            mgr->SetClickType(ClickType::fullScreen);
            overlay->SetArrowAbove(target);
        });
        break;
    }
    case 2:
        if (UserGuidance* rect = panel->rectMask.Get()) rect->ShowMask(Target(kGridBgPath), 20.0f, 20.0f, 0.0f, 0.0f);
        manager.SetClickType(ClickType::none);
        break;
    case 3: {
        engine::GameObject* stone = Target(kStonePath);
        if (UserGuidance* rect = panel->rectMask.Get()) rect->ShowMask(stone, 10.0f, 10.0f, 0.0f, 0.0f);
        panel->ShowMask(0.0f, 0.0f, 0.0f, 0.0f);
        panel->SetArrowAbove(stone);
        break;
    }
    case 4:
        bus.Dispatch<EventType::Battle_CountDownStop>(false);
        bus.Dispatch<EventType::Battle_ToggleNextGameStop>(false);
        // The counter is already 5, so 1005 is stored; after a restart BattleStart then lies
        // behind the counter and does not hold the countdown again.
        RequestSave();
        break;
    case 6: {
        engine::GameObject* skillBtn = TargetByName(Target(kBattleRootPath), "jinengBtnCom");
        // The circle's size is the width of the button's own rectangle, not scaled to pixels, and
        // 0 if it has no rectangle.
        if (Guide* guide = panel->circleMask.Get()) guide->Focus(skillBtn, WidthOf(skillBtn), 0.0f, 0.0f);
        panel->SetButton(skillBtn, 0.0f, 0.0f);
        break;
    }
    case 7: {
        engine::GameObject* cards = Target(kCardLayoutPath);
        if (UserGuidance* rect = panel->rectMask.Get()) rect->ShowMask(cards, 0.0f, 0.0f, 0.0f, 0.0f);
        panel->SetButton(cards, 0.0f, 0.0f);
        break;
    }
    // Steps without a case, such as 5 and 8, still reset the overlay and report a small step.
    default:
        break;
    }
    bus.Dispatch<EventType::TutorialSmallStep>();
}
