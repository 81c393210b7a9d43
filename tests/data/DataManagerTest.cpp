// Feature unlocks, what an opening feature creates, the research loop, the one-time repair of
// stored times, and the least mining, shop, quest, achievement and stamina records behind them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SaveStoreFixture.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "quests/QuestFeatureManager.h"
#include "quests/QuestManager.h"
#include "tables/Table_endless_mine_shop.h"
#include "tables/Table_technique.h"

using Core::Events::EventType;
using nlohmann::json;

namespace {

// Runs the feature managers on a store that is opened for each test, with a clock, now, that the
// tests move by hand. A test first writes what an earlier run would have saved, then calls
// StartFeatures, and AfterAllManagers where the later pass matters.
class Features : public SaveStoreFixture {
protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        Open();
    }
    void TearDown() override {
        // The managers are dropped while the store still stands, in the reverse order of SetUp.
        NextRun();
        SaveStoreFixture::TearDown();
    }
    // The features' managers as the manager table runs them: the unlocks first, then the
    // owners of what they open.
    void StartFeatures() {
        D().Init();
        EconomyManager::Instance().Init();
        QuestFeatureManager::Instance().Init();
    }
    void AfterAllManagers() { D().OnAllManagerInit(); }
    // Stands for a new start of the game: the managers are dropped but the saved values stay, so
    // the next StartFeatures has to rebuild its state from them.
    static void NextRun() {
        EconomyManager::ResetInstanceForTests();
        QuestFeatureManager::ResetInstanceForTests();
        DataManager::ResetInstanceForTests();
    }
    // Null until mining has opened, so the tests check the pointer before they use it.
    static Mining* Mine() { return EconomyManager::Instance().mining(); }
    static QuestManager* Quests() { return QuestFeatureManager::Instance().questManager(); }
    void Reach(int chapter, int level) {
        SaveDataManager::SaveInt("MaxChapter", chapter);
        SaveDataManager::SaveInt("NowMaxLevel", level);
        // PlayerData already in memory would keep the old progress; dropping it makes the next use
        // read the two values just saved.
        PlayerData::ResetInstanceForTests();
    }
    DataManager& D() { return DataManager::Instance(); }
};

TEST_F(Features, MiningOpensAtChapterTwoLevelSixWithItsProduction) {
    StartFeatures();
    Reach(2, 5);
    D().TryUnlock(FunctionType::mining);
    EXPECT_FALSE(D().IsUnlocked(FunctionType::mining));
    EXPECT_EQ(Mine(), nullptr) << "no production before mining opens";
    Reach(2, 6);
    D().TryUnlock(FunctionType::mining);
    ASSERT_TRUE(D().IsUnlocked(FunctionType::mining));
    ASSERT_NE(Mine(), nullptr);
    EXPECT_TRUE(SaveDataManager::HasKey("FactoryData")) << "the first factories were stored";
    // The output is per second: after the two seconds below the mine holds exactly twice this.
    const std::int64_t rate = Mine()->GetTotalOutput();
    EXPECT_GT(rate, 0);

    // The per-frame list advances the production on clock time.
    now = now.AddSeconds(2);
    D().Update();
    EXPECT_EQ(Mine()->Produced(), rate * 2);

    Mining* first = Mine();
    D().TryUnlock(FunctionType::mining);
    // The same pointer shows that the object itself was kept, not replaced by an equal one.
    EXPECT_EQ(Mine(), first) << "an open feature creates nothing a second time";

    // The unlock heard a second time (not through TryUnlock, which stops at the mask): the
    // running mine stays. Its coins are taken from the store here, so only the mine in
    // memory still knows them; a mine made afresh would read none.
    now = now.AddSeconds(3);
    D().Update();
    const std::int64_t produced = Mine()->Produced();
    ASSERT_GT(produced, 0);
    SaveDataManager::DeleteKey("MiningProduced");
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::FeatureUnlocked, FunctionType::mining);
    ASSERT_NE(Mine(), nullptr);
    EXPECT_EQ(Mine()->Produced(), produced) << "a second unlock keeps the running mine";

    // Chapter 3 at level 0 is past chapter 2 level 6. Comparing chapter and level separately would
    // refuse it, as 0 is below 6.
    Reach(3, 0);
    NextRun();
    // The saved mask still has mining open from the first half. It is cleared after the old
    // manager is gone and before the new one reads it, so TryUnlock has to judge the progress
    // again.
    SaveDataManager::SaveInt("UnlockProgress", 0);
    StartFeatures();
    D().TryUnlock(FunctionType::mining);
    EXPECT_TRUE(D().IsUnlocked(FunctionType::mining)) << "any level of a later chapter";
}

TEST_F(Features, AStartWithEndlessRankOpenGetsTheShopDataAndBuildsItOnce) {
    // UnlockProgress is a bit mask in which each feature owns the bit numbered by its FunctionType
    // value.
    SaveDataManager::SaveInt("UnlockProgress", 1 << static_cast<int>(FunctionType::EndlessRank));
    StartFeatures();
    std::size_t rows = 0;
    // The goods are grouped by type, so only the sum over the groups can be compared with the
    // table; it shows both missing and doubled rows.
    for (const auto& [type, goods] : Shop::Goods()) rows += goods.size();
    EXPECT_EQ(rows, Table_endless_mine_shop::Rows().Count());
    ASSERT_TRUE(SaveDataManager::HasKey("ShopData"));

    Reach(5, 6);
    D().TryUnlock(FunctionType::MineShop);  // the unlock runs it a second time in this run
    rows = 0;
    for (const auto& [type, goods] : Shop::Goods()) rows += goods.size();
    EXPECT_EQ(rows, Table_endless_mine_shop::Rows().Count()) << "not appended twice";
}

TEST_F(Features, TheShopCountsStartAfreshOnANewDay) {
    // Item 1 carries the current day of the test clock and keeps its count of 3; item 2 carries
    // the day before and drops to 0 on loading.
    SaveDataManager::SaveString("ShopData", R"({"1":{"buyCount":3,"day":"2024-03-05"},"2":{"buyCount":2,"day":"2024-03-04"}})");
    Shop::InitShopData();
    EXPECT_EQ(Shop::ShopData().at(1).buyCount, 3);
    EXPECT_EQ(Shop::ShopData().at(2).buyCount, 0);
    now = now.AddDays(1);
    // The same rule applied while the game runs: the clock has passed into the next day since the
    // data was loaded.
    Shop::Refresh();
    EXPECT_EQ(Shop::ShopData().at(1).buyCount, 0);
    // The new day must be stored with the zeroed count. With the old day left in place, the next
    // load would wipe purchases made since.
    EXPECT_EQ(json::parse(SaveDataManager::LoadString("ShopData", ""))["1"]["day"], "2024-03-06");
}

TEST_F(Features, AfterAllManagersTheReachedFeaturesOpenAndQuestsGetAFreshManager) {
    Reach(6, 6);
    // The finish time lies far ahead of the test clock, so the quest is still running when it is
    // read back.
    const json underWay = json::parse(R"({"id":3,"isStart":true,"zorbits":[1],"finishTime":"2099-01-01 00:00:00"})");
    SaveDataManager::SaveString("QuestSaveData", json::array({underWay}).dump());
    StartFeatures();
    AfterAllManagers();
    // Bits 1 to 5 are set. Bit 0 belongs to mining and stays clear, although chapter 6 is well
    // past its condition: this pass does not open mining.
    EXPECT_EQ(D().UnlockMask(), 0b111110);
    ASSERT_NE(Quests(), nullptr);
    // The stored quest under way is read back; the list is filled beside it.
    EXPECT_EQ(Quests()->Quests()[0], underWay);
    // One stored quest and one newly filled beside it.
    EXPECT_EQ(Quests()->QuestCount(), 2);
    EXPECT_NE(Quests()->GroupPicker(1), nullptr);

    // Next start: Quest is open already, so the manager is made again at Init, before any
    // after-initialisation pass opens a screen that asks for it.
    NextRun();
    // AfterAllManagers is not called in this run, so the manager can only have come from Init.
    StartFeatures();
    EXPECT_NE(Quests(), nullptr);
}

TEST_F(Features, TheTimeRepairFlagIsSetInTheFirstRunOnly) {
    StartFeatures();
    EXPECT_TRUE(DataManager::OldVersionTimeFix);
    EXPECT_EQ(SaveDataManager::LoadInt("OldVersionTimeFixed", 0), 1);
    // The flag has to reach the stored data before Restart, since the second run decides by
    // reading it back.
    ASSERT_TRUE(SaveDataManager::Flush());
    Restart();
    StartFeatures();
    // OldVersionTimeFix is static and outlives a reset of the instance, so the second start must
    // set it to false and not just leave it alone.
    EXPECT_FALSE(DataManager::OldVersionTimeFix);
}

TEST_F(Features, TheRepairBringsStoredTimesOfOlderSavesToNow) {
    // Bit 0 opens mining at the start itself, with no TryUnlock.
    SaveDataManager::SaveInt("UnlockProgress", 1);
    SaveDataManager::SaveString("LastReceiveTime", now.AddDays(-3).ToString());
    // One stored time lies three days back and the other five days ahead; the repair has to bring
    // both to now.
    SaveDataManager::SaveString("actCntRefillTime", now.AddDays(5).ToString());
    StartFeatures();  // the first run of this version: the flag is set, then mining is created
    ASSERT_NE(Mine(), nullptr);
    EXPECT_EQ(Mine()->LastCounted(), now);
    // StartFeatures does not start the stamina manager, so it is started here, after the repair
    // flag is set.
    ActorCntManager::Instance().Init();
    SaveDataManager::SaveInt("actCnt", 20);
    PlayerData::ResetInstanceForTests();
    ActorCntManager::Instance().Refill();
    EXPECT_EQ(PlayerData::Instance().ActCnt, 20) << "the start moved to now: nothing earned yet";
}

TEST_F(Features, OlderResearchCompletesAtOnce) {
    // The two entries hold very different numbers, 1 and 99, yet both finish at once and each
    // raises its technique by one level.
    SaveDataManager::SaveString("kejiLoopData", R"({"Atk":1,"Crit":99})");
    std::vector<TechniqueType> raised;
    // Connected before StartFeatures, because the events are sent during it. The connection lasts
    // as long as this local variable.
    Core::Events::ScopedConnection c =
        Bus().AddListener(EventType::UI_kejiTimeUp, [&](TechniqueType t, int v) { raised.push_back(t); EXPECT_EQ(v, 0); });
    StartFeatures();
    EXPECT_EQ(raised, (std::vector<TechniqueType>{TechniqueType::Atk, TechniqueType::Crit}));
    EXPECT_EQ(TechniqueData::Instance().GetTechLevel(TechniqueType::Atk), 1);
    EXPECT_EQ(TechniqueData::Instance().GetTechLevel(TechniqueType::Crit), 1);
    // The old key must go once it is used up, or the next start would complete the same research
    // and raise the levels again.
    EXPECT_FALSE(SaveDataManager::HasKey("kejiLoopData"));
    EXPECT_EQ(json::parse(SaveDataManager::LoadString("techType2Level", "")), json::parse(R"({"Atk":1,"Crit":1})"));
}

TEST_F(Features, TheTechScreenBuysALevelOnlyWhenTheCoinsPay) {
    StartFeatures();
    // Taken from the table row of the first level, so the test still holds when the price is
    // changed there.
    const int cost = Table_technique::Rows().At(Table_technique::KeyOf(1, 1)).cost;
    int raised = 0;
    Core::Events::ScopedConnection c = Bus().AddListener(EventType::UI_kejiTimeUp, [&](TechniqueType, int) { ++raised; });
    // One coin short: the purchase must leave level, coins and listeners untouched, not just fail
    // to raise the level.
    PlayerData::Instance().AddTechCoin(cost - 1);
    D().keji()->OnTechTimerDone(TechniqueType::Atk, 0, 0);
    EXPECT_EQ(TechniqueData::Instance().GetTechLevel(TechniqueType::Atk), 0);
    EXPECT_EQ(PlayerData::Instance().TechCoin, cost - 1);
    EXPECT_EQ(raised, 0);
    // The coins now equal the cost exactly, which is enough, and the purchase brings them down to
    // 0.
    PlayerData::Instance().AddTechCoin(1);
    D().keji()->OnTechTimerDone(TechniqueType::Atk, 0, 0);
    EXPECT_EQ(TechniqueData::Instance().GetTechLevel(TechniqueType::Atk), 1);
    EXPECT_EQ(PlayerData::Instance().TechCoin, 0);
    EXPECT_EQ(raised, 1);
}

TEST_F(Features, ComingBackAfterTenMinutesOpensTheOfflineIncome) {
    SaveDataManager::SaveInt("UnlockProgress", 1);
    StartFeatures();
    const std::int64_t rate = Mine()->GetTotalOutput();
    int closed = 0;
    Core::Events::ScopedConnection c = Bus().AddListener(EventType::CloseExistDialog, [&] { ++closed; });
    std::vector<std::int64_t> offered;
    Core::Events::ScopedConnection o =
        Bus().AddListener(EventType::OfflineIncomeReady, [&](std::int64_t coins, double) { offered.push_back(coins); });

    // Below the ten minutes that count as being away.
    now = now.AddSeconds(300);
    Bus().Dispatch(EventType::OnlineRefreshTime);
    EXPECT_TRUE(offered.empty()) << "five minutes away opens nothing";
    now = now.AddSeconds(601);
    D().Update();  // a long gap is time away, not a frame
    // The gap is not added to the production, or the same 601 seconds would be paid here and
    // offered again as offline income.
    EXPECT_EQ(Mine()->Produced(), 0);
    Bus().Dispatch(EventType::OnlineRefreshTime);
    EXPECT_EQ(closed, 1);
    // The offer covers 601 seconds, not 901: the refresh after the first 300 seconds already moved
    // the starting point.
    EXPECT_EQ(offered, (std::vector<std::int64_t>{rate * 601}));

    EconomyManager::Instance().Destroy();
    // Longer than ten minutes, so a listener left behind by the destroyed mine would make a second
    // offer or reach into freed memory.
    now = now.AddSeconds(700);
    Bus().Dispatch(EventType::OnlineRefreshTime);
    EXPECT_EQ(offered.size(), 1u) << "the mine is gone with its owner";
}

TEST_F(Features, StaminaRefillsOnePointPerIntervalUpToTheLimit) {
    SaveDataManager::SaveInt("actCnt", 25);
    // Two full intervals and ten seconds ago: two points are due, 25 + 2 = 27, and the ten seconds
    // left over count toward the next point, which shortens the countdown by ten.
    SaveDataManager::SaveString("actCntRefillTime", now.AddSeconds(-(2 * ActorCntManager::kRefillSeconds + 10)).ToString());
    SaveDataManager::SaveInt("OldVersionTimeFixed", 1);
    std::vector<int> countdown;
    Core::Events::ScopedConnection c = Bus().AddListener(EventType::UI_actTimeUpDate, [&](int s) { countdown.push_back(s); });
    ActorCntManager::Instance().Init();
    ActorCntManager::Instance().Update();
    EXPECT_EQ(PlayerData::Instance().ActCnt, 27);
    EXPECT_EQ(countdown, (std::vector<int>{ActorCntManager::kRefillSeconds - 10}));
    // Three more intervals bring 27 to the limit of 30. The ten seconds are still left over, but
    // at the limit they start no new countdown.
    now = now.AddSeconds(3 * ActorCntManager::kRefillSeconds);
    ActorCntManager::Instance().Update();
    EXPECT_EQ(PlayerData::Instance().ActCnt, 30);
    EXPECT_EQ(countdown.back(), 0) << "full: no countdown";
}

TEST_F(Features, AchievementsAreStoredByKindNameAndReadBack) {
    AchievementData& a = AchievementData::Instance();
    std::vector<Achieve> refreshed;
    Core::Events::ScopedConnection c = Bus().AddListener(EventType::RefreshAchievementItem, [&](Achieve k) { refreshed.push_back(k); });
    // "-1" stands for one step more, not for minus one: it makes 1 out of the empty progress, and
    // the following "10" is added to give "11".
    a.ReportProgress(Achieve::KILL_MONSTER, "-1");
    a.ReportProgress(Achieve::KILL_MONSTER, "10");
    a.ReportProgress(Achieve::UNLOCK_ZORBIT, "5");
    // This kind stores the reported value instead of adding to it, so the result is 3, neither 8
    // nor the larger 5.
    a.ReportProgress(Achieve::UNLOCK_ZORBIT, "3");
    a.ReportProgress(Achieve::TAP_MINE, "not a number");
    EXPECT_EQ(a.Get(Achieve::KILL_MONSTER)->progress, "11");
    EXPECT_EQ(a.Get(Achieve::UNLOCK_ZORBIT)->progress, "3") << "a reached value is taken as it is";
    // Five reports but four events: the text that is not a number changes nothing and is not
    // announced.
    EXPECT_EQ(refreshed.size(), 4u);

    const json stored = json::parse(SaveDataManager::LoadString("NewAchievementData", ""));
    // The entry is keyed by the name of the kind, while its number is stored inside as
    // AchieveType.
    ASSERT_TRUE(stored.contains("KILL_MONSTER"));
    EXPECT_EQ(stored["KILL_MONSTER"]["AchieveType"], static_cast<int>(Achieve::KILL_MONSTER));
    EXPECT_EQ(stored["KILL_MONSTER"]["Progress"], "11");
    EXPECT_EQ(stored["KILL_MONSTER"]["Level"], 1);

    const auto row = a.GetTableRow(Achieve::KILL_MONSTER, 1);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->level, 1);
    EXPECT_EQ(row->type, static_cast<int>(Achieve::KILL_MONSTER));

    ASSERT_TRUE(SaveDataManager::Flush());
    Restart();
    EXPECT_EQ(AchievementData::Instance().Get(Achieve::KILL_MONSTER), nullptr) << "not set up before first use";
    AchievementData::Instance().Init();
    EXPECT_EQ(AchievementData::Instance().Get(Achieve::KILL_MONSTER)->progress, "11");
}

TEST_F(Features, DamagedStoredAchievementsAndFactoriesStartAfresh) {
    // The first entry has text where its level belongs and starts afresh with empty progress; the
    // intact second entry keeps its 9. One damaged entry does not cost the player the others.
    SaveDataManager::SaveString("NewAchievementData", R"({"KILL_MONSTER":{"Level":"x"},"COIN_EARN":{"AchieveType":7,"Level":1,"Progress":"9","Percentage":0,"IsFinished":false}})");
    // A JSON text that breaks off in the middle, so nothing in it can be read and the mine has to
    // begin with new factories.
    SaveDataManager::SaveString("FactoryData", "[{\"id\":");
    SaveDataManager::SaveInt("UnlockProgress", 1);
    StartFeatures();
    EXPECT_EQ(AchievementData::Instance().Get(Achieve::KILL_MONSTER)->progress, "");
    EXPECT_EQ(AchievementData::Instance().Get(Achieve::COIN_EARN)->progress, "9");
    ASSERT_NE(Mine(), nullptr);
    EXPECT_FALSE(Mine()->Factories().empty());
}

}  // namespace
