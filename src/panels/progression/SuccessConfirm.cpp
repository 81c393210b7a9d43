// SuccessConfirm: the break success card.
#include "panels/progression/SuccessConfirm.h"

#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/TowerEndlessData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

// Fills a card with one type's picture, name, star level and attack bonus, then waits for its
// button. Load keeps the type in zorbitType and Confirm sends it with RefreshStarLevel, so Load
// has to come first. Confirm recomputes the attack before raising its events, so listeners that
// read it get the new figure.
void SuccessConfirm::Describe(engine::ComponentDescriptor& d) {
    d.Ref("IconImage", &SuccessConfirm::IconImage)
        .Ref("NameText", &SuccessConfirm::NameText)
        .Ref("CurrentLevel", &SuccessConfirm::CurrentLevel)
        .Ref("CurrentAddition", &SuccessConfirm::CurrentAddition)
        .Ref("ConfirmButton", &SuccessConfirm::ConfirmButton);
}

void SuccessConfirm::Load(int type) {
    SoundManager::Instance().PlaySound(kButtonSound);
    zorbitType = type;
    SetSprite(IconImage, PlayerData::GetTowerSpritePath(type));
    SetText(NameText, PlayerData::GetZorbitName(type).value_or(""));
    TowerEndlessData& endless = TowerEndlessData::Instance();
    const int star = endless.GetStarLevel(type);
    SetText(CurrentLevel, std::to_string(star));
    // Star 0 counts as no bonus and never reaches GetStarData. Star 3 with an attackBonus of 15
    // shows as 3 and +15%.
    const int addition = star == 0 ? 0 : endless.GetStarData(type, star).attackBonus;
    SetText(CurrentAddition, "+" + std::to_string(addition) + "%");
    if (engine::Button* b = ConfirmButton.Get()) {
        // Removed first so that loading the same card twice does not run Confirm twice per tap.
        b->onClick.RemoveListener(this, &SuccessConfirm::Confirm);
        b->onClick.AddListener(this, &SuccessConfirm::Confirm);
    }
}

void SuccessConfirm::Confirm() {
    TowerEndlessData::Instance().RecalcAttack();
    auto& bus = EventManager::Instance();
    bus.Dispatch<EventType::UpGradeZorbit>();
    bus.Dispatch<EventType::RefreshStarLevel>(zorbitType);
    // A listener of the events above may already have destroyed the card.
    if (!IsDestroyed()) engine::Destroy(gameObject());
}
