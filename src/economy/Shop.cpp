// The mining shop's data.
#include "economy/Shop.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/BigInteger.h"
#include "core/ClockTime.h"
#include "core/RandomSelect.h"
#include "data/EncryptedData.h"
#include "data/Notify.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "economy/Amount.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

using nlohmann::json;

namespace {


// Runs the shop's counters from two maps: the table's rows grouped by counter, and a stored state
// per counter. InitShopData fills both and has to come first; until then lookups find no counter.
// The coin counters follow the day's purchase count: Refresh zeroes it on a new day, CurrentRow
// picks the row after it, and Buy sells that row. The advert counter instead draws a level, keeps
// it until ClaimAdvertZorbit gives it away, then waits out a sold-out time. Days are compared as
// the first ten characters of the clock's text.
std::string DayText(const DateTime& day) { return day.ToString().substr(0, 10); }

}  // namespace

void Shop::InitShopData() {
    // Built afresh each time: start-up and the unlock can both run it in one run, and the
    // lists must not hold every row twice.
    s_goods.clear();
    for (const auto& [id, row] : Table_endless_mine_shop::Rows()) s_goods[row.shopType].push_back(row);

    s_state.clear();
    if (std::optional<json> stored = EncryptedData::LoadJson(SaveKeys::ShopData); stored && stored->is_object()) {
        for (const auto& [name, value] : stored->items()) {
            // An entry that is not an object is skipped and a field of the wrong type keeps its
            // default, so one damaged value does not cost the other counters their state.
            if (!value.is_object()) continue;
            State state;
            if (value.contains("buyCount") && value["buyCount"].is_number_integer()) state.buyCount = value["buyCount"];
            if (value.contains("day") && value["day"].is_string()) state.day = value["day"];
            if (value.contains("level") && value["level"].is_number_integer()) state.offeredLevel = value["level"];
            if (value.contains("until") && value["until"].is_string()) state.soldOutUntil = value["until"];
            s_state[std::atoi(name.c_str())] = state;
        }
    } else if (stored) {
        engine::Log::Warning("Shop: the stored shop state is not understood; starting afresh");
    }
    // Leaves a loaded state alone and adds a default one for a counter the save lacks; its empty
    // day differs from today, so Refresh stamps it.
    for (const auto& [type, goods] : s_goods) s_state.try_emplace(type);
    Refresh();
    Save();
}

// Only the day and its count turn over; the advert counter's offered level and sold-out time stay
// as they are.
void Shop::Refresh() {
    const std::string today = DayText(ClockTime::Today());
    bool changed = false;
    for (auto& [type, state] : s_state) {
        if (state.day == today) continue;
        state.day = today;
        state.buyCount = 0;
        changed = true;
    }
    // The shop's screen asks once a second: only a new day is written.
    if (changed) Save();
}

// Works without writing, so it can be asked before Refresh has run. With buyCount 2, a state of
// today looks for the row with purchaseIndex 3, a state of yesterday for row 1.
bool Shop::HasFreeCommodity() {
    if (s_state.empty()) return false;
    const std::string today = DayText(ClockTime::Today());
    for (const auto& [type, state] : s_state) {
        if (type == kZorbitShopType) continue;
        // A count of another day is a new day's count that Refresh has not reset yet.
        const int next = (state.day == today ? state.buyCount : 0) + 1;
        auto goods = s_goods.find(type);
        if (goods == s_goods.end()) continue;
        for (const auto& row : goods->second)
            if (row.purchaseIndex == next && row.price == "0") return true;
    }
    return false;
}

void Shop::Save() {
    json out = json::object();
    for (const auto& [type, state] : s_state)
        out[std::to_string(type)] = {{"buyCount", state.buyCount},
                                     {"day", state.day},
                                     {"level", state.offeredLevel},
                                     {"until", state.soldOutUntil}};
    SaveDataManager::SaveString(SaveKeys::ShopData, out.dump());
}

// Empties the maps in memory only; the stored state remains and the next InitShopData loads it
// again.
void Shop::ResetForTests() {
    s_goods.clear();
    s_state.clear();
}

// Trusts buyCount as it stands, so Refresh must have run for today, as Buy makes sure. The pointer
// leads into s_goods and is dead once InitShopData or ResetForTests clears that map.
const Table_endless_mine_shop::Data* Shop::CurrentRow(int shopType) {
    if (shopType == kZorbitShopType) return nullptr;
    auto goods = s_goods.find(shopType);
    auto state = s_state.find(shopType);
    if (goods == s_goods.end() || state == s_state.end()) return nullptr;
    for (const auto& row : goods->second)
        if (row.purchaseIndex == state->second.buyCount + 1) return &row;
    return nullptr;
}

Shop::BuyResult Shop::Buy(int shopType) {
    if (shopType != kPopulationShopType && shopType != kStoneShopType) return BuyResult::UnknownCounter;
    // The day may have turned since the last look: the new day's first row is the one sold.
    Refresh();
    const Table_endless_mine_shop::Data* row = CurrentRow(shopType);
    if (!row) return BuyResult::SoldOut;
    std::int64_t price = 0;
    std::int64_t amount = 0;
    // Both texts are parsed before any coin moves, so an unreadable row costs the player nothing.
    if (!Amount::TryParse(row->price, price) || !Amount::TryParse(row->amount, amount)) {
        engine::Log::Error("Shop: row " + std::to_string(row->id) + " has a price or amount that is not a number");
        return BuyResult::SoldOut;
    }
    PlayerData& player = PlayerData::Instance();
    if (player.Coin < price) {
        Notify::Tip("金币不足");
        return BuyResult::NotEnoughCoins;
    }
    const std::string goods = row->goods;
    if (price > 0) player.SubCoin(price);
    // Raising the count makes the next row current, while row still points at the one being sold,
    // because it was looked up before.
    ++s_state[shopType].buyCount;
    Save();
    if (goods == "FS") {
        player.AddTechCoin(BigInteger(amount));
        Notify::Tip("获得" + std::to_string(amount) + "符石");
    } else if (goods == "pop1") {
        player.AddPopulation(static_cast<int>(amount), 1, false);
        Notify::Tip("获得" + std::to_string(amount) + "位" + PlayerData::GetZorbitName(1).value_or(""));
    } else {
        engine::Log::Warning("Shop: goods \"" + goods + "\" are not sold at a coin counter");
    }
    SaveDataManager::Checkpoint();
    return BuyResult::Bought;
}

// Can change and save the state: when no offer stands it draws one and stores it, so later calls,
// also after a restart, give the same level instead of a new draw. An end time that cannot be
// parsed does not block the counter; it leads to a fresh draw.
int Shop::OfferedZorbitLevel() {
    auto state = s_state.find(kZorbitShopType);
    auto goods = s_goods.find(kZorbitShopType);
    if (state == s_state.end() || goods == s_goods.end()) return 0;
    State& s = state->second;
    DateTime until;
    if (!s.soldOutUntil.empty() && DateTime::TryParse(s.soldOutUntil, until)) {
        if (ClockTime::Now() < until) return 0;
    }
    if (s.offeredLevel > 0 && s.soldOutUntil.empty()) return s.offeredLevel;
    RandomSelect<int> draw;
    for (const auto& row : goods->second) {
        std::int64_t weight = 0;
        // At this counter the goods text names the level and amount is the draw's weight. "pop3"
        // skips three characters and gives 3, a plain "3" gives 3 too; text without a number gives
        // 0 and is left out.
        const int level = std::atoi(row.goods.c_str() + (row.goods.rfind("pop", 0) == 0 ? 3 : 0));
        if (Amount::TryParse(row.amount, weight) && weight > 0 && level > 0) draw.Add(level, static_cast<float>(weight));
    }
    if (draw.Count() == 0) return 0;
    s.offeredLevel = draw.GetRandom();
    s.soldOutUntil.clear();
    Save();
    return s.offeredLevel;
}

double Shop::ZorbitSoldOutSecondsLeft() {
    auto state = s_state.find(kZorbitShopType);
    DateTime until;
    if (state == s_state.end() || state->second.soldOutUntil.empty() || !DateTime::TryParse(state->second.soldOutUntil, until))
        return 0;
    // An end time already past gives a negative span, which is raised to 0.
    return std::max(0.0, (until - ClockTime::Now()).TotalSeconds());
}

Shop::BuyResult Shop::ClaimAdvertZorbit() {
    if (!s_state.count(kZorbitShopType)) return BuyResult::UnknownCounter;
    const int level = OfferedZorbitLevel();
    if (level <= 0) return BuyResult::SoldOut;
    PlayerData::Instance().AddPopulation(1, level, false);
    Notify::Tip("获得" + PlayerData::GetZorbitName(level).value_or(""));
    const DateTime now = ClockTime::Now();
    const DateTime midnight = now.Date().AddDays(1);
    const DateTime later = now.AddHours(kZorbitSoldOutHours);
    State& s = s_state[kZorbitShopType];
    // The earlier moment wins: a claim at 10:00 ends at 18:00, one at 20:00 would end at 04:00 and
    // is cut to midnight.
    s.soldOutUntil = (later < midnight ? later : midnight).ToString();
    // With no level kept and an end time set, OfferedZorbitLevel answers 0 until that time and
    // draws anew afterwards.
    s.offeredLevel = 0;
    Save();
    SaveDataManager::Checkpoint();
    return BuyResult::Bought;
}
