// The mining shop's data.
#include "economy/Shop.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/ClockTime.h"
#include "data/EncryptedData.h"
#include "data/SaveDataManager.h"
#include "engine/runtime/Log.h"

using nlohmann::json;

namespace {

constexpr const char* kSaveKey = "ShopData";

std::string DayText(const DateTime& day) { return day.ToString().substr(0, 10); }

}  // namespace

void Shop::InitShopData() {
    // Built afresh each time: start-up and the unlock can both run it in one run, and the
    // lists must not hold every row twice.
    s_goods.clear();
    for (const auto& [id, row] : Table_endless_mine_shop::Rows()) s_goods[row.shopType].push_back(row);

    s_state.clear();
    if (std::optional<json> stored = EncryptedData::LoadJson(kSaveKey); stored && stored->is_object()) {
        for (const auto& [name, value] : stored->items()) {
            if (!value.is_object()) continue;
            State state;
            if (value.contains("buyCount") && value["buyCount"].is_number_integer()) state.buyCount = value["buyCount"];
            if (value.contains("day") && value["day"].is_string()) state.day = value["day"];
            s_state[std::atoi(name.c_str())] = state;
        }
    } else if (stored) {
        engine::Log::Warning("Shop: the stored shop state is not understood; starting afresh");
    }
    for (const auto& [type, goods] : s_goods) s_state.try_emplace(type);
    Refresh();
}

void Shop::Refresh() {
    const std::string today = DayText(ClockTime::Today());
    for (auto& [type, state] : s_state) {
        if (state.day == today) continue;
        state.day = today;
        state.buyCount = 0;
    }
    Save();
}

void Shop::Save() {
    json out = json::object();
    for (const auto& [type, state] : s_state)
        out[std::to_string(type)] = {{"buyCount", state.buyCount}, {"day", state.day}};
    SaveDataManager::SaveString(kSaveKey, out.dump());
}

void Shop::ResetForTests() {
    s_goods.clear();
    s_state.clear();
}
