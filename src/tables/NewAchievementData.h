// The stored form of one achievement kind's progress (all kinds go under "NewAchievementData").
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tables/Achieve.h"

class NewAchievementData {
public:
    Achieve AchieveType = static_cast<Achieve>(0);
    int Level = 0;          // current stage
    std::string Progress;   // decimal count, big integer or float, by kind; empty: none yet
    float Percentage = 0;   // reached fraction of the current stage's target, at most 1
    bool IsFinished = false;

    friend bool operator==(const NewAchievementData&, const NewAchievementData&) = default;

    friend void to_json(nlohmann::json& j, const NewAchievementData& d) {
        j = nlohmann::json{{"AchieveType", static_cast<int>(d.AchieveType)},
                           {"Level", d.Level},
                           {"Progress", d.Progress},
                           {"Percentage", d.Percentage},
                           {"IsFinished", d.IsFinished}};
    }
    // Throws nlohmann::json::exception on a missing member or a member of the wrong kind;
    // a null Progress (a record stored before any progress) reads as no progress.
    friend void from_json(const nlohmann::json& j, NewAchievementData& d) {
        d.AchieveType = static_cast<Achieve>(j.at("AchieveType").get<int>());
        d.Level = j.at("Level").get<int>();
        const auto& progress = j.at("Progress");
        d.Progress = progress.is_null() ? std::string() : progress.get<std::string>();
        d.Percentage = j.at("Percentage").get<float>();
        d.IsFinished = j.at("IsFinished").get<bool>();
    }
};
