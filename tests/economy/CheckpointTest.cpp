// A step the player finishes reaches the save file at once: after a crash (the process gone,
// nothing flushed at its end) the next start finds every purchase, upgrade and claim made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/kejiLoop.h"
#include "economy/EconomyFixture.h"
#include "quests/MilestoneRewards.h"
#include "startup/Wiring.h"
#include "tables/Table_technique.h"

namespace {

// Runs a table of player steps, each through the same cycle: an empty save directory, prepared
// state flushed to the store, the step itself, a simulated crash, then a look at what the next
// start loads. Nothing in the cycle flushes after the step, so its results can be found again just
// when the step's own code saved them. The steps are lambdas that share the mine and a coin
// balance through variables of the test.
class CheckpointTest : public EconomyFixture {
protected:
    // The process ends with no flush of its own: what the checkpoints handed to the writer
    // thread is all the next start finds.
    void Crash() {
        // The layers go first and Init reads the store after them, so that found() cannot be
        // answered from memory.
        Startup::ResetLayers();
        SaveDataManager::Init();
    }
};

// An ASSERT that fails inside one of these callbacks returns from that callback alone; the loop
// still goes on to the crash and to found().
struct Step {
    const char* name;
    std::function<void()> prepare;  // balances and state; the store is flushed after it
    std::function<void()> take;     // the player's step
    std::function<void()> found;    // expectations on the next start
};

TEST_F(CheckpointTest, EveryFinishedStepIsFoundAfterACrash) {
    // Lives outside the lambdas because take() and found() both need a mine and the loop has to
    // destroy it between them.
    std::unique_ptr<Mining> mining;
    std::int64_t coinsBefore = 0;
    const Step steps[] = {
        {"a shop purchase", [] { Shop::InitShopData(); },
         [] { ASSERT_EQ(Shop::Buy(Shop::kStoneShopType), Shop::BuyResult::Bought); },
         [] {
             // The shop's state is class-wide, so it is dropped before the count is read from the
             // store.
             Shop::ResetForTests();
             Shop::InitShopData();
             EXPECT_EQ(Shop::ShopData().at(Shop::kStoneShopType).buyCount, 1);
             EXPECT_GT(PlayerData::Instance().TechCoin, BigInteger(0));
         }},
        {"a factory bought", [] { PlayerData::Instance().AddCoin(62'500'000); },
         [&] {
             mining = std::make_unique<Mining>();
             ASSERT_TRUE(mining->UnlockFactory(6));
         },
         [&] {
             mining = std::make_unique<Mining>();
             ASSERT_NE(mining->GetFactory(6), nullptr);
             EXPECT_TRUE(mining->GetFactory(6)->isUnlock);
             // The balance was exactly the price. A 0 here shows that the payment was stored along
             // with the factory.
             EXPECT_EQ(PlayerData::Instance().Coin, 0);
         }},
        {"a technique learned",
         [] { PlayerData::Instance().AddTechCoin(BigInteger(Table_technique::Rows().At(Table_technique::KeyOf(1, 1)).cost)); },
         [] {
             DataManager::Instance().Init();
             // Calls the timer's end directly, so no research time has to pass.
             DataManager::Instance().keji()->OnTechTimerDone(TechniqueType::Atk, 0, 0);
             ASSERT_EQ(TechniqueData::Instance().GetTechLevel(TechniqueType::Atk), 1);
         },
         [] {
             EXPECT_EQ(TechniqueData::Instance().GetTechLevel(TechniqueType::Atk), 1);
             EXPECT_EQ(PlayerData::Instance().TechCoin, BigInteger(0));
         }},
        {"a breakthrough",
         [] { PlayerData::Instance().AddBreakStone(TowerEndlessData::Instance().GetStarData(1, 1).stoneCost); },
         [] {
             // Scripts the draw as 0.0 so that the attempt succeeds; the assertion on success
             // confirms it.
             ScriptRandom({0.0});
             bool success = false;
             ASSERT_TRUE(TowerEndlessData::Instance().TryBreakthrough(1, success));
             ASSERT_TRUE(success);
         },
         [] {
             EXPECT_EQ(TowerEndlessData::Instance().GetStarLevel(1), 1);
             EXPECT_EQ(PlayerData::Instance().BreakStone, 0);
         }},
        {"an achievement claimed",
         [] {
             AchievementData& a = AchievementData::Instance();
             a.Init();
             // Reports just the first level's target, enough for the one claim in take(), which
             // moves the level from 1 to 2.
             a.ReportProgress(Achieve::KILL_MONSTER, a.GetTableRow(Achieve::KILL_MONSTER, 1)->target);
         },
         [] { ASSERT_TRUE(AchievementData::Instance().Receive(Achieve::KILL_MONSTER)); },
         [] {
             AchievementData& a = AchievementData::Instance();
             a.Init();
             EXPECT_EQ(a.Get(Achieve::KILL_MONSTER)->level, 2);
         }},
        {"a milestone claimed",
         [&] {
             PlayerData::Instance().RecordChapterProgress(1, 1);
             // Read after the chapter progress is recorded, so the difference later is the claim's
             // reward alone.
             coinsBefore = PlayerData::Instance().Coin;
         },
         [] { ASSERT_EQ(MilestoneRewards::ClaimFree(1), MilestoneRewards::ClaimResult::Claimed); },
         [&] {
             // The repeated claim comes before the balance check, which therefore also shows that
             // the 500 coins were paid once.
             EXPECT_EQ(MilestoneRewards::ClaimFree(1), MilestoneRewards::ClaimResult::AlreadyClaimed);
             EXPECT_EQ(PlayerData::Instance().Coin, coinsBefore + 500);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each step starts from an empty directory, so nothing saved by an earlier step can
        // satisfy a later one's expectations.
        Startup::ResetLayers();
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directories(Dir());
        SaveDataManager::Init();
        step.prepare();
        // Puts the prepared state in the file, leaving just the step's own changes to depend on
        // its checkpoint.
        ASSERT_TRUE(SaveDataManager::Flush());
        step.take();
        // The mine goes before Crash() resets the layers it works with.
        mining.reset();
        Crash();
        ASSERT_FALSE(SaveDataManager::HasLoadProblem()) << SaveDataManager::GetLoadProblem().message;
        step.found();
        mining.reset();
    }
}

}  // namespace
