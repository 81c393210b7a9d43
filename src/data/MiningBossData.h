// One boss of the mining map: its type, cell, rolled monster and background, hit points and
// the two flags of its fights. Stored as JSON inside the mining boss list.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

// Hit points and flags; stored as a JSON object with exactly these three members.
struct MiningBossHpAndisSelectedSkillData {
    static constexpr const char* KEY_MAXHP = "max_hp";
    static constexpr const char* KEY_IS_SELECTED_SKILL = "is_selected_skill";
    static constexpr const char* KEY_IS_DIE = "is_die";

    std::int64_t MaxHp = 0;
    bool isSelectedSkill = true;  // until the skills of a fight against this boss are chosen
    bool isDie = false;           // the boss has been beaten

    friend bool operator==(const MiningBossHpAndisSelectedSkillData&, const MiningBossHpAndisSelectedSkillData&) = default;
};

// A cell of the mining map.
struct MiningCell {
    int x = 0;
    int y = 0;
    friend bool operator==(const MiningCell&, const MiningCell&) = default;
};

class MiningBossData {
public:
    // Sets the boss up for its cell: draws its monster and background from the first row of
    // its type and rolls its hit points from the player's highest chapter (the hit-point rows
    // cover chapters 5 to 100; a chapter outside uses the nearest row). A type without a row,
    // or a row without pictures or a number as its hit-point factor, throws
    // std::invalid_argument.
    void setData(const std::string& type, int x, int y);
    // The roll of setData in single precision: h = grade factor × (base + (x / 3)² × growth),
    // hit points = roll × h × factor, each truncated to an integer.
    static std::int64_t HitPoints(const std::string& grade, std::int64_t base, std::int64_t growth, int x, float roll,
                                  float factor);

    std::string bossType;
    MiningCell position;
    MiningBossHpAndisSelectedSkillData hpAndisSelectedSkillData;
    std::string monsterId;
    std::string bgId;

    friend bool operator==(const MiningBossData&, const MiningBossData&) = default;
};

void to_json(nlohmann::json& j, const MiningCell& cell);
void from_json(const nlohmann::json& j, MiningCell& cell);
void to_json(nlohmann::json& j, const MiningBossHpAndisSelectedSkillData& data);
void from_json(const nlohmann::json& j, MiningBossHpAndisSelectedSkillData& data);
void to_json(nlohmann::json& j, const MiningBossData& boss);
void from_json(const nlohmann::json& j, MiningBossData& boss);
