// Technique levels, research payment, the battle copy, the ranked levels and the table look-ups.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProgressFixture.h"

using Core::Events::EventType;
using Core::Events::ScopedConnection;
using Core::Events::TechniqueLevelUp;
using nlohmann::json;

namespace {

using TechniqueDataTest = ProgressFixture;

// A type with no stored entry counts as level 0 in all three level maps: learned, battle and
// ranked. The kj_th value at level 0 is plain 0, so the getter must cope with a level for which
// nothing has been learned instead of failing.
TEST_F(TechniqueDataTest, AFreshSaveHasLearnedNothing) {
    const TechniqueData& tech = TechniqueData::Instance();
    for (int type = 1; type <= 7; ++type) {
        EXPECT_EQ(tech.GetTechLevel(static_cast<TechniqueType>(type)), 0);
        EXPECT_EQ(tech.GetBattleTechLevel(static_cast<TechniqueType>(type)), 0);
    }
    for (int type = 1; type <= 5; ++type) EXPECT_EQ(tech.GetRankEndlessTechLevel(static_cast<RankEndlessTechniqueType>(type)), 0);
    EXPECT_EQ(tech.GetTechValueKjTh(), 0.0f);
    EXPECT_EQ(tech.GetRebornLevel(), 0);
}

// A type that cannot be raised reports 0 and does not throw: the cast value 8 among the
// techniques, Strengthen among the ranked ones. Callers can therefore compare a level with the
// maximum without first checking the type.
TEST_F(TechniqueDataTest, MaximumLevelsPerType) {
    const std::vector<std::pair<TechniqueType, int>> tech = {
        {TechniqueType::Atk, 30},   {TechniqueType::Crit, 30},  {TechniqueType::Speed, 30},
        {static_cast<TechniqueType>(4), 5}, {TechniqueType::kj_hc, 30}, {TechniqueType::kj_th, 20},
        {TechniqueType::Reborn, 6}, {static_cast<TechniqueType>(8), 0},
    };
    for (auto [type, max] : tech) EXPECT_EQ(TechniqueData::GetTechMaxLevel(type), max) << static_cast<int>(type);
    const std::vector<std::pair<RankEndlessTechniqueType, int>> ranked = {
        {RankEndlessTechniqueType::Atk, 20},        {RankEndlessTechniqueType::Crit, 20},
        {RankEndlessTechniqueType::doubleShoot, 20}, {RankEndlessTechniqueType::Strengthen, 0},
        {RankEndlessTechniqueType::kj_hc, 20},
    };
    for (auto [type, max] : ranked) EXPECT_EQ(TechniqueData::GetRankEndlessTechMaxLevel(type), max) << static_cast<int>(type);
}

TEST_F(TechniqueDataTest, TableKeysAreTypeBarLevel) {
    EXPECT_EQ(TechniqueData::MakeTableKey(1, 3), "1|3");
    EXPECT_EQ(TechniqueData::ParseTableKey("7|6"), std::make_pair(7, 6));
    // Both halves must be whole numbers. A missing half, a letter or trailing text after the
    // digits is refused, so "1|3x" is not read as level 3.
    for (const char* bad : {"1-3", "|3", "1|", "a|3", "1|3x"}) EXPECT_THROW(TechniqueData::ParseTableKey(bad), std::invalid_argument) << bad;
    EXPECT_EQ(TechniqueData::GetTechRow(TechniqueType::Atk, 1).value, 0.03f);
    EXPECT_EQ(TechniqueData::GetTechRow(TechniqueType::Atk, 1).topCount, 1);
    // Reborn ends at level 6, so 7 is the first key without a row. A well-formed key that finds
    // nothing throws TableKeyNotFound, while a malformed one throws std::invalid_argument.
    EXPECT_THROW(TechniqueData::GetTechRow(TechniqueType::Reborn, 7), TableKeyNotFound);
    EXPECT_EQ(TechniqueData::GetRankEndlessTechRow(RankEndlessTechniqueType::Atk, 1).key, "1|1");
}

TEST_F(TechniqueDataTest, ResearchPaysTheNextLevelsCostOnlyWhenItCanBePaid) {
    TechniqueData& tech = TechniqueData::Instance();
    PlayerData& player = PlayerData::Instance();
    // The price comes from the row of the level to be reached: at learned level 0 that is row 1.
    const int cost = TechniqueData::GetTechRow(TechniqueType::Crit, 1).cost;
    // One coin short is refused and leaves the coins untouched; one more coin makes the sum exact,
    // which is accepted and leaves 0.
    player.AddTechCoin(cost - 1);
    EXPECT_FALSE(tech.PayTechUpgrade(TechniqueType::Crit));
    EXPECT_EQ(player.TechCoin, cost - 1);
    player.AddTechCoin(1);
    EXPECT_TRUE(tech.PayTechUpgrade(TechniqueType::Crit));
    EXPECT_EQ(player.TechCoin, 0);
    EXPECT_EQ(tech.GetTechLevel(TechniqueType::Crit), 0) << "paying does not raise the level";

    // At the last level no next row is left to pay for, so even a million coins buy nothing and
    // none are taken.
    LearnTechnique(TechniqueType::Reborn, 6);
    PlayerData::Instance().AddTechCoin(1'000'000);
    EXPECT_FALSE(TechniqueData::Instance().PayTechUpgrade(TechniqueType::Reborn));
    EXPECT_EQ(PlayerData::Instance().TechCoin, 1'000'000);
}

TEST_F(TechniqueDataTest, ALevelUpIsStoredAnnouncedAndRecomputesTheFormationDamage) {
    TechniqueData& tech = TechniqueData::Instance();
    std::vector<TechniqueLevelUp> over;
    int dpsUpdates = 0;
    // Declared after the variables that the listeners capture by reference, so the connections are
    // destroyed before them.
    std::vector<ScopedConnection> connections;
    connections.emplace_back(
        Bus().AddListener<EventType::UI_kejiTimeUpOver>([&](const TechniqueLevelUp& t) { over.push_back(t); }));
    connections.emplace_back(Bus().AddListener(EventType::UI_UpDpsData, [&](const BigInteger&) { ++dpsUpdates; }));
    tech.LevelUpTech(TechniqueType::Atk);
    tech.LevelUpTech(TechniqueType::Atk);
    EXPECT_EQ(tech.GetTechLevel(TechniqueType::Atk), 2);
    EXPECT_EQ(over, (std::vector<TechniqueLevelUp>{TechniqueType::Atk, TechniqueType::Atk}));
    // Each raise sends the damage event once as well, so two raises give two updates.
    EXPECT_EQ(dpsUpdates, 2);
    // Levels are stored under the name of the type, not its number. Comparing parsed JSON keeps
    // the check independent of key order and spacing.
    EXPECT_EQ(json::parse(Stored("techType2Level")), json::parse(R"({"Atk":2})"));
}

TEST_F(TechniqueDataTest, TheBattleCopyFollowsTheLearnedLevelsOnlyAtABattleStart) {
    // The two maps differ on purpose: Atk exists only in the learned one, Crit only in the battle
    // one, and Reborn in both. That shows how each case is merged.
    SaveDataManager::SaveString("techType2Level", R"({"Reborn":1,"Atk":4})");
    SaveDataManager::SaveString("tmep_techType2Level", R"({"Reborn":1,"Crit":2})");
    TechniqueData& tech = TechniqueData::Instance();
    tech.LevelUpTech(TechniqueType::Reborn);  // research finishing during a battle
    EXPECT_EQ(tech.GetTechLevel(TechniqueType::Reborn), 2);
    // GetRebornLevel reads the battle copy, so it still gives 1 while the learned level is already
    // 2.
    EXPECT_EQ(tech.GetRebornLevel(), 1);
    // The snapshot writes the learned levels over the battle copy entry by entry: Reborn goes from
    // 1 to 2 and Atk 4 is added. It does not clear the copy first, which is why Crit 2 remains.
    tech.SnapshotForBattle();
    EXPECT_EQ(tech.GetRebornLevel(), 2);
    EXPECT_EQ(tech.GetBattleTechLevel(TechniqueType::Atk), 4);
    EXPECT_EQ(tech.GetBattleTechLevel(TechniqueType::Crit), 2) << "a battle level without a learned one stays";
    EXPECT_EQ(json::parse(Stored("tmep_techType2Level")), json::parse(R"({"Reborn":2,"Atk":4,"Crit":2})"));
    // The battle copy has its own save key, so a restart in the middle of a battle keeps the
    // levels the battle began with.
    Restart();
    EXPECT_EQ(TechniqueData::Instance().GetRebornLevel(), 2);
}

TEST_F(TechniqueDataTest, RankedLevelsGrowDuringATrialAndStartOverWithTheNext) {
    TechniqueData& tech = TechniqueData::Instance();
    std::vector<TechniqueLevelUp> over;
    std::vector<ScopedConnection> connections;
    connections.emplace_back(
        Bus().AddListener<EventType::UI_kejiTimeUpOver>([&](const TechniqueLevelUp& t) { over.push_back(t); }));
    tech.LevelUpRankEndlessTech(RankEndlessTechniqueType::doubleShoot);
    tech.LevelUpRankEndlessTech(RankEndlessTechniqueType::doubleShoot);
    EXPECT_EQ(tech.GetRankEndlessTechLevel(RankEndlessTechniqueType::doubleShoot), 2);
    // The event type can be built from either technique enum, and comparing it tells them apart. A
    // ranked raise sent as an ordinary technique would fail here.
    EXPECT_EQ(over, (std::vector<TechniqueLevelUp>{RankEndlessTechniqueType::doubleShoot,
                                                   RankEndlessTechniqueType::doubleShoot}))
        << "the ranked raise reaches the handlers with the ranked kind";
    EXPECT_EQ(json::parse(Stored("rankEndless_techType2Level")), json::parse(R"({"doubleShoot":2})"));
    tech.ResetRankEndlessTech();
    EXPECT_EQ(tech.GetRankEndlessTechLevel(RankEndlessTechniqueType::doubleShoot), 0);
    // The reset stores an empty map and does not delete the key, so levels of the last trial
    // cannot come back from the save.
    EXPECT_EQ(Stored("rankEndless_techType2Level"), "{}");
}

TEST_F(TechniqueDataTest, TheKjThValueIsTheRowOfItsLearnedLevel) {
    LearnTechnique(TechniqueType::kj_th, 6);
    EXPECT_EQ(TechniqueData::Instance().GetTechValueKjTh(), TechniqueData::GetTechRow(TechniqueType::kj_th, 6).value);
    // The line above only shows that getter and table row agree; the fixed 15 also pins the
    // content of row 6.
    EXPECT_EQ(TechniqueData::Instance().GetTechValueKjTh(), 15.0f);
}

TEST_F(TechniqueDataTest, TheUnitBaseValueIsTheLevelOneGain) {
    EXPECT_EQ(TechniqueData::GetUnitBaseValue(1), 2);
    // The table has a row for kind 1 but none for 21, and a kind without a row throws instead of
    // giving 0.
    EXPECT_THROW(TechniqueData::GetUnitBaseValue(21), TableKeyNotFound);
}

}  // namespace
