// The stored JSON forms of the progress records' collections: integer arrays by Zorbit kind,
// maps keyed by integers or by technique names, and the ranked board's damage-bonus grid.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/SaveKeys.h"
#include "data/TechniqueType.h"
#include "tables/ConstUnitLevel.h"

// One damage bonus carried by a Zorbit of the ranked endless board, as stored.
struct Encrypted_RankDpsAddData {
    std::int64_t value = 0;
    int count = 0;

    friend bool operator==(const Encrypted_RankDpsAddData&, const Encrypted_RankDpsAddData&) = default;
};

// A cell holds a list of bonuses or none.
using DpsAddGrid = std::array<std::array<std::optional<std::vector<Encrypted_RankDpsAddData>>, 4>, 4>;

// Forms (what an absent key gives in brackets):
//   int array      [0,3,1]        exactly Const::MaxUnitLevel() entries, slot 0 included (zeros)
//   integer keys   {"1":2,"5":1}                                                     (empty map)
//   enum keys      {"Atk":3,"Crit":1}                                                (empty map)
//   bonus grid     [[[{"value":5,"count":1}],[],[],[]], ...]   4 rows of 4 cells     (no lists)
// A stored text that does not parse, or entries of the wrong shape, are logged and left out:
// the reader gets the default for what could not be read, and the start goes on.
class EncryptedData {
public:
    // The parsed JSON under key; nothing when the key is absent or (logged) not JSON.
    static std::optional<nlohmann::json> LoadJson(const SaveKeys::StringName& key);

    static void SaveIntArray(const SaveKeys::StringName& key, const std::vector<int>& values);
    static std::vector<int> LoadIntArray(const SaveKeys::StringName& key);

    // Under "towerUid2Level": Zorbit kind -> upgrade level.
    static void SaveUnitLevels(const std::map<int, int>& levels);
    static std::map<int, int> LoadUnitLevels();

    static void SaveTechLevels(const SaveKeys::StringName& key, const std::map<TechniqueType, int>& levels);
    static std::map<TechniqueType, int> LoadTechLevels(const SaveKeys::StringName& key);
    static void SaveRankTechLevels(const SaveKeys::StringName& key, const std::map<RankEndlessTechniqueType, int>& levels);
    static std::map<RankEndlessTechniqueType, int> LoadRankTechLevels(const SaveKeys::StringName& key);

    // Under "RankEndless_addDpsArray". Saving none stores nothing; a cell without a list is
    // stored as an empty list.
    static void SaveDpsAddGrid(const DpsAddGrid* grid);
    // Stored null cells load as empty lists; an absent key (or a stored null) gives a grid
    // whose cells hold no list.
    static DpsAddGrid LoadDpsAddGrid();
};
