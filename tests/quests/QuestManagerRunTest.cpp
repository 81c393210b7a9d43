// Dispatch quests: drawn from their pools, started with Zorbits, finished on the clock and
// paid out to the exact balance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "quests/QuestFeatureManager.h"
#include "quests/QuestManager.h"
#include "quests/QuestsFixture.h"
#include "startup/Wiring.h"
#include "tables/Table_task_data.h"

namespace {

using Result = QuestManager::Result;
using nlohmann::json;

// The balances a quest can pay into.
struct Balances {
    std::int64_t coin = 0;
    int breakStone = 0;
    std::string techCoin;
    int pop1 = 0;
    static Balances Now() {
        const PlayerData& p = PlayerData::Instance();
        return {p.Coin, p.BreakStone, p.TechCoin.ToString(), p.Population[1]};
    }
};

class QuestManagerRunTest : public QuestsFixture {
protected:
    void SetUp() override {
        QuestsFixture::SetUp();
        SaveDataManager::SaveInt("UnlockProgress", 1 << static_cast<int>(FunctionType::mining));
        DataManager::Instance().Init();
        EconomyManager::Instance().Init();
        ASSERT_TRUE(EconomyManager::Instance().mining());
        PlayerData& p = PlayerData::Instance();
        for (int id : {1, 2, 3, 4}) p.UnlockPhoto(id, false, false);
        ASSERT_EQ(p.GetUnlockedPhotoIds(), (std::vector<int>{1, 2, 3, 4}));
    }
    void TearDown() override {
        EconomyManager::ResetInstanceForTests();
        QuestsFixture::TearDown();
    }
    static Mining& Mine() { return *EconomyManager::Instance().mining(); }
    // The draw that picks quest group g from the free pool: the middle of its share of the
    // weights (10, 15, 5 per quality, in quest order, out of 120).
    static double FreeDraw(int g) {
        static const int weights[] = {10, 15, 5, 10, 15, 5, 10, 15, 5, 10, 15, 5};
        int below = 0;
        for (int i = 0; i < g - 1; ++i) below += weights[i];
        return (below + weights[g - 1] / 2.0) / 120.0;
    }
    // A list of the quest with that number, drawn as the game draws it.
    static void DrawList(QuestManager& quests, int id) {
        ScriptRandom({FreeDraw(id)});
        quests.FillQuests();
        ASSERT_EQ(quests.QuestCount(), QuestManager::kListSize);
        ASSERT_EQ(quests.QuestId(0), id);
    }
    static int OtherKind(int kind) { return kind == 4 ? 3 : 4; }
    void FinishQuest(QuestManager& quests, int index) {
        now = now.AddSeconds(Table_task_data::Rows().At(quests.QuestId(index)).duration);
        ASSERT_TRUE(quests.IsFinished(index));
    }
    static json StoredQuests() { return json::parse(SaveDataManager::LoadString("QuestSaveData", "null")); }
};

// The quest list draws only from the free pool, and so does the quest that takes a claimed
// one's place; a quest replaced after an advert comes from the advert pool.
TEST_F(QuestManagerRunTest, TheListAndClaimsDrawFromTheFreePoolAndAnAdvertReplacementFromTheAdvertPool) {
    struct Case {
        double draw;
        int freeQuest;
        int advertQuest;
    };
    // Free weights: 10 15 5 | 10 15 5 | ... ; advert pool: 5:15 6:15 8:30 9:30 11:15 12:15.
    for (const Case c : {Case{5 / 120.0, 1, 5}, Case{36 / 120.0, 4, 8}, Case{62 / 120.0, 7, 9}, Case{114 / 120.0, 11, 12}}) {
        SCOPED_TRACE(c.draw);
        SaveDataManager::SaveString("QuestSaveData", "[]");
        QuestManager quests;
        ScriptRandom({c.draw});
        quests.FillQuests();
        ASSERT_EQ(quests.QuestCount(), QuestManager::kListSize);
        for (int i = 0; i < quests.QuestCount(); ++i) {
            EXPECT_EQ(quests.QuestId(i), c.freeQuest);
            EXPECT_EQ(quests.Quests()[i]["poolType"], 1);
        }

        EXPECT_EQ(quests.ReplaceQuest(0), Result::Done);
        EXPECT_EQ(quests.QuestId(0), c.advertQuest);
        EXPECT_EQ(StoredQuests()[0]["id"], c.advertQuest);
        EXPECT_EQ(StoredQuests()[0]["poolType"], 2);

        ASSERT_EQ(quests.StartQuest(1, {2}), Result::Done);
        EXPECT_EQ(quests.ReplaceQuest(1), Result::AlreadyStarted);  // a quest under way stays
        FinishQuest(quests, 1);
        ASSERT_EQ(quests.Receive(1), Result::Done);
        ASSERT_EQ(quests.QuestCount(), QuestManager::kListSize);
        EXPECT_EQ(quests.QuestId(1), c.freeQuest);
        EXPECT_EQ(quests.Quests()[1]["poolType"], 1);
    }
}

// Every reward pays exactly its table amount, both doubled when the chance comes up; a coin
// extra is its amount times the mine's hourly output (4 coins a second: 14400).
TEST_F(QuestManagerRunTest, AClaimPaysBothRewardsExactlyAndDoublesBothWhenTheChanceComesUp) {
    struct Case {
        int id;
        bool doubled;
        Balances gain;
    };
    ASSERT_EQ(Mine().GetTotalOutput(), 4);
    const Case cases[] = {
        {1, false, {14400, 5, "0", 0}},  {1, true, {28800, 10, "0", 0}},
        {4, false, {0, 5, "5", 0}},      {4, true, {0, 10, "10", 0}},
        {7, false, {0, 10, "0", 0}},     {7, true, {0, 20, "0", 0}},
        {10, false, {0, 5, "0", 1}},     {10, true, {0, 10, "0", 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.doubled ? " doubled" : " single"));
        SaveDataManager::SaveString("QuestSaveData", "[]");
        QuestManager quests;
        DrawList(quests, c.id);
        const int recommended = quests.RecommendedZorbits(0).at(0);
        // Quality 1: the recommended kind makes the chance 100, another one 20.
        ASSERT_EQ(quests.StartQuest(0, {c.doubled ? recommended : OtherKind(recommended)}), Result::Done);
        EXPECT_EQ(StoredQuests()[0]["doubleRate"], c.doubled ? 100 : 20);
        FinishQuest(quests, 0);

        ScriptRandom({0.99});  // the chance check draws 99: only a chance of 100 doubles
        const Balances before = Balances::Now();
        QuestManager::Payout payout;
        ASSERT_EQ(quests.Receive(0, payout), Result::Done);
        const Balances after = Balances::Now();
        EXPECT_EQ(payout.doubled, c.doubled);
        EXPECT_EQ(after.coin - before.coin, c.gain.coin);
        EXPECT_EQ(after.breakStone - before.breakStone, c.gain.breakStone);
        EXPECT_EQ((BigInteger::Parse(after.techCoin) - BigInteger::Parse(before.techCoin)).ToString(), c.gain.techCoin);
        EXPECT_EQ(after.pop1 - before.pop1, c.gain.pop1);
        EXPECT_EQ(quests.Receive(0, payout), Result::NotStarted);  // paid once: the new quest waits
    }
}

// The coin extra is fixed when the quest is drawn and kept with it: the mine's output
// growing before the claim, and a restart, change nothing.
TEST_F(QuestManagerRunTest, TheCoinExtraIsFixedWhenTheQuestIsDrawn) {
    {
        QuestManager quests;
        DrawList(quests, 1);
        EXPECT_EQ(quests.ExtraAmount(0), 14400);
        EXPECT_EQ(StoredQuests()[0]["extraAmount"], "14400");
        ASSERT_EQ(quests.StartQuest(0, {OtherKind(quests.RecommendedZorbits(0).at(0))}), Result::Done);
    }
    PlayerData::Instance().Coin = 100000;
    ASSERT_TRUE(Mine().UnlockFactory(2));
    ASSERT_EQ(Mine().GetTotalOutput(), 4 + 6);

    QuestManager quests;  // read back from the store
    EXPECT_EQ(quests.ExtraAmount(0), 14400);
    FinishQuest(quests, 0);
    ScriptRandom({0.99});
    const std::int64_t coins = PlayerData::Instance().Coin;
    ASSERT_EQ(quests.Receive(0), Result::Done);
    EXPECT_EQ(PlayerData::Instance().Coin - coins, 14400);
    // The quest drawn in its place takes today's figure.
    EXPECT_EQ(quests.ExtraAmount(1), QuestManager::ExtraAmountNow(quests.QuestId(1)));
}

// The chance adds the match rate for each slot holding the kind recommended for that slot
// and the miss rate for each other kind, at most 100; an advert start makes it 100.
TEST_F(QuestManagerRunTest, TheDoubleChanceComparesEachSlotWithTheKindRecommendedForIt) {
    struct Case {
        int id;
        std::vector<int> recommended;
        std::vector<int> sent;
        int chance;
    };
    const Case cases[] = {
        {3, {1, 2, 3}, {1, 2, 3}, 100},  // 3 x 34 = 102, capped
        {3, {1, 2, 3}, {2, 1, 3}, 44},   // same kinds, two in the other's slot: 5 + 5 + 34
        {3, {1, 2, 3}, {3, 2, 1}, 44},
        {3, {1, 2, 3}, {4, 3, 2}, 15},   // none in its slot
        {3, {1, 2, 3}, {0, 0, 3}, 34},   // empty slots add nothing
        {3, {1, 2, 3}, {4}, 5},
        {2, {1, 2}, {1, 2}, 100},
        {2, {1, 2}, {2, 1}, 20},
        {1, {2}, {2}, 100},
        {1, {2}, {3}, 20},
        {1, {2}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.sent));
        const json quest = {{"id", c.id}, {"poolType", 1}, {"isStart", false}, {"recommend", c.recommended}};
        SaveDataManager::SaveString("QuestSaveData", json::array({quest}).dump());
        QuestManager quests;
        EXPECT_EQ(quests.DoubleRate(0, c.sent), c.chance);
        if (c.sent.empty()) continue;
        ASSERT_EQ(quests.StartQuest(0, c.sent), Result::Done);
        EXPECT_EQ(StoredQuests()[0]["doubleRate"], c.chance);
    }
    // Sent after an advert: 100 whatever went.
    const json quest = {{"id", 3}, {"poolType", 1}, {"isStart", false}, {"recommend", {1, 2, 3}}};
    SaveDataManager::SaveString("QuestSaveData", json::array({quest}).dump());
    QuestManager quests;
    ASSERT_EQ(quests.StartQuest(0, {4}, true), Result::Done);
    EXPECT_EQ(StoredQuests()[0]["doubleRate"], 100);
}

TEST_F(QuestManagerRunTest, AStoredQuestNumberPastTheTableLoadsTheLastQuest) {
    SaveDataManager::SaveString("QuestSaveData",
                                R"([{"id":13,"isStart":false},{"id":999,"isStart":false},{"id":12},{"id":"x"},"x"])");
    QuestManager quests;
    ASSERT_EQ(quests.QuestCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(quests.QuestId(i), 12);
    EXPECT_EQ(quests.Receive(7), Result::NoSuchQuest);
}

TEST_F(QuestManagerRunTest, AQuestIsStartedWithValidKindsOnlyAndFinishesOnTheClock) {
    QuestManager quests;
    DrawList(quests, 2);  // quality 2: up to two kinds
    const std::vector<Zorbit> offered = quests.GetZorbitList(0);
    ASSERT_EQ(offered.size(), 4u);
    const std::vector<int> recommended = quests.RecommendedZorbits(0);
    ASSERT_EQ(recommended.size(), 2u);
    EXPECT_EQ(offered[0].Level, recommended[0]);  // recommended kinds come first
    EXPECT_EQ(offered[1].Level, recommended[1]);
    EXPECT_FALSE(offered[2].Recommended);

    EXPECT_EQ(quests.Receive(0), Result::NotStarted);
    EXPECT_EQ(quests.StartQuest(0, {}), Result::BadZorbits);
    EXPECT_EQ(quests.StartQuest(0, {0, 0}), Result::BadZorbits);
    EXPECT_EQ(quests.StartQuest(0, {999}), Result::BadZorbits);   // not unlocked
    EXPECT_EQ(quests.StartQuest(0, {1, 1}), Result::BadZorbits);  // the same kind twice
    EXPECT_EQ(quests.StartQuest(0, {1, 2, 3}), Result::BadZorbits);  // more than the quality
    EXPECT_EQ(quests.StartQuest(0, {0, 3}), Result::Done);
    EXPECT_EQ(quests.SentZorbits(0), std::vector<int>{3});
    EXPECT_EQ(quests.StartQuest(0, {3}), Result::AlreadyStarted);

    now = now.AddSeconds(21600 - 1);
    EXPECT_FALSE(quests.IsFinished(0));
    EXPECT_EQ(quests.SecondsLeft(0), 1);
    EXPECT_EQ(quests.Receive(0), Result::NotFinished);
    now = now.AddSeconds(1);
    EXPECT_TRUE(quests.IsFinished(0));
    EXPECT_EQ(quests.SecondsLeft(0), 0);
}

TEST_F(QuestManagerRunTest, AKindAwayOnOneQuestCannotGoOnAnother) {
    QuestManager quests;
    quests.FillQuests();
    ASSERT_EQ(quests.QuestCount(), 2);
    const int kind = quests.GetZorbitList(0).front().Level;
    ASSERT_EQ(quests.StartQuest(0, {kind}), Result::Done);
    bool marked = false;
    for (const Zorbit& z : quests.GetZorbitList(1))
        if (z.Level == kind) marked = z.InQuest;
    EXPECT_TRUE(marked);
    EXPECT_EQ(quests.StartQuest(1, {kind}), Result::ZorbitAway);
}

TEST_F(QuestManagerRunTest, TheDailyRefreshRedrawsOnlyQuestsNotStarted) {
    QuestManager quests;
    EXPECT_TRUE(quests.DailyRefresh());
    ASSERT_EQ(quests.QuestCount(), 2);
    const int kind = quests.GetZorbitList(0).front().Level;
    ASSERT_EQ(quests.StartQuest(0, {kind}), Result::Done);
    const std::string started = quests.Quests()[0]["startTime"].get<std::string>();
    now = now.AddHours(10);  // 20:00, the same day
    EXPECT_FALSE(quests.DailyRefresh());
    now = now.AddHours(4.5);  // past midnight
    EXPECT_TRUE(quests.DailyRefresh());
    ASSERT_EQ(quests.QuestCount(), 2);
    EXPECT_TRUE(quests.IsStarted(0));
    EXPECT_EQ(quests.Quests()[0]["startTime"].get<std::string>(), started);
    EXPECT_FALSE(quests.IsStarted(1));
}

TEST_F(QuestManagerRunTest, DamagedStoredQuestsAreDroppedAndRedrawn) {
    SaveDataManager::SaveString("QuestSaveData", R"([{"id":"999"},"x",{"id":1,"isStart":false,"poolType":1}])");
    QuestManager quests;
    quests.FillQuests();
    ASSERT_EQ(quests.QuestCount(), 2);
    EXPECT_EQ(quests.QuestId(0), 1);
    EXPECT_TRUE(Table_task_data::Rows().Contains(quests.QuestId(1)));
    EXPECT_EQ(StoredQuests().size(), 2u);
}

// A started quest with no time to finish at would never end and hold its Zorbits for good: it
// is offered again, its Zorbits free; a started quest with its time stays under way.
TEST_F(QuestManagerRunTest, AStartedQuestWithoutAFinishingTimeIsOfferedAgainWithItsZorbitsBack) {
    const std::string finish = now.AddSeconds(600).ToString();
    SaveDataManager::SaveString("QuestSaveData",
                                R"([{"id":1,"isStart":true,"poolType":1,"zorbits":[2],"startTime":"x","doubleRate":40},)"
                                R"({"id":2,"isStart":true,"poolType":1,"zorbits":[3],"finishTime":"soon"},)"
                                R"({"id":3,"isStart":true,"poolType":1,"zorbits":[4],"finishTime":")" + finish + R"("}])");
    QuestManager quests;
    ASSERT_EQ(quests.QuestCount(), 3);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(quests.IsStarted(index));
        EXPECT_TRUE(quests.SentZorbits(index).empty());
        EXPECT_FALSE(StoredQuests()[index]["isStart"].get<bool>());
    }
    EXPECT_TRUE(quests.IsStarted(2));
    EXPECT_EQ(quests.SecondsLeft(2), 600);
    for (const Zorbit& z : quests.GetZorbitList(0)) EXPECT_EQ(z.InQuest, z.Level == 4) << z.Level;
    EXPECT_EQ(logs.CountContaining("finishing time"), 2u) << logs.Dump();
    // Offered again, it can be sent or replaced like any quest not yet sent.
    EXPECT_EQ(quests.StartQuest(0, {2}), Result::Done);
    EXPECT_EQ(quests.ReplaceQuest(1), Result::Done);
}

// A dispatch sent and a quest replaced after an advert are on disk at once: the game killed
// right after either finds it on the next start.
TEST_F(QuestManagerRunTest, ASentDispatchAndAReplacedQuestSurviveAKill) {
    {
        QuestManager quests;
        DrawList(quests, 1);
        ASSERT_TRUE(SaveDataManager::Flush());
        ASSERT_EQ(quests.ReplaceQuest(0), Result::Done);
        ASSERT_EQ(quests.StartQuest(1, {2}), Result::Done);
    }
    const json before = StoredQuests();
    ASSERT_TRUE(SaveDataManager::WaitForWrites());
    Startup::ResetLayers();  // the kill: no quit, no autosave
    SaveDataManager::Init();
    QuestManager quests;
    EXPECT_EQ(StoredQuests(), before);
    EXPECT_EQ(quests.Quests()[0]["poolType"], 2) << "the replacement is kept";
    EXPECT_TRUE(quests.IsStarted(1)) << "the dispatch is kept";
    EXPECT_EQ(quests.SentZorbits(1), std::vector<int>{2});
}

// The list is drawn when the quests open, so the quests wait for the player (and light the
// workshop's dot) before their page is first opened.
TEST_F(QuestManagerRunTest, TheListIsDrawnWhenTheQuestsOpen) {
    QuestFeatureManager& feature = QuestFeatureManager::Instance();
    ASSERT_FALSE(feature.questManager());
    Bus().Dispatch(Core::Events::EventType::FeatureUnlocked, FunctionType::Quest);
    ASSERT_TRUE(feature.questManager());
    EXPECT_EQ(feature.questManager()->QuestCount(), QuestManager::kListSize);
    EXPECT_TRUE(feature.questManager()->HasQuestAwaitingPlayer());
    EXPECT_EQ(StoredQuests().size(), static_cast<std::size_t>(QuestManager::kListSize));
}

// Before the mine turns out a coin, a quest whose extra reward is coins would pay none of
// it: no such quest is drawn then, whatever the draw. A coin quest stored with 0 pays the
// figure of today.
TEST_F(QuestManagerRunTest, NoQuestIsDrawnWhoseExtraRewardWouldPayNothing) {
    EconomyManager::ResetInstanceForTests();
    ASSERT_EQ(QuestManager::ExtraAmountNow(1), 0);
    for (int group = 1; group <= 12; ++group) {
        SCOPED_TRACE(group);
        SaveDataManager::SaveString("QuestSaveData", "[]");
        QuestManager quests;
        ScriptRandom({FreeDraw(group)});
        quests.FillQuests();
        ASSERT_EQ(quests.QuestCount(), QuestManager::kListSize);
        for (int i = 0; i < quests.QuestCount(); ++i) {
            EXPECT_NE(Table_task_data::Rows().At(quests.QuestId(i)).extraRewardType, "coin");
            EXPECT_GT(quests.ExtraAmount(i), 0);
        }
    }
    SaveDataManager::SaveInt("UnlockProgress", 1 << static_cast<int>(FunctionType::mining));
    EconomyManager::Instance().Init();
    ASSERT_EQ(Mine().GetTotalOutput(), 4);
    SaveDataManager::SaveString("QuestSaveData", R"([{"id":1,"isStart":false,"recommend":[1],"extraAmount":"0"}])");
    QuestManager quests;
    EXPECT_EQ(quests.ExtraAmount(0), 14400);
}

}  // namespace
