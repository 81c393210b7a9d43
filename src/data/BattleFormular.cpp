// BattleFormular: the battle's number rules.
#include "data/BattleFormular.h"

#include <nlohmann/json.hpp>

#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "data/TowerLevelMax.h"
#include "tables/ChapterLevels.h"
#include "tables/UnitLevelLookup.h"

namespace {

std::int64_t ParseInt64(const std::string& text) { return BigInteger::Parse(text).ToInt64(); }

OldLvData UnitRow(int unitId, int level) { return UnitLevelLookup::GetOldLvData(UnitLevelLookup::Key(unitId, level)); }

}  // namespace

// Recurses down to kind 1, applying each kind's own upgrades and stars on the way back. Each kind
// truncates before the next doubles it: a kind 1 with base 10, gains 5 and star bonus 50 has 1.5 x
// 15 = 22.5, so 22, and kind 2 starts from 44.
std::int64_t BattleFormular::GetTowerAttack(int unitId) {
    const int level = TowerData::Instance().GetUnitLevel(unitId);
    std::int64_t gains = 0;
    // Starts at 2 because the level-1 gain is already the base of kind 1 and would count twice.
    for (int a = 2; a <= level; ++a) gains += GetTowerLevelGain(unitId, a);

    TowerEndlessData& endless = TowerEndlessData::Instance();
    const int bonus = endless.GetStarData(unitId, endless.GetStarLevel(unitId)).attackBonus;
    const float factor = static_cast<float>(bonus) / 100.0f + 1.0f;

    const std::int64_t base = unitId <= 1 ? ParseInt64(UnitRow(unitId, 1).attackGain) : 2 * GetTowerAttack(unitId - 1);
    // Both parts become floats before they are added. Above 2^24 a float cannot hold every
    // integer, so an integer sum converted afterwards could round differently.
    const float sum = static_cast<float>(base) + static_cast<float>(gains);
    const float attack = factor * sum;
    return static_cast<std::int64_t>(attack);
}

std::int64_t BattleFormular::GetTowerLevelGain(int unitId, int level) {
    if (level < 1 || level > TowerLevelMax::Instance().GetMaxLevel(unitId)) return 0;
    return ParseInt64(UnitRow(unitId, level).attackGain);
}

std::int64_t BattleFormular::GetTowerUpgradeCost(int unitId) {
    const int level = TowerData::Instance().GetUnitLevel(unitId);
    // Tested before the row is read: the row of the current level holds the price of leaving it,
    // and the highest level has no next one.
    if (level >= TowerLevelMax::Instance().GetMaxLevel(unitId)) return -1;
    return ParseInt64(UnitRow(unitId, level).upgradeCost);
}

BigInteger BattleFormular::GetTowerPower(int unitId) {
    if (unitId <= 1) return 1;
    return 2 * GetTowerPower(unitId - 1);
}

// Powers of two are exact both in double precision and in big integers, so the exact power
// gives the same values up to level 1024 and goes on past it, where the double runs out.
BigInteger BattleFormular::GetEndlessValue(int n) {
    if (n < 1) return 0;
    // Level 1 gives 100 x 2^0 = 100, level 4 gives 100 x 2^3 = 800.
    return 100 * BigInteger::Pow(2, static_cast<unsigned long>(n - 1));
}

BigInteger BattleFormular::GetRankEndlessValue(int n) {
    // Summed upwards rather than by recursion: the same terms, without a call per level. Each
    // term is a big integer: from level 245 the fifth-level terms no longer fit in 64 bits.
    BigInteger total = 100;
    // Level 5 sums 100 + 100 + 200 + 300 + 400 x 2 = 1500. For n below 2 the loop does not run and
    // the result is 100.
    for (int k = 2; k <= n; ++k) {
        BigInteger term = BigInteger(k - 1) * 100;
        if (k % 5 == 0) term *= BigInteger::Pow(2, static_cast<unsigned long>(k / 5));
        total += term;
    }
    return total;
}

BigInteger BattleFormular::GetLevelReward(int chapter, int level) {
    return BigInteger::Parse(ChapterLevels::GetLevelRecord(chapter, level).coin);
}

std::optional<std::vector<int>> BattleFormular::LoadCards() {
    if (!SaveDataManager::HasKey(SaveKeys::Cards)) return std::nullopt;
    // With exceptions turned off, malformed text yields a discarded value, which the array test
    // below turns into no offer.
    const nlohmann::json cards = nlohmann::json::parse(SaveDataManager::LoadString(SaveKeys::Cards, ""), nullptr, false);
    if (!cards.is_array()) return std::nullopt;
    std::vector<int> ids;
    for (const auto& id : cards) {
        // One entry that is not a number rejects the whole offer rather than shortening it.
        if (!id.is_number()) return std::nullopt;
        ids.push_back(id.get<int>());
    }
    return ids;
}

void BattleFormular::SaveCards(const std::optional<std::vector<int>>& cards) {
    // An empty list is written as [] and loads as an empty offer, while null fails LoadCards'
    // array test and loads as none.
    SaveDataManager::SaveString(SaveKeys::Cards, cards ? nlohmann::json(*cards).dump() : "null");
}

int BattleFormular::GetSkillSelectable() {
    if (skillSelectableCache == -1) {
        // Set before the store is asked, so an absent key is remembered as 0 and not looked up
        // again.
        skillSelectableCache = 0;
        if (SaveDataManager::HasKey(SaveKeys::skillSelectable))
            skillSelectableCache = SaveDataManager::LoadInt(SaveKeys::skillSelectable, 0);
    }
    return skillSelectableCache;
}

void BattleFormular::SetSkillSelectable(int value) {
    // The cache changes together with the store, so GetSkillSelectable returns the new value
    // without reading it back.
    skillSelectableCache = value;
    SaveDataManager::SaveInt(SaveKeys::skillSelectable, value);
}
