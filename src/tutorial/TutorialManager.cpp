// TutorialManager: start-up restore of the stored position, chain switches and saves, the
// overlay's life and the tips of locked start-screen pages.
#include "tutorial/TutorialManager.h"

#include "battle/BattleManager.h"
#include "core/EventManager.h"
#include "data/SaveDataManager.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "panels/battle/MainPanel.h"
#include "tutorial/BaseTutorialNode.h"
#include "tutorial/SpotlightMasks.h"
#include "tutorial/TutorialPanel.h"
#include "ui/ResourceManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

}  // namespace

// Keeps the tutorial's position as a chain number and a step, restores it at start-up and moves on
// when a chain reports its end. Progress arrives over the event bus: SaveTutorial stores the
// position, and TutorialBigStepFinished retires a finished chain, builds the next one and stores
// as well. For the overlay, chains call the manager directly, and it tracks one live overlay at a
// time. The battle receives a pushed copy of two flags, so that copy has to be renewed after a
// change of chain or step.
void TutorialManager::RegisterComponents() {
    engine::RegisterComponent<TutorialPanel>("TutorialPanel");
    engine::RegisterComponent<UserGuidance>("UserGuidance");
    engine::RegisterComponent<Guide>("Guide");
}

TutorialManager::TutorialManager() {
    chain = 1;
    // The default of 1 makes a save without this key count as a first game.
    firstGame = SaveDataManager::LoadInt(SaveKeys::FirstGame, 1);
}

TutorialManager::~TutorialManager() = default;

void TutorialManager::Init() {
    // A start always begins without a chain or an overlay (a registry started again in the
    // same process must not keep the previous run's chain).
    if (m_node) {
        m_node->RemoveListeners();
        m_retired.push_back(std::move(m_node));
    }
    m_panel = {};
    panelTemplate = ResourceManager::Instance().Load<engine::Template>(kPanelTemplatePath);
    int step = 1;
    if (SaveDataManager::HasKey(SaveKeys::TutorialStep)) {
        const int v = SaveDataManager::LoadInt(SaveKeys::TutorialStep, 0);
        // Undoes the packing of SaveStep: 2004 gives chain 2 and step 4. This works as long as a
        // step stays below 1000.
        chain = v / 1000;
        step = v - chain * 1000;
    } else {
        chain = 1;
    }
    CreateNode(chain, step);
    auto& bus = EventManager::Instance();
    Core::Events::Subscriptions subscriptions;
    // A stored chain number without a class, as left behind by the last chain, gives no node; then
    // only the tip for locked pages is subscribed.
    if (m_node) {
        subscriptions = Core::Events::Subscriptions{
            bus.Subscribe<EventType::TutorialSmallStep>(this, &TutorialManager::OnSmallStep),
            bus.Subscribe<EventType::TutorialBigStepFinished>(this, &TutorialManager::OnBigStepFinished),
            bus.Subscribe<EventType::SaveTutorial>(this, &TutorialManager::SaveStep)};
    }
    subscriptions.Add(bus.Subscribe<EventType::ClickLockPanel>(this, &TutorialManager::ShowLockTip));
    m_subscriptions = std::move(subscriptions);
    m_running = true;
    // CreateNode pushes the flags only when it has made a node, so this call covers a start
    // without one.
    PushBattleState();
}

void TutorialManager::Update() { m_retired.clear(); }

void TutorialManager::Destroy() {
    m_subscriptions.Clear();
    m_running = false;
    // The battle holds a copy of the flags, which would otherwise outlast the tutorial.
    BattleManager::tutorialState = {};
}

bool TutorialManager::IsTutorialStart() const { return chain == 1 && m_node && m_node->step == 1; }

bool TutorialManager::IsSettingsLocked() { return m_node ? m_node->IsSettingsLocked() : false; }

// A finished last chain stays in m_node, so its own IsFinished keeps the answer true.
bool TutorialManager::IsOver() const { return !m_node || m_node->IsFinished(); }

int TutorialManager::GetStep() const { return m_node ? m_node->step : 0; }

TutorialPanel* TutorialManager::panel() const {
    TutorialPanel* p = m_panel.Get();
    return p && !p->IsDestroyed() && !p->gameObject()->IsDestroyed() ? p : nullptr;
}

void TutorialManager::SetClickType(ClickType t) {
    if (TutorialPanel* p = panel()) p->SetClickType(t);
}

void TutorialManager::CreateNode(int chainNumber, int step) {
    std::unique_ptr<BaseTutorialNode> created =
        BaseTutorialNode::Create("TutorialNode_" + std::to_string(chainNumber), step, *this);
    if (!created) return;  // no class of that number: the finished chain (or none) stays
    // The new chain is already subscribed here, so the caller must have removed the old chain's
    // listeners first, or both would react to the same events.
    if (m_node) m_retired.push_back(std::move(m_node));
    m_node = std::move(created);
    // Has to follow the assignment, since the flags are worked out from m_node.
    PushBattleState();
}

void TutorialManager::OnBigStepFinished() {
    if (!m_node) return;
    if (m_node->IsFinished()) {
        m_node->RemoveListeners();
        // The number goes up even when no chain follows. When chain 1 ends, CreateNode(2, 1)
        // replaces it and SaveStep stores 2001. After chain 3 no class is found: the finished node
        // stays, without listeners, and the stored value starts at 4000, so the next start creates
        // no chain either.
        ++chain;
        CreateNode(chain, 1);
        // No chain follows: nothing of the tutorial stays on screen past its last message.
        if (IsOver())
            if (TutorialPanel* p = panel()) p->CloseWhenSaid();
    }
    SaveStep();
}

void TutorialManager::SaveStep() {
    SaveDataManager::SaveInt(SaveKeys::TutorialStep, chain * 1000 + (m_node ? m_node->step : 1));
}

void TutorialManager::CreatePanel() {
    // Makes repeated calls harmless; chain 2 relies on this and calls it at the top of each step.
    if (panel()) return;
    engine::GameObject* layer = UIManager::Instance().hintBoxRoot();
    if (!layer) layer = engine::GameObject::FindGlobal(UIManager::kHintBoxRootPath);
    if (!panelTemplate || !layer) {
        engine::Log::Error("TutorialManager.CreatePanel: no overlay template or no hint-box layer");
        return;
    }
    engine::GameObject* object = engine::Instantiate(panelTemplate, layer);
    TutorialPanel* created = object ? object->GetComponent<TutorialPanel>() : nullptr;
    if (!created) {
        engine::Log::Error(std::string("TutorialManager.CreatePanel: \"") + kPanelTemplatePath + "\" holds no TutorialPanel");
        // An instance without the component could not be tracked by m_panel, so it is removed
        // instead of staying in the layer.
        if (object) engine::Destroy(object);
        return;
    }
    m_panel = engine::Ref(created);
    created->NextStepReset();
}

void TutorialManager::DestroyPanel() {
    TutorialPanel* p = panel();
    if (!p) return;
    p->Unsubscribe();
    engine::Destroy(p->gameObject());
    // From here panel() gives nullptr, so the next CreatePanel builds a fresh overlay.
    m_panel = {};
}

void TutorialManager::ShowLockTip(std::string pageName) {
    if (pageName == "MiningPanel") TipsManager::Instance().ShowTip(kMiningLockTip);
    else if (pageName == "keJiPanel") TipsManager::Instance().ShowTip(kTechLockTip);
}

void TutorialManager::PushBattleState() const {
    BattleManager::tutorialState = {IsIntroPending(), IsBattleStepActive()};
}

bool TutorialSettingsLock::IsSettingsLocked() {
    // Asked last because the question can use up one of the chain's counted presses; a press while
    // the tutorial is not running costs nothing.
    return TutorialManager::HasInstance() && TutorialManager::Instance().IsRunning() &&
           TutorialManager::Instance().IsSettingsLocked();
}
