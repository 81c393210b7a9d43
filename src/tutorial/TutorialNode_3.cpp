// Chain 3: the academy tab and the first advancement, then, from chapter 2 level 6 on, the
// mining tab, ten taps on the mine, the first factory's worker slot and the first worker.
#include "tutorial/TutorialNode_3.h"

#include <string>

#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "economy/Mining.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tutorial/SpotlightMasks.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Mining opens at chapter 2 level 6: chapter 2 level 5 is not enough, chapter 3 always is.
bool MiningReached() {
    const PlayerData& player = PlayerData::Instance();
    return player.MaxChapter > 2 || (player.MaxChapter == 2 && player.NowMaxLevel >= 6);
}

// The first active button control at or below `root` (the mining tab's lock button).
engine::Button* FirstActiveButton(engine::GameObject* root) {
    if (!root || root->IsDestroyed() || !root->activeInHierarchy()) return nullptr;
    if (auto* button = root->GetComponent<engine::Button>()) return button;
    for (std::size_t i = 0; i < root->childCount(); ++i)
        if (engine::Button* b = FirstActiveButton(root->GetChild(i))) return b;
    return nullptr;
}

std::string TapCountText(int left) {
    std::string text = TutorialNode_3::kTapCountText;
    text.replace(text.find("{0}"), 3, std::to_string(left));
    return text;
}

}  // namespace

void TutorialNode_3::AddListeners() {
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::OnEnterHCPanel>(this, &TutorialNode_3::OnEnterHCPanel),
        bus.Subscribe<EventType::UI_EnterStartPanel>(this, &TutorialNode_3::OnEnterStartPanel),
        bus.Subscribe<EventType::OnEnterXYPanel>(this, &TutorialNode_3::OnEnterXYPanel),
        bus.Subscribe<EventType::OnEnterMiningPanel>(this, &TutorialNode_3::OnEnterMiningPanel),
        bus.Subscribe<EventType::OnClickNextStep>(this, &TutorialNode_3::OnClickNextStep),
        bus.Subscribe<EventType::OpenWorkerSelectDialog>(this, &TutorialNode_3::OnOpenWorkerSelectDialog),
        bus.Subscribe<EventType::SelectWorker>(this, &TutorialNode_3::OnSelectWorker),
        bus.Subscribe<EventType::ChooseWorker>(this, &TutorialNode_3::OnChooseWorker),
        bus.Subscribe<EventType::UpGradeZorbit>(this, &TutorialNode_3::OnUpGradeZorbit)};
}

void TutorialNode_3::RemoveListeners() {
    m_subscriptions.Clear();
    m_onTap.Disconnect();
}

void TutorialNode_3::OpenPanel() { manager.CreatePanel(); }

void TutorialNode_3::PointAt(engine::GameObject* target, bool button) {
    TutorialPanel* panel = Panel();
    if (UserGuidance* rect = panel->rectMask.Get()) rect->ShowMask(target, 0.0f, 0.0f, 0.0f, 0.0f);
    panel->SetFingerBeside(target);
    if (!button) return;
    panel->SetButton(target, 0.0f, 0.0f);
    panel->HideButton();
}

void TutorialNode_3::OnTutorialTap() {
    --tapsLeft;
    if (TutorialPanel* panel = Panel()) panel->SetMsg(TapCountText(tapsLeft));
    if (tapsLeft == 0) OnNextStep(6);
}

void TutorialNode_3::OnNextStep(int s) {
    manager.CreatePanel();
    if (!TryAdvance(s + 1)) return;
    if (s == 1) OpenPanel();
    TutorialPanel* panel = Panel();
    if (!panel) return;
    panel->NextStepReset();
    auto& bus = EventManager::Instance();
    switch (s) {
    case 1:
        PointAt(Target(kAcademyTabPath), true);
        break;
    case 2:
        PointAt(Target("Button", FirstChild(Target(kAdvancementListPath))), false);
        RequestSave();
        break;
    case 3:
        panel->ShowMask(0.0f, 0.0f, 0.0f, 0.0f);
        RequestSave();
        break;
    case 4:
        if (!MiningReached()) {
            panel->HideMsg();
            SetStep(4);
            RequestSave();
            break;
        }
        DataManager::Instance().TryUnlock(FunctionType::mining);
        if (engine::GameObject* tab = engine::GameObject::FindGlobal(kMiningTabPath))
            if (engine::Button* lock = FirstActiveButton(tab)) lock->gameObject()->SetActive(false);
        PointAt(Target(kMiningTabPath), true);
        break;
    case 5: {
        Mining::MarkInitialized();
        engine::GameObject* tap = Target(kMineTapPath);
        const engine::RectTransform* rt = tap->rectTransform();
        const float width = rt ? rt->rect().size().x : 0.0f;
        if (Guide* guide = panel->circleMask.Get()) {
            guide->Focus(tap, width / 1.5f, 0.0f, 30.0f);
            guide->SetInteractable(false);
        }
        m_onTap = bus.Subscribe<EventType::TutorialTap>(this, &TutorialNode_3::OnTutorialTap);
        tapsLeft = kMineTaps;
        break;
    }
    case 6: {
        engine::GameObject* factory = FirstChild(TargetByName(Target(kMiningPanelPath), "factoriesRoot"));
        if (UserGuidance* rect = panel->rectMask.Get()) rect->ShowMask(factory, 0.0f, 0.0f, 0.0f, 0.0f);
        panel->ShowMask(0.0f, 0.0f, 0.0f, 0.0f);
        engine::GameObject* slot = Target("Content/WorkerPrefab(Clone)", factory);
        panel->SetButton(slot, 0.0f, 0.0f);
        panel->SetFingerBeside(slot);
        break;
    }
    case 7:
        PointAt(Target(kFirstWorkerRowPath), false);
        RequestSave();
        break;
    case 8:
        // The message asks for the confirmation: the finger shows where it is, so that the
        // message stays until the player has confirmed.
        if (engine::GameObject* choose = engine::GameObject::FindGlobal(kChooseBtnPath)) panel->SetFingerBeside(choose);
        bus.Dispatch<EventType::TutorialBigStepFinished>();
        break;
    default:
        break;
    }
    bus.Dispatch<EventType::TutorialSmallStep>();
    // The first worker chosen is the end of the guided play: the chain reports it, the
    // manager finds it finished and no chain after it, and its closing message is the last
    // thing the overlay shows. (Left running, the chain would bring its closing message back
    // at every later visit to the academy or the synthesis page, and after every restart.)
    if (s == 9) bus.Dispatch<EventType::TutorialBigStepFinished>();
}
