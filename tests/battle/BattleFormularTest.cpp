// The battle's number rules: unit attack in single precision, upgrade gain and price, ranked
// power, endless boss values, level rewards and the stored skill offer.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "data/ProgressFixture.h"
#include "tables/ChapterLevels.h"

namespace {

// Both helpers write a save string first and then reset the singleton that reads it, so the next
// formula call works from the new text and not from values already in memory. A test may call them
// repeatedly; the later text replaces the earlier one.
class BattleFormularTest : public ProgressFixture {
protected:
    // The text maps unit ids, as strings, to levels. A unit that is left out counts as level 1, so
    // {"1":3} raises unit 1 alone.
    static void SetUnitLevels(const std::string& json) {
        SaveDataManager::SaveString("towerUid2Level", json);
        TowerData::ResetInstanceForTests();
    }
    // Kinds count from 1 and LevelData from 0, so kind 1 fills slot 0 and kind 0 would index
    // before the array. Each call starts from a fresh StarData, which drops a star set by an
    // earlier call.
    static void SetStars(int kind, int star) {
        StarData stars(20);
        stars.LevelData[kind - 1] = star;
        SaveDataManager::SaveString("TowerStarLevel", nlohmann::json(stars).dump());
        TowerEndlessData::ResetInstanceForTests();
    }
};

TEST_F(BattleFormularTest, LevelGainsAreTheRowsGainsWithinTheUnitsLevels) {
    const int top = TowerLevelMax::Instance().GetMaxLevel(1);
    // Levels outside 1 to top give a gain of 0 instead of failing, at both ends: level 0 here and
    // top + 1 below.
    EXPECT_EQ(BattleFormular::GetTowerLevelGain(1, 0), 0);
    EXPECT_EQ(BattleFormular::GetTowerLevelGain(1, 1), 2);
    EXPECT_EQ(BattleFormular::GetTowerLevelGain(1, 2), 3);
    EXPECT_EQ(BattleFormular::GetTowerLevelGain(1, 3), 4);
    EXPECT_GT(BattleFormular::GetTowerLevelGain(1, top), 0);
    EXPECT_EQ(BattleFormular::GetTowerLevelGain(1, top + 1), 0);
}

TEST_F(BattleFormularTest, TheUpgradePriceIsTheCurrentLevelsCostAndMinusOneAtTheTop) {
    // With no saved levels unit 1 is at level 1, whose own cost is 200; at level 2 the price is
    // 346.
    EXPECT_EQ(BattleFormular::GetTowerUpgradeCost(1), 200);
    SetUnitLevels(R"({"1":2})");
    EXPECT_EQ(BattleFormular::GetTowerUpgradeCost(1), 346);
    SetUnitLevels("{\"1\":" + std::to_string(TowerLevelMax::Instance().GetMaxLevel(1)) + "}");
    // A price of -1 means that no further level exists, so a caller has to test for it before
    // subtracting the price from a balance.
    EXPECT_EQ(BattleFormular::GetTowerUpgradeCost(1), -1);
}

TEST_F(BattleFormularTest, TheAttackAddsTheLevelGainsToTheBaseAndAppliesTheStarBonus) {
    EXPECT_EQ(BattleFormular::GetTowerAttack(1), 2);
    EXPECT_EQ(BattleFormular::GetTowerAttack(2), 4);
    SetUnitLevels(R"({"1":3})");
    EXPECT_EQ(BattleFormular::GetTowerAttack(1), 9);   // 2 + 3 + 4
    EXPECT_EQ(BattleFormular::GetTowerAttack(2), 18);  // twice the unit below
    SetStars(1, 2);
    EXPECT_EQ(BattleFormular::GetTowerAttack(1), 10);  // 1.2 × 9 = 10.8, truncated
    // The truncated attack of unit 1 is what gets doubled: 2 × 10 = 20. Applying the bonus to unit
    // 2 directly would give 1.2 × 18 = 21.6, hence 21.
    EXPECT_EQ(BattleFormular::GetTowerAttack(2), 20);  // the star raises every higher unit too
}

TEST_F(BattleFormularTest, TheAttackIsHeldInSinglePrecision) {
    // Units 2 to 19 at level 1 double the attack of unit 1 at its top level; unit 20 adds the
    // gains of its own levels to a base far beyond 2^24.
    const int top1 = TowerLevelMax::Instance().GetMaxLevel(1);
    // Unit 20 is at level 2, so just the gain of level 2 is added to its base, which is twice the
    // attack of unit 19.
    SetUnitLevels("{\"1\":" + std::to_string(top1) + ",\"20\":2}");
    const std::int64_t a19 = BattleFormular::GetTowerAttack(19);
    const std::int64_t base = 2 * a19;
    const std::int64_t gain = BattleFormular::GetTowerLevelGain(20, 2);
    // Above 2^24 a float can no longer hold every whole number. Without this the later checks
    // would not tell a float sum from an integer one.
    ASSERT_GT(base, std::int64_t{1} << 24);
    const std::int64_t a20 = BattleFormular::GetTowerAttack(20);
    // The sum is the nearest float to base + gain, not the exact sum.
    EXPECT_EQ(a20, static_cast<std::int64_t>(static_cast<float>(base) + static_cast<float>(gain)));
    // The round trip through float loses nothing, which shows that the result itself is a float
    // value.
    EXPECT_EQ(static_cast<double>(a20), static_cast<double>(static_cast<float>(a20)));
    // This fails as soon as the sum is taken in 64-bit integers.
    EXPECT_NE(a20, base + gain);
    // A float has 24 significant bits, so base >> 23 is at least one step between neighbouring
    // floats at base; rounding may not move the sum further.
    EXPECT_LE(std::llabs(a20 - (base + gain)), base >> 23);
}

TEST_F(BattleFormularTest, RankedPowerDoublesPerUnit) {
    // Unit 0 shares the value 1 with unit 1; from there the power is 2^(n-1), so unit 5 has 2^4 =
    // 16 and unit 70 has 2^69, which needs a big integer.
    EXPECT_EQ(BattleFormular::GetTowerPower(0), 1);
    EXPECT_EQ(BattleFormular::GetTowerPower(1), 1);
    EXPECT_EQ(BattleFormular::GetTowerPower(5), 16);
    EXPECT_EQ(BattleFormular::GetTowerPower(70).ToString(), "590295810358705651712");
}

TEST_F(BattleFormularTest, EndlessBossValues) {
    // From level 1 the value is 100 × 2^(n-1): level 10 gives 100 × 512 = 51200. Level 0 gives 0,
    // not half of level 1.
    const std::vector<std::pair<int, const char*>> endless = {
        {0, "0"}, {1, "100"}, {2, "200"}, {10, "51200"}, {20, "52428800"}, {80, "60446290980731458735308800"}};
    for (auto [n, value] : endless) EXPECT_EQ(BattleFormular::GetEndlessValue(n).ToString(), value) << n;
    // The ranked value is a running sum that starts at 100 and adds (n-1) × 100 per level, with
    // every fifth term multiplied by 2^(n/5). Level 5 is 700 + 400 × 2 = 1500, level 10 is 4100 +
    // 900 × 4 = 7700.
    const std::vector<int> ranked = {100, 200, 400, 700, 1500, 2000, 2600, 3300, 4100, 7700};
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(BattleFormular::GetRankEndlessValue(n), ranked[n - 1]) << n;
    EXPECT_EQ(BattleFormular::GetRankEndlessValue(15), 23500);
}

TEST_F(BattleFormularTest, RankedBossValuesKeepTheirSixtyFourBitValuesAndGoOnPastThem) {
    // The sum as it was taken in 64-bit terms, valid while every term fits (up to level 244).
    BigInteger old = 100;
    // The total is a big integer because it passes the signed 64-bit range before the terms do;
    // the loop must stop at 244, since the term of 245 would overflow term64.
    for (int n = 2; n <= 244; ++n) {
        std::int64_t term64 = std::int64_t{n - 1} * 100;
        if (n % 5 == 0) term64 *= std::int64_t{1} << (n / 5);
        old += term64;
        ASSERT_EQ(BattleFormular::GetRankEndlessValue(n), old) << n;
    }
    // Level 245's term is 244 × 100 × 2^49, past the 64-bit range.
    const std::vector<std::pair<int, const char*>> past = {{244, "13173028910061083500"},
                                                           {245, "26909007773541096300"},
                                                           {250, "54943915453922532500"}};
    for (auto [n, value] : past) EXPECT_EQ(BattleFormular::GetRankEndlessValue(n).ToString(), value) << n;
    // A term that wrapped to a negative number would make the value fall from one level to the
    // next.
    EXPECT_GT(BattleFormular::GetRankEndlessValue(250), BattleFormular::GetRankEndlessValue(249));
}

TEST_F(BattleFormularTest, EndlessBossValuesGoOnPastTheDoublesRange) {
    // Up to level 1024 the value is the one the double-precision power gives.
    for (int n : {1, 53, 54, 500, 1023, 1024})
        EXPECT_EQ(BattleFormular::GetEndlessValue(n), 100 * BigInteger::FromDouble(std::pow(2.0, n - 1))) << n;
    // Levels below 1 give 0 instead of a fraction of 100.
    EXPECT_EQ(BattleFormular::GetEndlessValue(-3), 0);
    // 2^1024, one past the largest double.
    const std::string p1024 =
        "179769313486231590772930519078902473361797697894230657273430081157732675805500963132708477322407536021120113879"
        "871393357658789768814416622492847430639474124377767893424865485276302219601246094119453082952085005768838150682"
        "342462881473913110540827237163350510684586298239947245938479716304835356329624224137216";
    // Appending two zeros multiplies the decimal text by 100. Level 1030 lies five doublings
    // higher, hence the factor 2^5 = 32 below.
    EXPECT_EQ(BattleFormular::GetEndlessValue(1025).ToString(), p1024 + "00");
    EXPECT_EQ(BattleFormular::GetEndlessValue(1030), 32 * BattleFormular::GetEndlessValue(1025));
}

TEST_F(BattleFormularTest, TheLevelRewardIsTheLevelsCoins) {
    EXPECT_EQ(BattleFormular::GetLevelReward(3, 7), BigInteger::Parse(ChapterLevels::GetLevelRecord(3, 7).coin));
    // Starting a chapter puts the player at its level 1, so the reward without arguments must
    // match the record (2, 1).
    LevelData::Instance().StartChapter(2);
    EXPECT_EQ(LevelData::Instance().GetLevelReward(), BigInteger::Parse(ChapterLevels::GetLevelRecord(2, 1).coin));
}

TEST_F(BattleFormularTest, TheStoredSkillOfferSurvivesARestart) {
    EXPECT_FALSE(BattleFormular::LoadCards());
    BattleFormular::SaveCards(std::vector<int>{3, 7, 12});
    EXPECT_EQ(Stored("Cards"), "[3,7,12]");
    // After the restart the offer can come from the store alone, not from memory.
    Restart();
    EXPECT_EQ(BattleFormular::LoadCards(), (std::vector<int>{3, 7, 12}));
    // An empty offer is written as the JSON text null, which loads as no offer again.
    BattleFormular::SaveCards(std::nullopt);
    EXPECT_EQ(Stored("Cards"), "null");
    EXPECT_FALSE(BattleFormular::LoadCards());
    // An object, a cut-off array, a bare number and an array with a text entry all load as no
    // offer, without an exception reaching the caller.
    for (const char* stored : {"{\"a\":1}", "[1,", "7", "[1,\"x\"]"}) {
        SaveDataManager::SaveString("Cards", stored);
        EXPECT_FALSE(BattleFormular::LoadCards()) << stored;
    }
}

TEST_F(BattleFormularTest, ThePendingSkillChoiceIsReadOnceAndStoredOnEveryChange) {
    EXPECT_EQ(BattleFormular::GetSkillSelectable(), 0);
    BattleFormular::SetSkillSelectable(-1);
    EXPECT_EQ(BattleFormular::GetSkillSelectable(), -1);
    EXPECT_EQ(SaveDataManager::LoadInt("skillSelectable", 0), -1);
    // While -1 is cached, every read goes back to the store.
    SaveDataManager::SaveInt("skillSelectable", 1);
    EXPECT_EQ(BattleFormular::GetSkillSelectable(), 1);
    SaveDataManager::SaveInt("skillSelectable", 5);
    EXPECT_EQ(BattleFormular::GetSkillSelectable(), 1) << "a read value stays cached";
    // The store still holds 5 here. The setter has to replace both the cached and the stored
    // value, or the read after the restart would bring the 5 back.
    BattleFormular::SetSkillSelectable(0);
    EXPECT_EQ(BattleFormular::GetSkillSelectable(), 0);
    Restart();
    EXPECT_EQ(BattleFormular::GetSkillSelectable(), 0);
}

}  // namespace
