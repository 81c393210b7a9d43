// The star (breakthrough) level of every Zorbit kind and the success rate of its next
// breakthrough, as stored under "TowerStarLevel". Entry kind - 1 of each list.
#pragma once

#include <nlohmann/json.hpp>

#include "core/StoredIntList.h"

class StarData {
public:
    StarData() = default;
    // n entries of 0 in both lists; the owner then fills the rates from the star table.
    explicit StarData(int n) : LevelData(n), SuccessRateData(n) {}

    StoredIntList LevelData;
    StoredIntList SuccessRateData;

    // The entries of LevelData: a stored record whose lists differ in length reports this one.
    int Count() const { return LevelData.Count(); }

    friend bool operator==(const StarData&, const StarData&) = default;

    friend void to_json(nlohmann::json& j, const StarData& d) {
        j = nlohmann::json{{"LevelData", d.LevelData}, {"SuccessRateData", d.SuccessRateData}};
    }
    // Throws nlohmann::json::exception on a record without both lists.
    friend void from_json(const nlohmann::json& j, StarData& d) {
        j.at("LevelData").get_to(d.LevelData);
        j.at("SuccessRateData").get_to(d.SuccessRateData);
    }
};
