// MiningBossData: a mining boss's set-up and its stored form.
#include "data/MiningBossData.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/BigInteger.h"
#include "data/PlayerData.h"
#include "engine/runtime/Random.h"
#include "tables/Table_MiningFighting_BossHp.h"
#include "tables/Table_MiningFighting_bossData.h"

namespace {

// Turns a boss type and a map cell into a ready boss, and converts bosses to and from JSON.
// setData finds the type's row, draws a monster and a background, takes the hit-point row for the
// player's highest chapter and hands the numbers to HitPoints. The helpers here throw
// std::invalid_argument on unusable table data. A grade other than B or C counts as factor 1. The
// JSON functions are found by nlohmann::json through their argument types, so a boss converts
// together with its nested cell and hit-point data.
float GradeFactor(const std::string& grade) {
    if (grade == "B") return 1.3f;
    if (grade == "C") return 2.0f;
    return 1.0f;
}

// An index drawn from 0 to count - 2 (0 for a one-entry list): the last entry is never drawn.
const std::string& DrawEntry(const std::vector<std::string>& list, const char* what, const std::string& type) {
    // Checked before the draw, because an empty list would give the range an upper bound of -1 and
    // leave no entry to return.
    if (list.empty()) throw std::invalid_argument("mining boss \"" + type + "\" has no " + what);
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size()) - 1))];
}

// The hit-point row of the highest chapter. Mining opens in chapter 2 while the rows start at
// chapter 5, and chapters run past 100: outside the rows the nearest one serves, so that every
// boss the player can meet gets hit points.
Table_MiningFighting_BossHp::Data HpRowFor(int chapter) {
    const auto& rows = Table_MiningFighting_BossHp::Rows();
    if (rows.Count() == 0) throw std::invalid_argument("the mining boss hit-point table is empty");
    const std::string text = std::to_string(chapter);
    const auto* nearest = &rows[0].second;
    // Negative until a first gap has been measured, so the first row without an exact match
    // becomes the nearest whatever its distance.
    int nearestGap = -1;
    for (const auto& [id, row] : rows) {
        if (row.chapter == text) return row;
        const int gap = std::abs(std::stoi(row.chapter) - chapter);
        // Strictly smaller, so of two rows equally far away the earlier one stays. For chapter 2
        // with rows starting at 5, the row of chapter 5 wins with a gap of 3.
        if (nearestGap < 0 || gap < nearestGap) {
            nearestGap = gap;
            nearest = &row;
        }
    }
    return *nearest;
}

float ParseFloat(const std::string& text, const std::string& type) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The number has to fill the whole text: "1.5x" parses as 1.5 but stops before the end, and is
    // refused.
    if (text.empty() || ec != std::errc() || ptr != end)
        throw std::invalid_argument("mining boss \"" + type + "\" has no number as its hit-point factor: \"" + text + "\"");
    return value;
}

}  // namespace

void MiningBossData::setData(const std::string& type, int x, int y) {
    const Table_MiningFighting_bossData::Data row =
        Table_MiningFighting_bossData::Rows().FirstMatch([&](const auto& r) { return r.bossType == type; });
    // A type that matches nothing shows up as a row with an empty bossType.
    if (row.bossType.empty()) throw std::invalid_argument("no mining boss of type \"" + type + "\"");

    const std::string monster = DrawEntry(row.monsterIds, "monster", type);
    const std::string background = DrawEntry(row.bgIds, "background", type);

    const Table_MiningFighting_BossHp::Data hpRow = HpRowFor(PlayerData::Instance().MaxChapter);
    const std::int64_t base = BigInteger::Parse(hpRow.baseHp).ToInt64();
    const std::int64_t growth = BigInteger::Parse(hpRow.hpGrowth).ToInt64();

    const float factor = ParseFloat(row.fightTime, type);
    const float roll = engine::Random::Range(0.95f, 1.05f);
    const std::int64_t maxHp = HitPoints(row.grade, base, growth, x, roll, factor);

    // The fields are set only after the lookups, draws and parsing that can throw, so a bad type
    // or row leaves the boss as it was.
    bossType = type;
    position = {x, y};
    monsterId = monster;
    bgId = background;
    hpAndisSelectedSkillData.MaxHp = maxHp;
    hpAndisSelectedSkillData.isSelectedSkill = true;
    hpAndisSelectedSkillData.isDie = false;
}

std::int64_t MiningBossData::HitPoints(const std::string& grade, std::int64_t base, std::int64_t growth, int x,
                                       float roll, float factor) {
    // Integer division, so the hit points rise in steps of three columns: x from 6 to 8 gives 2.
    // Held in 64 bits so that the square and the product with growth are not computed as int.
    const std::int64_t third = x / 3;
    const float unscaled = static_cast<float>(base + third * third * growth);
    const auto h = static_cast<std::int64_t>(GradeFactor(grade) * unscaled);
    const float rolled = roll * static_cast<float>(h);
    // The graded value was already cut to an integer before the roll, so changing the order of
    // these steps can shift the result. Grade C, base 1000, growth 100, x 7, roll 1.0 and factor
    // 0.5 give 1400, then 2800, then 1400 hit points.
    return static_cast<std::int64_t>(rolled * factor);
}

void to_json(nlohmann::json& j, const MiningCell& cell) { j = nlohmann::json{{"x", cell.x}, {"y", cell.y}}; }
void from_json(const nlohmann::json& j, MiningCell& cell) {
    j.at("x").get_to(cell.x);
    j.at("y").get_to(cell.y);
}

void to_json(nlohmann::json& j, const MiningBossHpAndisSelectedSkillData& d) {
    using D = MiningBossHpAndisSelectedSkillData;
    j = nlohmann::json{{D::KEY_MAXHP, d.MaxHp}, {D::KEY_IS_SELECTED_SKILL, d.isSelectedSkill}, {D::KEY_IS_DIE, d.isDie}};
}
void from_json(const nlohmann::json& j, MiningBossHpAndisSelectedSkillData& d) {
    using D = MiningBossHpAndisSelectedSkillData;
    j.at(D::KEY_MAXHP).get_to(d.MaxHp);
    j.at(D::KEY_IS_SELECTED_SKILL).get_to(d.isSelectedSkill);
    j.at(D::KEY_IS_DIE).get_to(d.isDie);
}

void to_json(nlohmann::json& j, const MiningBossData& b) {
    j = nlohmann::json{{"bossType", b.bossType},
                       {"position", b.position},
                       {"hpAndisSelectedSkillData", b.hpAndisSelectedSkillData},
                       {"monsterId", b.monsterId},
                       {"bgId", b.bgId}};
}
void from_json(const nlohmann::json& j, MiningBossData& b) {
    // at() throws when a member is missing, so an incomplete entry fails to load instead of
    // yielding a boss with default values. The names must match those written by to_json.
    j.at("bossType").get_to(b.bossType);
    j.at("position").get_to(b.position);
    j.at("hpAndisSelectedSkillData").get_to(b.hpAndisSelectedSkillData);
    j.at("monsterId").get_to(b.monsterId);
    j.at("bgId").get_to(b.bgId);
}
