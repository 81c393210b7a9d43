// PlayerMessage: filling and following.
#include "panels/progression/PlayerMessage.h"

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/playerPanel.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

void PlayerMessage::Describe(engine::ComponentDescriptor& d) {
    d.Ref("nameText", &PlayerMessage::nameText)
        .Ref("dpsText", &PlayerMessage::dpsText)
        .Ref("portraitImg", &PlayerMessage::portraitImg)
        .Ref("portraitBtn", &PlayerMessage::portraitBtn);
}

// Fills all three parts by hand first and subscribes last, since the events only report later
// changes.
void PlayerMessage::Start() {
    BindClick(portraitBtn, this, &PlayerMessage::TouchTouxiang);
    TouPhotoUpData();
    PlayerNameUpData();
    TowerEndlessData& endless = TowerEndlessData::Instance();
    endless.RecalcAttack();  // raises UI_UpDpsData before this widget listens
    // Passed on directly because the event raised by the recalculation above came too early for
    // this widget; without this call the text would wait for the next change.
    UpDpsData(endless.bestSaveDps);
    auto& bus = EventManager::Instance();
    // One holder keeps all three subscriptions, so OnDestroy can end them together.
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_TouPhotoUpData>(this, &PlayerMessage::TouPhotoUpData),
        bus.Subscribe<EventType::UI_PlayerNameUpData>(this, &PlayerMessage::PlayerNameUpData),
        bus.Subscribe<EventType::UI_UpDpsData>(this, &PlayerMessage::UpDpsData)};
}

// Ends the listening with the widget, so that no event calls into a destroyed object.
void PlayerMessage::OnDestroy() { m_subscriptions.Clear(); }

void PlayerMessage::PlayerNameUpData() {
    // The default name shared with the profile panel stands in when none is stored.
    SetText(nameText, SaveDataManager::LoadString(SaveKeys::playerName, playerPanel::kDefaultName));
}

void PlayerMessage::TouPhotoUpData() {
    const PlayerData& player = PlayerData::Instance();
    // The event brings no picture with it, so the current photo id is read again and turned into a
    // path here.
    SetSprite(portraitImg, player.getPlayerPhotoPath(player.GetPhotoId()));
}

// Serves both as the event handler, which receives the new value, and as Start's first fill.
void PlayerMessage::UpDpsData(BigInteger value) { SetText(dpsText, BigNumber::Format(value)); }

void PlayerMessage::TouchTouxiang() {
    SoundManager::Instance().PlaySound(kButtonSound);
    UIManager::Instance().OpenUI("playerPanel", nullptr, {});
}
