// The stored collection forms.
#include "data/EncryptedData.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "data/SaveDataManager.h"
#include "engine/runtime/Log.h"
#include "tables/ConstUnitLevel.h"

using nlohmann::json;

namespace {

void Warn(const SaveKeys::StringName& key, const std::string& what) {
    engine::Log::Warning("EncryptedData: \"" + std::string(key.text()) + "\" " + what);
}

void Store(const SaveKeys::StringName& key, const json& value) { SaveDataManager::SaveString(key, value.dump()); }

// An object of name -> integer, every member through `parseKey`; members that are not
// understood are left out (and logged), the others kept.
template <class K, class ParseKey>
std::map<K, int> LoadIntMap(const SaveKeys::StringName& key, ParseKey parseKey) {
    std::map<K, int> out;
    std::optional<json> stored = EncryptedData::LoadJson(key);
    // Nothing here means an absent key or a text that LoadJson has already logged, so no second
    // warning is needed.
    if (!stored) return out;
    if (!stored->is_object()) {
        Warn(key, "is not a JSON object; using an empty map");
        return out;
    }
    for (const auto& [name, value] : stored->items()) {
        std::optional<K> k = parseKey(name);
        if (!k || !value.is_number_integer()) {
            Warn(key, "holds an entry \"" + name + "\" that is not understood; left out");
            continue;
        }
        // Two names can parse to the same key. The JSON object is walked in sorted name order and
        // the later one wins: {"01":7,"1":2} gives 1 -> 2.
        out[*k] = value.template get<int>();
    }
    return out;
}

template <class K, class Name>
void SaveIntMap(const SaveKeys::StringName& key, const std::map<K, int>& levels, Name name) {
    json out = json::object();
    for (const auto& [k, v] : levels) out[name(k)] = v;
    Store(key, out);
}

// The whole text must be one number that fits an int. "12" gives 12 and "-3" gives -3, while "",
// "12a", "+3" and a number beyond int give nothing.
std::optional<int> ParseDecimal(std::string_view text) {
    int n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return n;
}

}  // namespace

// A stored text "null" does parse, so it comes back as a JSON null and not as nothing. Callers
// therefore check the shape of what they get.
std::optional<json> EncryptedData::LoadJson(const SaveKeys::StringName& key) {
    if (!SaveDataManager::HasKey(key)) return std::nullopt;
    // The last argument turns exceptions off: text that is not JSON yields a discarded value,
    // which is tested next.
    json parsed = json::parse(SaveDataManager::LoadString(key, ""), nullptr, false);
    if (parsed.is_discarded()) {
        Warn(key, "does not hold JSON; using its default");
        return std::nullopt;
    }
    return parsed;
}

void EncryptedData::SaveIntArray(const SaveKeys::StringName& key, const std::vector<int>& values) {
    // The stored length follows the unit table and not the argument: a shorter list is filled up
    // with zeros and a longer one is cut. With a MaxUnitLevel of 5, {0,3} is stored as
    // [0,3,0,0,0].
    std::vector<int> slots(static_cast<std::size_t>(Const::MaxUnitLevel()), 0);
    for (std::size_t i = 0; i < values.size() && i < slots.size(); ++i) slots[i] = values[i];
    Store(key, json(slots));
}

std::vector<int> EncryptedData::LoadIntArray(const SaveKeys::StringName& key) {
    std::vector<int> slots(static_cast<std::size_t>(Const::MaxUnitLevel()), 0);
    std::optional<json> stored = LoadJson(key);
    if (!stored) return slots;
    if (!stored->is_array()) {
        Warn(key, "is not an integer array; using zeros");
        return slots;
    }
    // An array written when the unit table had more rows keeps the kinds that still exist.
    if (stored->size() > slots.size())
        Warn(key, "holds " + std::to_string(stored->size()) + " entries; the ones past " +
                      std::to_string(slots.size()) + " are dropped");
    // An entry's position is its kind, so a bad entry leaves 0 in its own slot instead of being
    // skipped, which would shift the later ones. [0,"x",4] reads as 0, 0, 4, and slots past the
    // stored end stay 0.
    for (std::size_t i = 0; i < stored->size() && i < slots.size(); ++i) {
        const json& v = (*stored)[i];
        if (v.is_number_integer()) slots[i] = v.get<int>();
        else Warn(key, "entry " + std::to_string(i) + " is not an integer; read as 0");
    }
    return slots;
}

void EncryptedData::SaveUnitLevels(const std::map<int, int>& levels) {
    // JSON object names are strings, so the kind is written in decimal, the form ParseDecimal
    // reads back.
    SaveIntMap(SaveKeys::towerUid2Level, levels, [](int kind) { return std::to_string(kind); });
}

std::map<int, int> EncryptedData::LoadUnitLevels() { return LoadIntMap<int>(SaveKeys::towerUid2Level, ParseDecimal); }

void EncryptedData::SaveTechLevels(const SaveKeys::StringName& key, const std::map<TechniqueType, int>& levels) {
    // Levels are stored under the technique's name, not its enum value. A name that
    // ParseTechniqueType does not recognise loses its level on loading, so changing a name affects
    // existing saves.
    SaveIntMap(key, levels, [](TechniqueType t) { return TechniqueTypeName(t); });
}

std::map<TechniqueType, int> EncryptedData::LoadTechLevels(const SaveKeys::StringName& key) {
    return LoadIntMap<TechniqueType>(key, ParseTechniqueType);
}

void EncryptedData::SaveRankTechLevels(const SaveKeys::StringName& key, const std::map<RankEndlessTechniqueType, int>& levels) {
    SaveIntMap(key, levels, [](RankEndlessTechniqueType t) { return RankEndlessTechniqueTypeName(t); });
}

std::map<RankEndlessTechniqueType, int> EncryptedData::LoadRankTechLevels(const SaveKeys::StringName& key) {
    return LoadIntMap<RankEndlessTechniqueType>(key, ParseRankEndlessTechniqueType);
}

void EncryptedData::SaveDpsAddGrid(const DpsAddGrid* grid) {
    // Returns before anything is written, so a grid stored earlier under the key stays as it was.
    if (!grid) return;
    json rows = json::array();
    for (const auto& row : *grid) {
        json cells = json::array();
        for (const auto& cell : row) {
            // Made as an array up front, so a cell without a list is written as [] and not as
            // null.
            json list = json::array();
            if (cell)
                for (const Encrypted_RankDpsAddData& d : *cell) list.push_back({{"value", d.value}, {"count", d.count}});
            cells.push_back(std::move(list));
        }
        rows.push_back(std::move(cells));
    }
    Store(SaveKeys::RankEndless_addDpsArray, rows);
}

DpsAddGrid EncryptedData::LoadDpsAddGrid() {
    std::optional<json> stored = LoadJson(SaveKeys::RankEndless_addDpsArray);
    // A stored null is handled before the shape test, so it gives the default without a warning.
    if (!stored || stored->is_null()) return DpsAddGrid{};
    engine::Log::Info(std::string("load = ") + stored->dump());
    // Checks the whole value before anything is converted, which lets the loops below index and
    // convert without tests of their own. One malformed bonus therefore rejects the entire grid,
    // unlike the maps, which lose just the bad entry.
    auto shapeOk = [&] {
        if (!stored->is_array() || stored->size() != 4) return false;
        for (const json& row : *stored) {
            if (!row.is_array() || row.size() != 4) return false;
            for (const json& cell : row) {
                if (cell.is_null()) continue;
                if (!cell.is_array()) return false;
                for (const json& d : cell)
                    if (!d.is_object() || !d.contains("value") || !d["value"].is_number_integer() ||
                        !d.contains("count") || !d["count"].is_number_integer())
                        return false;
            }
        }
        return true;
    };
    if (!shapeOk()) {
        Warn(SaveKeys::RankEndless_addDpsArray, "is not a 4x4 grid of bonus lists; using an empty grid");
        return DpsAddGrid{};
    }
    DpsAddGrid grid;
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) {
            std::vector<Encrypted_RankDpsAddData> list;
            // Iterating a JSON null visits nothing, so a null cell passed by shapeOk ends up as an
            // empty list here.
            for (const json& d : (*stored)[i][j]) list.push_back({d["value"].get<std::int64_t>(), d["count"].get<int>()});
            grid[i][j] = std::move(list);
        }
    return grid;
}
