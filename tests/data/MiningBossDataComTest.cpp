// Mining bosses: set-up with a fixed random draw, the hit-point rows by highest chapter, the
// flags, and the stored list.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProgressFixture.h"
#include "tables/Table_MiningFighting_BossHp.h"

using nlohmann::json;

namespace {

// Creates mining bosses with scripted random draws, so that their hit points can be compared
// exactly, and then follows them through the stored list. A boss takes its hit points from its
// grade, its column, the roll and the table row chosen by the player's highest chapter;
// SetMaxChapter changes that chapter and LowRollHp reads the result from a boss that never joins
// the list. MiningBossDataCom owns the list, finds bosses by cell and stores its changes itself,
// so the tests read the stored text or restart without a separate save.
class MiningBossDataComTest : public ProgressFixture {
protected:
    static void SetMaxChapter(int chapter) {
        SaveDataManager::SaveInt("MaxChapter", chapter);
        // The highest chapter is read when PlayerData is built, so the old instance has to go
        // before the next boss is set up.
        PlayerData::ResetInstanceForTests();
    }
    // Sets up a "boss_1" at (x, 1) with the hit-point roll at the low end (0.95).
    static std::int64_t LowRollHp(int x) {
        ScriptRandom({0.0});
        MiningBossData boss;
        boss.setData("boss_1", x, 1);
        return boss.hpAndisSelectedSkillData.MaxHp;
    }
};

TEST_F(MiningBossDataComTest, ABossIsSetUpFromItsTypesFirstRowAndTheHighestChapter) {
    SetMaxChapter(5);
    ScriptRandom({0.0});
    MiningBossDataCom& bosses = MiningBossDataCom::Instance();
    const MiningBossData* boss = bosses.GetOrCreateBoss(1, 1, "boss_1");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->bossType, "boss_1");
    EXPECT_EQ(boss->position, (MiningCell{1, 1}));
    EXPECT_EQ(boss->monsterId, "A01");
    EXPECT_EQ(boss->bgId, "G1");
    // Grade A, base 60000 at x / 3 = 0, roll 0.95, factor 20 (the row's fight time).
    EXPECT_EQ(boss->hpAndisSelectedSkillData.MaxHp, 1140000);
    EXPECT_TRUE(boss->hpAndisSelectedSkillData.isSelectedSkill);
    EXPECT_FALSE(boss->hpAndisSelectedSkillData.isDie);

    const json stored = json::parse(Stored("MiningBossDataCom_ListData"));
    ASSERT_EQ(stored.size(), 1u);
    // The whole object is compared, so the key names max_hp, is_selected_skill and is_die are
    // fixed as part of the stored form.
    EXPECT_EQ(stored[0]["hpAndisSelectedSkillData"],
              json::parse(R"({"max_hp":1140000,"is_selected_skill":true,"is_die":false})"));
    EXPECT_EQ(stored[0]["position"], json::parse(R"({"x":1,"y":1})"));
}

TEST_F(MiningBossDataComTest, HitPointsGrowWithTheSquareOfTheColumnThirdAndTheRoll) {
    SetMaxChapter(5);
    EXPECT_EQ(LowRollHp(2), 1140000);  // x / 3 = 0
    // The column is divided as a whole number: 7 / 3 is 2, and its square 4 multiplies the 10000.
    EXPECT_EQ(LowRollHp(7), 1900000);  // (60000 + 4 × 10000) × 0.95 × 20
    // A draw of 1.0 gives the top of the roll. 62999.996 × 20 is about 1259999.9, and the fraction
    // is dropped, not rounded.
    ScriptRandom({1.0});
    MiningBossData high;
    high.setData("boss_1", 1, 1);
    // Roll 1.05: 1.05 × 60000 in single precision is 62999.996, so 1260000 is just missed.
    EXPECT_EQ(high.hpAndisSelectedSkillData.MaxHp, 1259999);
}

TEST_F(MiningBossDataComTest, TheRollRunsInSinglePrecisionStepByStep) {
    // With roll and factor at 1 the grade shows by itself: B multiplies 60000 by 1.3, C doubles
    // the 100000 reached at column 7, and an unknown grade leaves its 70000 as it is.
    EXPECT_EQ(MiningBossData::HitPoints("B", 60000, 10000, 1, 1.0f, 1.0f), 78000);
    EXPECT_EQ(MiningBossData::HitPoints("C", 60000, 10000, 7, 1.0f, 1.0f), 200000);
    EXPECT_EQ(MiningBossData::HitPoints("?", 60000, 10000, 3, 1.0f, 1.0f), 70000);
    // Beyond 2^24 the float steps round: 50577168000 is held as the nearest float.
    EXPECT_EQ(MiningBossData::HitPoints("A", 50577168000, 0, 0, 1.0f, 1.0f),
              static_cast<std::int64_t>(static_cast<float>(50577168000)));
    // Floats of this size are 4096 apart, and the nearest one is 50577166336. This check proves
    // that the number really changes, so the one before it is not satisfied by exact arithmetic.
    EXPECT_NE(MiningBossData::HitPoints("A", 50577168000, 0, 0, 1.0f, 1.0f), 50577168000);
}

TEST_F(MiningBossDataComTest, ChaptersOutsideTheHitPointRowsUseTheNearestRow) {
    // Mining opens in chapter 2 and the rows cover chapters 5 to 100.
    SetMaxChapter(5);
    const std::int64_t first = LowRollHp(1);
    SetMaxChapter(100);
    const std::int64_t last = LowRollHp(1);
    SetMaxChapter(6);
    const std::int64_t sixth = LowRollHp(1);
    // The three rows must give different hit points; otherwise the equalities below would hold
    // whichever row was chosen.
    EXPECT_LT(first, sixth);
    EXPECT_LT(sixth, last);
    for (int chapter : {1, 2, 4}) {
        SetMaxChapter(chapter);
        EXPECT_EQ(LowRollHp(1), first) << chapter;
    }
    for (int chapter : {101, 200}) {
        SetMaxChapter(chapter);
        EXPECT_EQ(LowRollHp(1), last) << chapter;
    }
}

TEST_F(MiningBossDataComTest, AnOccupiedCellKeepsItsBossWhateverTypeIsAsked) {
    MiningBossDataCom& bosses = MiningBossDataCom::Instance();
    MiningBossData* first = bosses.GetOrCreateBoss(2, 3, "boss_1");
    // Copied by value, because comparing the boss with itself through the pointer would hide any
    // change made by the next two calls.
    const MiningBossData copy = *first;
    EXPECT_EQ(bosses.GetOrCreateBoss(2, 3, "boss_3"), first);
    // An empty type is refused only for a free cell; for an occupied one the type is not needed.
    EXPECT_EQ(bosses.GetOrCreateBoss(2, 3, ""), first);
    EXPECT_EQ(*first, copy);
    EXPECT_EQ(bosses.Bosses().size(), 1u);
}

TEST_F(MiningBossDataComTest, AFreeCellWithoutATypeGetsNoBoss) {
    EXPECT_EQ(MiningBossDataCom::Instance().GetOrCreateBoss(0, 0, ""), nullptr);
    EXPECT_FALSE(SaveDataManager::HasKey("MiningBossDataCom_ListData"));
}

TEST_F(MiningBossDataComTest, ATypeThatCannotBeSetUpAddsNothing) {
    MiningBossDataCom& bosses = MiningBossDataCom::Instance();
    EXPECT_THROW(bosses.GetOrCreateBoss(0, 0, "boss_9"), std::invalid_argument);
    // The second kind's first row has no hit-point factor.
    EXPECT_THROW(bosses.GetOrCreateBoss(0, 0, "boss_2"), std::invalid_argument);
    // Set-up has to succeed before anything is added or stored, so a throw leaves neither a
    // half-filled boss in the list nor a key in the store.
    EXPECT_TRUE(bosses.Bosses().empty());
    EXPECT_FALSE(SaveDataManager::HasKey("MiningBossDataCom_ListData"));
}

TEST_F(MiningBossDataComTest, FlagsAreStoredAndSurviveARestart) {
    MiningBossDataCom& bosses = MiningBossDataCom::Instance();
    bosses.GetOrCreateBoss(4, 4, "boss_1");
    MiningBossData twin;
    twin.setData("boss_1", 4, 4);
    // Add does not look at the cell, unlike GetOrCreateBoss, which would have returned the boss
    // already there. This is how two bosses come to share (4, 4).
    bosses.Add(twin);
    bosses.GetOrCreateBoss(5, 5, "boss_1");
    bosses.ClearSkillChoice(4, 4);
    // Despite its name, this takes nothing out of the list: it sets isDie, and all three bosses
    // are still there after the restart.
    bosses.RemoveBossAt(4, 4);
    bosses.ClearSkillChoice(9, 9);  // no boss there: stored all the same

    Restart();
    const auto& loaded = MiningBossDataCom::Instance().Bosses();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_FALSE(loaded[0].hpAndisSelectedSkillData.isSelectedSkill);
    EXPECT_TRUE(loaded[1].hpAndisSelectedSkillData.isSelectedSkill) << "only the first boss of the cell";
    EXPECT_TRUE(loaded[0].hpAndisSelectedSkillData.isDie);
    EXPECT_TRUE(loaded[1].hpAndisSelectedSkillData.isDie) << "every boss of the cell is beaten";
    EXPECT_FALSE(loaded[2].hpAndisSelectedSkillData.isDie);
    // The search gives the address of the element in the list itself, not of a copy, so changes
    // made through it reach the list.
    EXPECT_EQ(MiningBossDataCom::Instance().FindBossAt(5, 5), &loaded[2]);

    MiningBossDataCom::Instance().Clear();
    EXPECT_TRUE(MiningBossDataCom::Instance().Bosses().empty());
    EXPECT_FALSE(SaveDataManager::HasKey("MiningBossDataCom_ListData"));
}

TEST_F(MiningBossDataComTest, AStoredListThatCannotBeReadIsLoggedAndBadEntriesDropped) {
    SaveDataManager::SaveString("MiningBossDataCom_ListData", "[{\"bossType\":");
    EXPECT_TRUE(MiningBossDataCom::Instance().Bosses().empty());
    EXPECT_TRUE(logs.Contains("MiningBossDataCom_ListData"));

    MiningBossData good;
    good.setData("boss_1", 1, 2);
    // The array as a whole parses; only its first entry is wrong, with a number for bossType. That
    // entry alone is dropped, and the boss behind it moves to the front.
    SaveDataManager::SaveString("MiningBossDataCom_ListData", json::array({json{{"bossType", 3}}, good}).dump());
    // The current instance has already loaded the broken text above and would not look at the
    // store again by itself.
    MiningBossDataCom::ResetInstanceForTests();
    ASSERT_EQ(MiningBossDataCom::Instance().Bosses().size(), 1u);
    EXPECT_EQ(MiningBossDataCom::Instance().Bosses()[0], good);
}

}  // namespace
