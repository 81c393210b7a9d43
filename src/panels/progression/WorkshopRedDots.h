// The workshop's red dots: "MineRedPot" on the workshop tab and "MineShopRedPot" on the mining
// shop's entrance, lit while the workshop holds something for the player to take.
#pragma once

namespace WorkshopRedDots {

constexpr const char* kMineDot = "MineRedPot";
constexpr const char* kShopDot = "MineShopRedPot";

// The mining shop is open and one of its coin counters offers today's free purchase.
bool ShopHasFreeOffer();
// A dispatch quest waits: not started yet, or finished and not collected.
bool QuestWaiting();
// The shop's dot follows its free offer; the tab's dot is lit while the shop offers
// something free or a quest waits, lowered otherwise.
void Refresh();
// After the player took what the shop offered: the shop's dot follows its free offer, and the
// tab's dot goes out when nothing else waits (the player is on the workshop tab already).
void RefreshAfterShop();

}  // namespace WorkshopRedDots
