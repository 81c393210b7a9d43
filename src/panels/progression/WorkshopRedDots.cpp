// The workshop's red dots.
#include "panels/progression/WorkshopRedDots.h"

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "economy/Shop.h"
#include "quests/QuestFeatureManager.h"
#include "quests/QuestManager.h"

namespace WorkshopRedDots {

bool ShopHasFreeOffer() {
    // The shop's data is read from ranked endless on, a chapter before the shop opens: only
    // an offer the player can reach lights a dot.
    return DataManager::Instance().IsUnlocked(FunctionType::MineShop) && Shop::HasFreeCommodity();
}

bool QuestWaiting() {
    QuestManager* quests = QuestFeatureManager::Instance().questManager();
    return quests && quests->HasQuestAwaitingPlayer();
}

namespace {

void Follow(const char* dot, bool lit) {
    PlayerData& player = PlayerData::Instance();
    if (lit) player.SetRedDot(dot);
    else player.DecRedDot(dot);
}

}  // namespace

void Refresh() {
    const bool free = ShopHasFreeOffer();
    Follow(kShopDot, free);
    Follow(kMineDot, free || QuestWaiting());
}

void RefreshAfterShop() {
    const bool free = ShopHasFreeOffer();
    Follow(kShopDot, free);
    if (!free && !QuestWaiting()) PlayerData::Instance().DecRedDot(kMineDot);
}

}  // namespace WorkshopRedDots
