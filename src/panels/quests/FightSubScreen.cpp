// FightSubScreen: back button and closing of the fight page's sub-screens.
#include "panels/quests/FightSubScreen.h"

#include "core/EventManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

void FightSubScreen::Describe(engine::ComponentDescriptor& d) { d.Ref("backBtn", &FightSubScreen::backBtn); }

void FightSubScreen::Awake() {
    // Subscribed at creation rather than on the first frame: a tab switch in the frame the
    // sub-screen was made must still close it.
    auto& bus = EventManager::Instance();
    bus.AddListener(EventType::UI_breaKFightPanel, this, &FightSubScreen::OnBreakFightPanel);
    bus.AddListener(EventType::UI_closeStartMainUI, this, &FightSubScreen::OnCloseStartMainUI);
    m_subscribed = true;
    ProgressionUi::BindClick(backBtn, this, &FightSubScreen::TouchBackBtn);
}

void FightSubScreen::OnDestroy() {
    if (!m_subscribed) return;
    auto& bus = EventManager::Instance();
    bus.RemoveListener(EventType::UI_breaKFightPanel, this, &FightSubScreen::OnBreakFightPanel);
    bus.RemoveListener(EventType::UI_closeStartMainUI, this, &FightSubScreen::OnCloseStartMainUI);
    m_subscribed = false;
}

void FightSubScreen::Close() {
    if (!IsDestroyed()) engine::Destroy(gameObject());
}

void FightSubScreen::TouchBackBtn() {
    SoundManager::Instance().PlaySound(ProgressionUi::kButtonSound);
    Close();
    EventManager::Instance().Dispatch(EventType::UI_breakStartPanelFight);
}

void FightSubScreen::OnBreakFightPanel() {
    if (IsDestroyed()) return;
    Close();
    EventManager::Instance().Dispatch(EventType::UI_breakStartPanelFight);
}

void FightSubScreen::OnCloseStartMainUI() { Close(); }
