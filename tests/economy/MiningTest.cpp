// The factory and mining production: factories, slots, upgrades, workers, and the coins over
// clock time online and away.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/TechniqueData.h"
#include "data/TechniqueType.h"
#include "economy/EconomyFixture.h"
#include "economy/RuntimeFactoryData.h"
#include "engine/runtime/Application.h"
#include "services/AnalyticsUtil.h"
#include "tables/Table_factoryZorbit.h"

namespace {

// Exercises the mine against a clock the tests move by hand through now. A mine reads its
// factories, workers and waiting income from the save store when it is created, so tests seed the
// keys first and call Create() afterwards. Update() counts short steps of time as produced coins,
// while CheckOffline() settles longer absences, either as coins kept aside or as an offer waiting
// to be collected. Restart() and a second mine show what was stored, and the event bus shows what
// the screens are told.
class MiningTest : public EconomyFixture {
protected:
    std::unique_ptr<Mining> Create() { return std::make_unique<Mining>(); }
};

TEST_F(MiningTest, UnlockingAFactoryAndItsSlotsCostsTheTablePrices) {
    auto mining = Create();
    PlayerData& p = PlayerData::Instance();
    // One coin short of the price: the unlock is refused and the balance stays whole.
    p.Coin = 62'500'000 - 1;
    EXPECT_FALSE(mining->UnlockFactory(6));
    EXPECT_EQ(p.Coin, 62'500'000 - 1);
    p.Coin = 62'500'000;
    EXPECT_TRUE(mining->UnlockFactory(6));
    EXPECT_EQ(p.Coin, 0);
    EXPECT_EQ(mining->GetFactory(6)->slots, 1);
    EXPECT_FALSE(mining->UnlockFactory(6));  // once only

    p.Coin = PlayerData::kCoinCap;
    ASSERT_TRUE(mining->UnlockFactory(3));
    // Read after factory 3 is paid for, so the difference below is the price of its second slot
    // alone.
    const std::int64_t before = p.Coin;
    EXPECT_TRUE(mining->UnlockSlot(3));
    EXPECT_EQ(before - p.Coin, 250'000);
    // Runs until UnlockSlot refuses, which happens at four slots. The worker list has grown with
    // them, one entry per slot.
    while (mining->UnlockSlot(3)) {}
    EXPECT_EQ(mining->GetFactory(3)->slots, 4);
    EXPECT_EQ(mining->Workers().at(3).size(), 4u);
}

TEST_F(MiningTest, UpgradeRunsOnTheClockAndAlsoEndsAcrossARestart) {
    PlayerData::Instance().Coin = PlayerData::kCoinCap;
    {
        auto mining = Create();
        ASSERT_TRUE(mining->StartUpgrade(1));
        EXPECT_FALSE(mining->StartUpgrade(1));  // one at a time
        EXPECT_GT(mining->UpgradeSecondsLeft(1), 0);
        // Starting an upgrade leaves the level alone; it rises when an Update finds the time has
        // run out.
        EXPECT_EQ(mining->GetFactory(1)->level, 1);
    }
    Restart();
    // 0.9 days is 77,760 seconds, far beyond the 600 seconds this upgrade takes.
    now = now.AddDays(0.9);
    auto mining = Create();
    mining->Update();
    EXPECT_EQ(mining->GetFactory(1)->level, 2);
    EXPECT_EQ(mining->UpgradeSecondsLeft(1), 0);
}

TEST_F(MiningTest, TheLastLevelCannotBeUpgraded) {
    // Stored before Create(), because the mine takes its factories from this key as it is built.
    // Level 20 is the last one.
    SaveDataManager::SaveString("FactoryData", R"([{"id":1,"level":20,"isUnlock":true,"slots":1}])");
    PlayerData::Instance().Coin = PlayerData::kCoinCap;
    auto mining = Create();
    EXPECT_FALSE(mining->StartUpgrade(1));
    EXPECT_EQ(PlayerData::Instance().Coin, PlayerData::kCoinCap);
}

TEST_F(MiningTest, WorkersAddTheirOutputAndOnlyOwnedZorbitsWork) {
    SaveDataManager::SaveString("FactoryData", R"([{"id":2,"level":3,"isUnlock":true,"slots":3}])");
    PlayerData& p = PlayerData::Instance();
    // One Zorbit of level 1 and one of level 5, the whole population that can be put to work.
    p.SetPopulation(1, 1);
    p.SetPopulation(1, 5);
    auto mining = Create();
    // The arguments are factory, slot and Zorbit level. Slots count from 0, so slot 3 below would
    // be the fourth.
    EXPECT_TRUE(mining->SetWorker(2, 0, 1));
    EXPECT_FALSE(mining->SetWorker(2, 1, 1));  // the only level-1 Zorbit works already
    EXPECT_TRUE(mining->SetWorker(2, 1, 5));
    EXPECT_FALSE(mining->SetWorker(2, 3, 5));  // no fourth slot
    // The factory's own 32, plus 2 from the level-1 worker and 32 from the level-5 one, makes 66.
    // The mine's total is the same, since no other factory is stored.
    EXPECT_EQ(mining->GetFactoryOutput(2), 32 + 2 + 32);
    EXPECT_EQ(mining->GetTotalOutput(), 66);
    EXPECT_EQ(mining->GetWorkingCount(5), 1);
    mining->RemoveWorkers(5, 3);
    // Without the level-5 worker's 32, 66 falls to 34.
    EXPECT_EQ(mining->GetFactoryOutput(2), 34);
}

TEST_F(MiningTest, OnlineProductionFollowsTheClockAndIsCollected) {
    auto mining = Create();
    const std::int64_t rate = mining->GetTotalOutput();
    ASSERT_GT(rate, 0);
    // Steps of one second count as time in play. A single jump of many seconds would be settled as
    // time away instead and leave Produced() behind.
    for (int i = 0; i < 10; ++i) {
        now = now.AddSeconds(1);
        mining->Update();
    }
    EXPECT_EQ(mining->Produced(), rate * 10);
    const std::int64_t coins = PlayerData::Instance().Coin;
    EXPECT_EQ(mining->CollectProduced(), rate * 10);
    EXPECT_EQ(PlayerData::Instance().Coin, coins + rate * 10);
    EXPECT_EQ(mining->Produced(), 0);
}

TEST_F(MiningTest, TimeAwayAbove600SecondsOpensTheOfflineDialogOnce) {
    auto mining = Create();
    const std::int64_t rate = mining->GetTotalOutput();
    int closed = 0;
    Core::Events::ScopedConnection c = Bus().AddListener(Core::Events::EventType::CloseExistDialog, [&] { ++closed; });

    // The limit is strict: 600 seconds stay below it and 601 pass it.
    now = now.AddSeconds(600);  // exactly 600: no dialog, the coins wait with the rest
    mining->CheckOffline();
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(mining->PendingOffline());
    EXPECT_EQ(mining->Produced(), 0);
    EXPECT_EQ(mining->AwayCoins(), rate * 600);

    std::vector<std::int64_t> shown;
    // Connected before the check, because the offer is sent while CheckOffline runs.
    Core::Events::ScopedConnection offered = Bus().AddListener(
        Core::Events::EventType::OfflineIncomeReady, [&](std::int64_t amount, double) { shown.push_back(amount); });
    now = now.AddSeconds(601);
    mining->CheckOffline();
    EXPECT_EQ(closed, 1);
    // The offer covers the latest 601 seconds; the 600 seconds settled before are not part of it.
    EXPECT_EQ(shown, std::vector<std::int64_t>{rate * 601});
    ASSERT_TRUE(mining->PendingOffline());
    EXPECT_DOUBLE_EQ(mining->PendingOffline()->seconds, 601);

    const std::int64_t coins = PlayerData::Instance().Coin;
    // The argument multiplies the offer: 601 * 2 = 1202 seconds' worth.
    EXPECT_EQ(mining->CollectOffline(2), rate * 1202);
    EXPECT_EQ(PlayerData::Instance().Coin, coins + rate * 1202);
    EXPECT_FALSE(mining->PendingOffline());
    EXPECT_EQ(mining->CollectOffline(1), 0) << "paid once";
    // With the record gone from the store, a restart cannot bring back income that was already
    // paid.
    EXPECT_FALSE(SaveDataManager::HasKey("MiningOfflineRecord"));
}

TEST_F(MiningTest, QuittingBeforeTheOfflineIncomeIsCollectedKeepsIt) {
    std::int64_t rate = 0;
    {
        // The mine is destroyed with its offer uncollected, so just the stored record carries the
        // income over the restart.
        auto mining = Create();
        rate = mining->GetTotalOutput();
        now = now.AddSeconds(3600);
        mining->CheckOffline();  // the dialog would open here; the player quits instead
        ASSERT_TRUE(mining->PendingOffline());
    }
    Restart();
    // 100 seconds alone would open no dialog. Joined to the waiting 3600 they make one offer for
    // 3700.
    now = now.AddSeconds(100);
    auto mining = Create();
    std::vector<std::int64_t> shown;
    Core::Events::ScopedConnection offered = Bus().AddListener(
        Core::Events::EventType::OfflineIncomeReady, [&](std::int64_t amount, double) { shown.push_back(amount); });
    mining->CheckOffline();
    EXPECT_EQ(shown, std::vector<std::int64_t>{rate * 3700}) << "the hour away and the time since";
    const std::int64_t coins = PlayerData::Instance().Coin;
    mining->CollectOffline(1);
    EXPECT_EQ(PlayerData::Instance().Coin, coins + rate * 3700);
}

TEST_F(MiningTest, ADamagedRecordOfTimeAwayIsDroppedAndTheMineRuns) {
    // Three kinds of damage: text that is no JSON, seconds that are no number, and a well-formed
    // record with a negative amount.
    for (const char* stored : {"{not json", R"({"seconds":"x","amount":"5"})", R"({"seconds":700,"amount":"-5"})"}) {
        SaveDataManager::SaveString("MiningOfflineRecord", stored);
        auto mining = Create();
        EXPECT_FALSE(mining->PendingOffline()) << stored;
        now = now.AddSeconds(1);
        mining->Update();
        EXPECT_GT(mining->Produced(), 0) << stored;
    }
}

TEST_F(MiningTest, AClockJumpDoesNotStopProduction) {
    auto mining = Create();
    const std::int64_t rate = mining->GetTotalOutput();
    now = now.AddSeconds(1);
    mining->Update();
    // Too long a step to count as play: Produced() passes over it, and the 30 seconds go to the
    // away coins checked at the end.
    now = now.AddSeconds(30);  // the server's time is half a minute ahead of ours
    mining->Update();
    for (int i = 0; i < 5; ++i) {
        now = now.AddSeconds(1);
        mining->Update();
    }
    // One second before the jump and five after it.
    EXPECT_EQ(mining->Produced(), rate * 6) << "counting goes on after the jump";
    // A step back neither adds nor takes coins. Counting resumes from the earlier time, so the
    // next second brings the total to 7.
    now = now.AddSeconds(-20);  // and back again
    mining->Update();
    now = now.AddSeconds(1);
    mining->Update();
    EXPECT_EQ(mining->Produced(), rate * 7);
    // The jump ahead is not lost either: it is settled with the next offline check.
    mining->CheckOffline();
    EXPECT_EQ(mining->AwayCoins(), rate * 30);
}

// Factory 1's 600 s upgrade (4 coins a second, then 8) runs out 600 s into two hours away:
// 600 × 4 + 6600 × 8, whether the first frame back or the offline check counts the time.
TEST_F(MiningTest, TimeAwayAcrossAnUpgradesEndIsPaidAtEachStretchsOwnRate) {
    for (const bool frameFirst : {true, false}) {
        Restart();
        // Clears what the mine stored, so the second pass does not start from the first one's
        // upgrade and coins.
        for (const char* key : {"FactoryData", "WorkingZorbit", "LastReceiveTime", "MiningProduced", "MiningAwayCoins",
                                "MiningOfflineRecord"})
            if (SaveDataManager::HasKey(key)) SaveDataManager::DeleteKey(key);
        PlayerData::Instance().Coin = PlayerData::kCoinCap;
        {
            auto mining = Create();
            // Guards the arithmetic below, which rests on 4 coins a second before the upgrade
            // ends.
            ASSERT_EQ(mining->GetTotalOutput(), 4);
            ASSERT_TRUE(mining->StartUpgrade(1));
        }
        Restart();
        now = now.AddSeconds(7200);
        auto mining = Create();
        if (frameFirst) mining->Update();
        mining->CheckOffline();
        ASSERT_TRUE(mining->PendingOffline());
        // 2,400 + 52,800 = 55,200. The two counters are added because the order of the calls may
        // decide which of them holds a coin, but not how many there are.
        EXPECT_EQ(mining->PendingOffline()->amount + mining->Produced(), 55'200) << (frameFirst ? "frame first" : "check first");
        EXPECT_EQ(mining->GetFactory(1)->level, 2);
    }
}

TEST_F(MiningTest, OlderSavesWithoutSlotsGetOneSlotPerWorker) {
    SaveDataManager::SaveString("FactoryData", R"([{"id":1,"level":1,"isUnlock":true},{"id":2,"level":1,"isUnlock":false}])");
    // Maps a factory id to its slots, with -1 for an empty one. Factory 1 has two entries and so
    // gets two slots; factory 2 is locked, so its worker 3 is dropped.
    SaveDataManager::SaveString("WorkingZorbit", R"({"1":[1,-1],"2":[3]})");
    auto mining = Create();
    EXPECT_EQ(mining->GetFactory(1)->slots, 2);
    EXPECT_EQ(mining->GetFactory(2)->slots, 0);
    EXPECT_EQ(mining->GetWorkingCount(3), 0);  // a locked factory has no workers
}

TEST_F(MiningTest, DamagedFieldsOfAStoredFactoryKeepTheirDefaults) {
    // Each bad field falls back by itself: the level to 1, and isUnlock to false, since the number
    // 1 is not taken for true. The record stays, and the factory after it is read as usual.
    SaveDataManager::SaveString("FactoryData", R"([{"id":1,"level":"x","isUnlock":1,"slots":"y","upgradeEnd":"soon"},{"id":2,"level":4,"isUnlock":true}])");
    auto mining = Create();
    ASSERT_EQ(mining->Factories().size(), 2u);
    EXPECT_EQ(mining->GetFactory(1)->level, 1);
    EXPECT_FALSE(mining->GetFactory(1)->isUnlock);
    EXPECT_EQ(mining->GetFactory(2)->level, 4);
    EXPECT_EQ(mining->GetFactory(2)->slots, 1);
}

TEST_F(MiningTest, FactoryWorkAndTapsCountForTheirAchievements) {
    AchievementData& a = AchievementData::Instance();
    // Init comes before Create(), since building the first set already reports an unlocked factory
    // and slot.
    a.Init();
    auto mining = Create();
    PlayerData::Instance().Coin = PlayerData::kCoinCap;
    ASSERT_TRUE(mining->UnlockFactory(2));
    ASSERT_TRUE(mining->UnlockSlot(2));
    ASSERT_TRUE(mining->StartUpgrade(2));
    // The first factory opened with the first set; each factory opens with its first slot.
    EXPECT_EQ(a.Get(Achieve::UNLOCK_FACTORY)->progress, "2");
    // One slot with factory 1, one with factory 2, and one bought.
    EXPECT_EQ(a.Get(Achieve::UNLOCK_SLOT)->progress, "3");
    EXPECT_EQ(a.Get(Achieve::UPGRADE_FACTORY)->progress, "1");
    // This achievement is measured per hour: the output of one second times 3600.
    EXPECT_EQ(a.Get(Achieve::FACTORY_OUTPUT)->progress, std::to_string(mining->GetTotalOutput() * 3600));

    PlayerData::Instance().Coin = 0;
    // A tap pays one second of output straight into the balance, with nothing to collect
    // afterwards.
    EXPECT_EQ(mining->TapMine(), mining->GetTotalOutput());
    EXPECT_EQ(PlayerData::Instance().Coin, mining->GetTotalOutput());
    EXPECT_EQ(a.Get(Achieve::TAP_MINE)->progress, "1");
}

// A new mine starts with every factory locked but the first, opened for the player (its one
// coin waived) and counted as a factory and a slot unlocked; read back, nothing opens or
// counts a second time.
TEST_F(MiningTest, TheFirstSetOpensTheFirstFactoryAndCountsItsUnlockOnce) {
    // With 0 coins the first factory could not be paid for; with 5 a charge would show. The
    // balance must stay the same in both cases.
    for (const std::int64_t coins : {std::int64_t{0}, std::int64_t{5}}) {
        SCOPED_TRACE(coins);
        Restart();
        // Without the stored factories the mine builds its first set, and without the stored
        // achievements the counts start from zero.
        SaveDataManager::DeleteKey("FactoryData");
        SaveDataManager::DeleteKey("WorkingZorbit");
        SaveDataManager::DeleteKey("NewAchievementData");
        AchievementData& a = AchievementData::Instance();
        a.Init();
        PlayerData::Instance().Coin = coins;
        auto mining = Create();
        EXPECT_EQ(PlayerData::Instance().Coin, coins);
        for (int id = 1; id <= 6; ++id) EXPECT_EQ(mining->GetFactory(id)->isUnlock, id == 1) << id;
        EXPECT_EQ(mining->GetFactory(1)->slots, 1);
        // One slot with nobody in it, so the 4 coins a second come from the factory alone.
        EXPECT_EQ(mining->Workers().at(1), std::vector<int>{-1});
        EXPECT_EQ(mining->GetTotalOutput(), 4);
        EXPECT_EQ(a.Get(Achieve::UNLOCK_FACTORY)->progress, "1");
        EXPECT_EQ(a.Get(Achieve::UNLOCK_SLOT)->progress, "1");
        // Compared as text, so field order and spacing count too. An empty upgradeEnd stands for
        // no upgrade running.
        EXPECT_EQ(SaveDataManager::LoadString("FactoryData", ""),
                  R"([{"id":1,"isUnlock":true,"level":1,"slots":1,"upgradeEnd":""},)"
                  R"({"id":2,"isUnlock":false,"level":1,"slots":0,"upgradeEnd":""},)"
                  R"({"id":3,"isUnlock":false,"level":1,"slots":0,"upgradeEnd":""},)"
                  R"({"id":4,"isUnlock":false,"level":1,"slots":0,"upgradeEnd":""},)"
                  R"({"id":5,"isUnlock":false,"level":1,"slots":0,"upgradeEnd":""},)"
                  R"({"id":6,"isUnlock":false,"level":1,"slots":0,"upgradeEnd":""}])");
        // The first mine is gone before the second is built, which then has to read the stored set
        // instead of making a new one.
        mining.reset();
        auto again = Create();
        EXPECT_TRUE(again->GetFactory(1)->isUnlock);
        EXPECT_EQ(a.Get(Achieve::UNLOCK_FACTORY)->progress, "1");
        EXPECT_EQ(a.Get(Achieve::UNLOCK_SLOT)->progress, "1");
    }
}

// All six factories and their 24 slots reach the last stage of both unlock ladders.
TEST_F(MiningTest, SixFactoriesAndTwentyFourSlotsMakeBothUnlockLaddersClaimableToTheEnd) {
    AchievementData& a = AchievementData::Instance();
    a.Init();
    PlayerData::Instance().Coin = PlayerData::kCoinCap;
    auto mining = Create();
    // Starts at 2 because factory 1 is already open, and unlocking it again would be refused.
    for (int id = 2; id <= 6; ++id) ASSERT_TRUE(mining->UnlockFactory(id)) << id;
    for (int id = 1; id <= 6; ++id)
        while (mining->UnlockSlot(id)) {}
    EXPECT_EQ(a.Get(Achieve::UNLOCK_FACTORY)->progress, "6");
    EXPECT_EQ(a.Get(Achieve::UNLOCK_SLOT)->progress, "24");
    struct Ladder {
        Achieve kind;
        int stages;
    };
    // Receive claims one stage per call and refuses when none is left, so the number of successes
    // is the length of the ladder.
    for (const Ladder l : {Ladder{Achieve::UNLOCK_FACTORY, 5}, Ladder{Achieve::UNLOCK_SLOT, 12}}) {
        int claimed = 0;
        while (a.Receive(l.kind)) ++claimed;
        EXPECT_EQ(claimed, l.stages);
        EXPECT_TRUE(a.Get(l.kind)->isFinished);
    }
}

TEST_F(MiningTest, TheMineAnswersAndTellsTheScreens) {
    auto mining = Create();
    using Core::Events::EventType;
    std::vector<int> slotRefreshes;
    int factoryRefreshes = 0, autoTaps = 0;
    Core::Events::ScopedConnection a =
        Bus().AddListener(EventType::UI_RefreshUnlockSlot, [&](RuntimeFactoryData f) { slotRefreshes.push_back(f.id); });
    Core::Events::ScopedConnection b = Bus().AddListener(EventType::UI_RefreshUnlockFactory, [&] { ++factoryRefreshes; });
    Core::Events::ScopedConnection c = Bus().AddListener(EventType::AutoTap, [&] { ++autoTaps; });

    PlayerData::Instance().Coin = 0;
    // The request goes over the bus, as from a screen, and the mine answers it as a listener.
    // Without coins it shows a tip and leaves the slots alone.
    Bus().Dispatch(EventType::UI_UnlockFactorySlot, *mining->GetFactory(1));
    EXPECT_EQ(mining->GetFactory(1)->slots, 1);
    EXPECT_EQ(tips, std::vector<std::string>{"金币不足"});
    PlayerData::Instance().Coin = 10'000;
    Bus().Dispatch(EventType::UI_UnlockFactorySlot, *mining->GetFactory(1));
    EXPECT_EQ(mining->GetFactory(1)->slots, 2);
    // A single entry: the refused request before it sent no refresh.
    EXPECT_EQ(slotRefreshes, std::vector<int>{1});

    Bus().Dispatch<EventType::UI_kejiTimeUpOver>(Core::Events::TechniqueLevelUp{TechniqueType::Atk});
    EXPECT_EQ(factoryRefreshes, 1);
    // A ranked trial's technique is no research: the factories stay as they are.
    TechniqueData::Instance().LevelUpRankEndlessTech(RankEndlessTechniqueType::Atk);
    EXPECT_EQ(factoryRefreshes, 1);

    // 40 steps of half a second are 20 seconds, long enough for even one finger to have touched
    // twice.
    for (int i = 0; i < 40; ++i) {
        now = now.AddSeconds(0.5);
        mining->Update();
    }
    EXPECT_EQ(autoTaps, 0) << "no finger touches the mine while the tech is not learned";
}

// Each learned level of "点击收益" is a finger that touches the mine once in ten seconds, the
// fingers taking turns; a touch earns the level's multiple of a tap (one second of the
// factories' output: 4 coins). The coins join those waiting, in play and away alike.
TEST_F(MiningTest, EachLearnedFingerTouchesTheMineAndEarnsItsMultipleInPlayAndAway) {
    struct Case {
        int level;
        int touchesIn20s;
        std::int64_t touch;
    };
    // One finger gives 20 / 10 = 2 touches in 20 seconds, and twenty give 40. A touch is worth 40
    // coins, or ten taps of 4, at levels 1 and 5, then 60 at level 6 and 120 at level 20.
    for (const Case c : {Case{1, 2, 40}, Case{5, 10, 40}, Case{6, 12, 60}, Case{20, 40, 120}}) {
        SCOPED_TRACE(c.level);
        Restart();
        for (const char* key : {"FactoryData", "WorkingZorbit", "LastReceiveTime", "MiningProduced", "MiningAwayCoins",
                                "MiningOfflineRecord"})
            if (SaveDataManager::HasKey(key)) SaveDataManager::DeleteKey(key);
        SaveDataManager::SaveString("techType2Level", "{\"kj_th\":" + std::to_string(c.level) + "}");
        // Drops the instance after the level is stored, so that its next use reads the new level.
        TechniqueData::ResetInstanceForTests();
        auto mining = Create();
        ASSERT_EQ(Mining::FingerCount(), c.level);
        ASSERT_EQ(mining->FingerTouchCoins(), c.touch);
        int touches = 0;
        Core::Events::ScopedConnection counted =
            Bus().AddListener(Core::Events::EventType::AutoTap, [&] { ++touches; });
        // With twenty fingers a touch falls due every 10 / 20 = 0.5 seconds, so steps of this size
        // bring one touch each.
        for (int i = 0; i < 40; ++i) {
            now = now.AddSeconds(0.5);
            mining->Update();
        }
        EXPECT_EQ(touches, c.touchesIn20s);
        // At level 1 that is 80 + 2 * 40 = 160, and at level 20 it is 80 + 40 * 120 = 4,880.
        EXPECT_EQ(mining->Produced(), 4 * 20 + c.touchesIn20s * c.touch);

        now = now.AddSeconds(3600);
        mining->CheckOffline();
        ASSERT_TRUE(mining->PendingOffline());
        // An hour holds 360 touches per finger. Level 1 earns 14,400 from the factory and 360 * 40
        // = 14,400 from touches, 28,800 together.
        EXPECT_EQ(mining->PendingOffline()->amount, 4 * 3600 + 360 * c.level * c.touch);
    }
}

TEST_F(MiningTest, MarkInitializedStoresTheFlag) {
    Mining::MarkInitialized();
    EXPECT_EQ(SaveDataManager::LoadInt("MiningInit", 0), 1);
}

// A factory stored twice would produce twice: one record is kept, the one furthest along, and
// the log says so.
TEST_F(MiningTest, AFactoryStoredTwiceProducesOnceFromItsFurthestRecord) {
    SaveDataManager::SaveString("FactoryData", R"([{"id":1,"level":20,"isUnlock":true,"slots":1}])");
    // The output with a single record, as the measure for the doubled one below.
    const std::int64_t once = Create()->GetTotalOutput();
    ASSERT_GT(once, 0);
    SaveDataManager::SaveString("FactoryData", R"([{"id":1,"level":20,"isUnlock":true,"slots":1},)"
                                               R"({"id":1,"level":20,"isUnlock":true,"slots":1}])");
    EXPECT_EQ(Create()->GetTotalOutput(), once);

    // An unlocked record beats a locked one, whatever its level, and among the unlocked the higher
    // level wins: level 5 is kept over 3 and over the locked 9.
    SaveDataManager::SaveString("FactoryData", R"([{"id":2,"level":3,"isUnlock":true,"slots":3},)"
                                               R"({"id":2,"level":5,"isUnlock":true,"slots":1},)"
                                               R"({"id":2,"level":9,"isUnlock":false}])");
    auto mining = Create();
    ASSERT_EQ(std::count_if(mining->Factories().begin(), mining->Factories().end(), [](const auto& f) { return f.id == 2; }), 1);
    EXPECT_TRUE(mining->GetFactory(2)->isUnlock);
    EXPECT_EQ(mining->GetFactory(2)->level, 5);
    // Three records of one factory leave two to drop, with a log line for each.
    EXPECT_EQ(logs.CountContaining("factory 2 is stored more than once"), 2u) << logs.Dump();
    // The store is put right as well, so the next start finds a single record.
    const nlohmann::json stored = nlohmann::json::parse(SaveDataManager::LoadString("FactoryData", "[]"));
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(), [](const nlohmann::json& f) { return f["id"] == 2; }), 1);
}

// The first set's first factory opens by itself: no unlock is told to the analytics for it;
// a factory the player unlocks is.
TEST_F(MiningTest, OnlyAFactoryThePlayerUnlocksIsToldToTheAnalytics) {
    engine::ApplicationConfig config;
    // Points the application at the fixture's directory, where the lambda below looks for the
    // analytics file.
    config.dataDir = Dir();
    engine::Application app(std::move(config));
    // Reads the file afresh on each call and counts the lines that tell of an unlock. A file that
    // does not exist yet yields no lines and so counts as 0.
    const auto unlocksTold = [&] {
        std::ifstream in(Dir() / AnalyticsUtil::kFileName);
        int told = 0;
        for (std::string line; std::getline(in, line);) told += line.find("解锁工厂") != std::string::npos;
        return told;
    };
    // Makes Create() build the first set, which opens factory 1 without the player.
    SaveDataManager::DeleteKey("FactoryData");
    auto mining = Create();
    ASSERT_TRUE(mining->GetFactory(1)->isUnlock);
    EXPECT_EQ(unlocksTold(), 0);
    PlayerData::Instance().Coin = PlayerData::kCoinCap;
    ASSERT_TRUE(mining->UnlockFactory(2));
    EXPECT_EQ(unlocksTold(), 1);
}

}  // namespace
