// Dispatch quests: drawn, started with Zorbits, finished on the clock and paid out.
#include <gtest/gtest.h>

#include "quests/QuestManager.h"
#include "quests/QuestsFixture.h"
#include "tables/Table_task_data.h"

namespace {

using Result = QuestManager::Result;

class QuestManagerRunTest : public QuestsFixture {
protected:
    void SetUp() override {
        QuestsFixture::SetUp();
        PlayerData& p = PlayerData::Instance();
        for (int id : {2, 3, 4}) p.UnlockPhoto(id, false, false);
    }
    static int IdAt(const QuestManager& q, int i) { return q.Quests()[static_cast<std::size_t>(i)]["id"].get<int>(); }
};

TEST_F(QuestManagerRunTest, AQuestIsStartedFinishedOnTheClockAndPaidOnce) {
    QuestManager quests;
    quests.FillQuests();
    ASSERT_GE(quests.QuestCount(), 1);
    EXPECT_TRUE(quests.HasQuestAwaitingPlayer());
    const int id = IdAt(quests, 0);
    const Table_task_data::Data row = Table_task_data::Rows().At(id);

    const std::vector<Zorbit> offered = quests.GetZorbitList(0);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.size(), PlayerData::Instance().GetUnlockedPhotoIds().size());
    // Recommended kinds come first.
    bool seenOther = false;
    for (const Zorbit& z : offered) {
        if (!z.Recommended) {
            seenOther = true;
        } else {
            EXPECT_FALSE(seenOther);
        }
    }

    EXPECT_EQ(quests.Receive(0), Result::NotStarted);
    EXPECT_EQ(quests.StartQuest(0, {}), Result::BadZorbits);
    EXPECT_EQ(quests.StartQuest(0, {999}), Result::BadZorbits);  // not unlocked
    EXPECT_EQ(quests.StartQuest(0, {offered[0].Level}), Result::Done);
    EXPECT_EQ(quests.StartQuest(0, {offered[0].Level}), Result::AlreadyStarted);
    EXPECT_FALSE(quests.IsFinished(0));

    now = now.AddSeconds(row.duration - 1);
    EXPECT_EQ(quests.Receive(0), Result::NotFinished);
    now = now.AddSeconds(1);
    ASSERT_TRUE(quests.IsFinished(0));

    PlayerData& p = PlayerData::Instance();
    const int stones = p.BreakStone;
    const int before = quests.QuestCount();
    ScriptRandom({0.99});  // no double pay-out unless the chance is 100
    bool doubled = true;
    EXPECT_EQ(quests.Receive(0, &doubled), Result::Done);
    if (row.baseRewardType == "tupo") {
        EXPECT_EQ(p.BreakStone, stones + std::stoi(row.baseRewardAmount) * (doubled ? 2 : 1));
    }
    EXPECT_EQ(quests.QuestCount(), before);  // a new quest takes its place
    EXPECT_FALSE(quests.Quests()[static_cast<std::size_t>(before - 1)]["isStart"].get<bool>());

    // The list is stored: a new manager reads it back.
    QuestManager again;
    EXPECT_EQ(again.QuestCount(), quests.QuestCount());
}

TEST_F(QuestManagerRunTest, AKindAwayOnOneQuestCannotGoOnAnother) {
    QuestManager quests;
    quests.FillQuests();
    ASSERT_GE(quests.QuestCount(), 2);
    const int kind = quests.GetZorbitList(0).front().Level;
    ASSERT_EQ(quests.StartQuest(0, {kind}), Result::Done);
    bool marked = false;
    for (const Zorbit& z : quests.GetZorbitList(1))
        if (z.Level == kind) marked = z.InQuest;
    EXPECT_TRUE(marked);
    EXPECT_EQ(quests.StartQuest(1, {kind}), Result::BadZorbits);
}

TEST_F(QuestManagerRunTest, DoubleChanceGrowsWithRecommendedKinds) {
    QuestManager quests;
    quests.FillQuests();
    const Table_task_data::Data row = Table_task_data::Rows().At(IdAt(quests, 0));
    const std::vector<Zorbit> offered = quests.GetZorbitList(0);
    ASSERT_TRUE(offered.front().Recommended);
    EXPECT_EQ(quests.DoubleRate(0, {}), row.baseDoubleRate);
    EXPECT_EQ(quests.DoubleRate(0, {offered.front().Level}), std::min(100, row.baseDoubleRate + row.matchDoubleRate));
}

TEST_F(QuestManagerRunTest, TheDailyRefreshRedrawsOnlyQuestsNotStarted) {
    QuestManager quests;
    EXPECT_TRUE(quests.DailyRefresh());
    ASSERT_GE(quests.QuestCount(), 2);
    const int kind = quests.GetZorbitList(0).front().Level;
    ASSERT_EQ(quests.StartQuest(0, {kind}), Result::Done);
    const std::string started = quests.Quests()[0]["startTime"].get<std::string>();
    now = now.AddHours(10);  // 20:00, the same day
    EXPECT_FALSE(quests.DailyRefresh());
    now = now.AddHours(4.5);  // past midnight
    EXPECT_TRUE(quests.DailyRefresh());
    int running = 0;
    for (const auto& q : quests.Quests())
        if (q.value("isStart", false)) {
            ++running;
            EXPECT_EQ(q["startTime"].get<std::string>(), started);
        }
    EXPECT_EQ(running, 1);
}

TEST_F(QuestManagerRunTest, DamagedStoredQuestsAreDroppedAndRedrawn) {
    SaveDataManager::SaveString("QuestSaveData", R"([{"id":999},"x",{"id":1,"isStart":false,"poolType":1}])");
    QuestManager quests;
    quests.FillQuests();
    for (const auto& q : quests.Quests()) EXPECT_TRUE(Table_task_data::Rows().Contains(q["id"].get<int>()));
    EXPECT_EQ(quests.Receive(7), Result::NoSuchQuest);
}

}  // namespace
