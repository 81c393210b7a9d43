// The mining shop's goods by counter and the shop's state: what was bought on which day.
// Warning: the share the feature-unlock manager relies on (InitShopData); the shop screen
// builds on it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tables/Table_endless_mine_shop.h"

class Shop {
public:
    // One counter's state, stored in "ShopData" as {"<ShopType>":{"buyCount":n,"day":"yyyy-MM-dd"}}.
    struct State {
        int buyCount = 0;  // purchases made on `day`
        std::string day;   // the clock day the count belongs to
    };

    // Groups the mining shop table's rows by ShopType into Goods(), loads the state from
    // "ShopData" (or creates it) and refreshes it. Running it again regroups from the table
    // rather than appending the rows a second time.
    static void InitShopData();
    // Starts a new day's counts on every counter whose day is not the clock's today; saves.
    static void Refresh();

    static const std::map<int, std::vector<Table_endless_mine_shop::Data>>& Goods() { return s_goods; }
    static const std::map<int, State>& ShopData() { return s_state; }

    static void ResetForTests();

private:
    static void Save();

    static inline std::map<int, std::vector<Table_endless_mine_shop::Data>> s_goods;
    static inline std::map<int, State> s_state;
};
