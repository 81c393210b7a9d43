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
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_breaKFightPanel>(this, &FightSubScreen::OnBreakFightPanel),
        bus.Subscribe<EventType::UI_closeStartMainUI>(this, &FightSubScreen::OnCloseStartMainUI)};
    ProgressionUi::BindClick(backBtn, this, &FightSubScreen::TouchBackBtn);
}

void FightSubScreen::OnDestroy() { m_subscriptions.Clear(); }

void FightSubScreen::Close() {
    if (!IsDestroyed()) engine::Destroy(gameObject());
}

void FightSubScreen::TouchBackBtn() {
    SoundManager::Instance().PlaySound(ProgressionUi::kButtonSound);
    Close();
    EventManager::Instance().Dispatch<EventType::UI_breakStartPanelFight>();
}

void FightSubScreen::OnBreakFightPanel() {
    if (IsDestroyed()) return;
    Close();
    EventManager::Instance().Dispatch<EventType::UI_breakStartPanelFight>();
}

void FightSubScreen::OnCloseStartMainUI() { Close(); }
