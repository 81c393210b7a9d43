// The mining shop's goods by counter and the shop's state: what was bought on which day.
// Warning: the share the feature-unlock manager relies on (InitShopData); the shop screen
// (MineShopPanel) builds on it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tables/Table_endless_mine_shop.h"

class Shop {
public:
    // One counter's state, stored in "ShopData" as {"<ShopType>":{"buyCount":n,"day":"yyyy-MM-dd"}}.
    // The Zorbit counter also keeps "level" (the offered Zorbit level, 0 before the first
    // draw) and "until" (the clock time its sold-out spell ends, "" while it is on offer).
    struct State {
        int buyCount = 0;  // purchases made on `day`
        std::string day;   // the clock day the count belongs to
        int offeredLevel = 0;
        std::string soldOutUntil;
    };

    enum class BuyResult { Bought, NotEnoughCoins, SoldOut, UnknownCounter };

    static constexpr int kPopulationShopType = 1;
    static constexpr int kStoneShopType = 2;
    // The Zorbit counter is out of stock this long at most after an advert purchase.
    static constexpr double kZorbitSoldOutHours = 8.0;

    // Groups the mining shop table's rows by ShopType into Goods(), loads the state from
    // "ShopData" (or creates it) and refreshes it. Running it again regroups from the table
    // rather than appending the rows a second time.
    static void InitShopData();
    // Starts a new day's counts on every counter whose day is not the clock's today; saves.
    static void Refresh();

    // A counter of today whose next offer is free (price "0") and ready to take; the Zorbit
    // counter (kZorbitShopType, an advert draw) is not looked at. False before InitShopData.
    static bool HasFreeCommodity();
    static constexpr int kZorbitShopType = 3;

    // The current row of counter 1 or 2: the row serving today's next purchase; nullptr when
    // the counter is sold out for the day (or unknown).
    static const Table_endless_mine_shop::Data* CurrentRow(int shopType);
    // A purchase at counter 1 or 2: the price in coins ("金币不足" and nothing else when they
    // fall short), then the goods: "FS" rune stones to the tech coins, "pop1" level-1 Zorbits,
    // each with its tip. The day's count rises; the next row becomes current.
    static BuyResult Buy(int shopType);

    // The Zorbit level the advert counter offers now (drawn by the rows' weights when there is
    // none, or when the sold-out spell has run out); 0 while it is sold out.
    static int OfferedZorbitLevel();
    // After the advert was watched: one Zorbit of the offered level, with its tip; the counter
    // is then sold out until the earlier of the next midnight and eight hours later.
    static BuyResult ClaimAdvertZorbit();
    // Seconds until the Zorbit counter offers again after an advert purchase; 0 while it offers.
    static double ZorbitSoldOutSecondsLeft();
    static const std::map<int, std::vector<Table_endless_mine_shop::Data>>& Goods() { return s_goods; }
    static const std::map<int, State>& ShopData() { return s_state; }

    static void ResetForTests();

private:
    static void Save();

    static inline std::map<int, std::vector<Table_endless_mine_shop::Data>> s_goods;
    static inline std::map<int, State> s_state;
};
