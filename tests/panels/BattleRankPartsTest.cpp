// The leaderboard's parts on their own: the countdown text, the free-start timer, the score
// reward rows, the stored reward record, the settlement of a reply, the tiers, the rows and
// the bubbles beside them. Replies are raised on the event bus as the request would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "core/BigInteger.h"
#include "core/CommonMethod.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/battle/rank/EndlessRankPanel.h"
#include "panels/battle/rank/RankItem.h"
#include "panels/battle/rank/ReceiveRecordData.h"
#include "panels/battle/rank/ScoreDialog.h"
#include "tables/Table_global_rank_reward.h"
#include "tables/Table_score_reward.h"
#include "ui/UIManager.h"
#include "ui/dialogs/DialogQueue.h"
#include "ui/dialogs/RewardDialog.h"
#include "ui/lists/InfiniteScrollView.h"
#include "ui/widgets/TextWidgets.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// The trailing slash is part of the constant, so a test appends a child path such as "bg/tier0"
// directly.
constexpr const char* kBoard = "Dialog/UIRoot/HintBoxUI/EndlessRankPanel/";
// In Unix seconds. Adding nine weeks to the first week's start gives 1709481600, which is midnight
// of Monday 2024-03-04 in UTC+8. Callers that need milliseconds multiply it by 1000.
constexpr std::int64_t kSeasonBegin = 1704038400 + 9 * 7 * 86400;  // season 10

// The label skips a unit that is zero and takes a lower one: 24 hours 20 minutes is one day, no
// hours and 20 minutes, so it reads 1天20分. Under an hour the minutes stay even at zero, as 42
// seconds gives 0分42秒.
TEST(RankCountDown, TheTextShowsTwoUnitsAsTheSeasonsRemainderGoes) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // The hours argument may exceed a day: 3 * 24 + 5 is 77 hours, which the label must split into
    // 3 days and 5 hours.
    for (const Case& c : {Case{TimeSpan(3 * 24 + 5, 0, 0), "剩余时间：3天5时"}, Case{TimeSpan(24, 20, 0), "剩余时间：1天20分"},
                          Case{TimeSpan(2, 0, 9), "剩余时间：2时9秒"}, Case{TimeSpan(5, 7, 7), "剩余时间：5时7秒"},
                          Case{TimeSpan(0, 5, 3), "剩余时间：5分3秒"}, Case{TimeSpan(0, 0, 42), "剩余时间：0分42秒"}})
        EXPECT_EQ(EndlessRankPanel::CountDownLabel(c.left), c.text);
}

// The result depends on the time of day alone, so the last evening of a year and a leap day count
// like other dates.
TEST(RankFreeStart, TheTimerRunsToTheNextLocalMidnight) {
    EXPECT_EQ(EndlessRankPanel::SecondsToMidnight(DateTime(2024, 3, 5, 23, 59, 30)), 30);
    EXPECT_EQ(EndlessRankPanel::SecondsToMidnight(DateTime(2023, 12, 31, 23, 0, 0)), 3600);
    EXPECT_EQ(EndlessRankPanel::SecondsToMidnight(DateTime(2024, 2, 29, 12, 0, 0)), 12 * 3600);
    // At midnight itself the answer is a whole day and not zero, so a timer started at that moment
    // lasts until the following midnight.
    EXPECT_EQ(EndlessRankPanel::SecondsToMidnight(DateTime(2024, 3, 5, 0, 0, 0)), 86400);
}

// The expected pairs fit a cycle of 48 ids over 47 rows: the remainder by 48 is the key, and
// remainder 0 is served by row 1. So 47 gives 47, 48 gives 1, 49 gives 1 again and 50 gives 2.
TEST(RankScoreRewards, MatchIdsCycleThroughTheRowsWithRowOneServingTheExtraOne) {
    // The pairs below hold for a table of 47 rows, so another size stops the test here instead of
    // failing at each pair.
    ASSERT_EQ(Table_score_reward::Rows().Count(), 47u);
    for (const auto& [match, key] : {std::pair{1, 1}, std::pair{47, 47}, std::pair{48, 1}, std::pair{49, 1}, std::pair{50, 2},
                                     std::pair{0, 1}})
        EXPECT_EQ(EndlessRankPanel::GetScoreRewardKey(match), key) << match;
}

// ------------------------------------------------------------------ the stored record

class ReceiveRecordTest : public BattleScreenFixture {};

// Follows one record through its life: made on the first Get, shared from memory, reloaded from
// the save after Forget, then replaced when a new season starts.
TEST_F(ReceiveRecordTest, AFirstVisitMakesTheSeasonsRecordWithNoRewardTakenAndKeepsItForTheRun) {
    const DateTime start = CommonMethod::FromUnixMs(kSeasonBegin * 1000), end = start.AddDays(7);
    auto record = ReceiveRecordData::Get(start, end, 10);
    EXPECT_EQ(record->StartTime, start);
    // The minimum date stands for a record whose rank reward was not yet taken, which is why the
    // reward for this start is pending below.
    EXPECT_EQ(record->LastReward, DateTime::MinValue());
    EXPECT_EQ(record->ReceiveRecordBitData, 0);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::receive_version, 0), 1);
    // The dates and match id are used when a record has to be made. With one already in memory
    // they are ignored, and the same object comes back.
    EXPECT_EQ(ReceiveRecordData::Get(end, end, 11), record);
    EXPECT_TRUE(record->IsRankRewardPending(start));

    // Received marks are bits counted from tier 0, so marking tier 1 leaves tier 0 unmarked after
    // the reload.
    record->SetReceived(1);
    // Drops the copy in memory, so the next Get has to read the save. This proves that SetReceived
    // wrote the mark there and did not just change the object.
    ReceiveRecordData::Forget();
    auto loaded = ReceiveRecordData::Get(end, end, 11);
    EXPECT_EQ(loaded->StartTime, start);
    EXPECT_TRUE(loaded->IsReceived(1));
    EXPECT_FALSE(loaded->IsReceived(0));

    EXPECT_TRUE(ReceiveRecordData::IsNewSeason(end));
    // The old record's start becomes the new one's LastReward. That is how the reward of the ended
    // season stops being pending, while the received bits begin again at zero.
    loaded->StartNewSeason(end, end.AddDays(7), 11);
    auto next = ReceiveRecordData::Get(end, end, 11);
    // The pointer to the old record is still held here, so its address can't be reused and the
    // comparison really tells two objects apart.
    EXPECT_NE(next, loaded);
    EXPECT_EQ(next->LastReward, start);
    EXPECT_FALSE(next->IsReceived(1));
    EXPECT_FALSE(next->IsRankRewardPending(start));
}

// The missing version key triggers the clearing, and writing the key during the first Get keeps
// later loads from clearing again.
TEST_F(ReceiveRecordTest, ASaveFromBeforeTheVersionKeyHasItsTiersClearedOnce) {
    const DateTime start(2024, 3, 4, 0, 0, 0, 0, DateTimeKind::Local);
    // Bit data 5 is binary 101, so tiers 0 and 2 are marked as received in this save. No
    // receive_version is stored with it.
    SaveDataManager::SaveString(SaveKeys::ReceiveData,
                                "{\"StartTime\":\"2024-03-04T00:00:00.0000000+08:00\",\"EndTime\":\"2024-03-11T00:00:00.0000000+08:00\","
                                "\"ReceiveRecordBitData\":5,\"LastReward\":\"0001-01-01T00:00:00.0000000\",\"GroupMatchID\":10}");
    auto record = ReceiveRecordData::Get(start, start, 10);
    EXPECT_EQ(record->ReceiveRecordBitData, 0);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::receive_version, 0), 1);
    // Tier 2 is marked again after the clearing. If the version had not been kept, the reload
    // below would wipe this mark too.
    record->SetReceived(2);
    ReceiveRecordData::Forget();
    EXPECT_TRUE(ReceiveRecordData::Get(start, start, 10)->IsReceived(2));
}

TEST_F(ReceiveRecordTest, AnUnreadableRecordIsReportedAndReplacedByOneOfTheCurrentSeason) {
    const DateTime start(2024, 3, 4, 0, 0, 0, 0, DateTimeKind::Local);
    // With the version already current, the clearing of old saves plays no part, and a fresh
    // record can only come from the failed read.
    SaveDataManager::SaveInt(SaveKeys::receive_version, 1);
    // Three ways to fail: text that is not JSON, valid JSON that is an array instead of an object,
    // and an object whose date does not parse.
    for (const char* stored : {"{not json", "[1,2]", "{\"StartTime\":\"yesterday\"}"}) {
        // Without this, the second and third rounds would get the record cached by the round
        // before and never read the stored text.
        ReceiveRecordData::Forget();
        SaveDataManager::SaveString(SaveKeys::ReceiveData, stored);
        // The count of one error below has to belong to this round alone.
        logs().Clear();
        auto record = ReceiveRecordData::Get(start, start.AddDays(7), 10);
        EXPECT_EQ(record->StartTime, start) << stored;
        EXPECT_EQ(logs().Count(engine::LogLevel::Error, "ReceiveData"), 1u) << stored;
        // The replacement must also be in the save. Otherwise each launch would meet the same
        // broken text and report it again.
        EXPECT_EQ(ReceiveRecordData::FromJson(SaveDataManager::LoadString(SaveKeys::ReceiveData, ""))->StartTime, start);
    }
}

// ------------------------------------------------------------------ the board with injected replies

class BoardTest : public BattleScreenFixture {
protected:
    // The player id and the clock are set before StartGame, and the board is opened on the first
    // day of season 10. Each test then feeds the open board by Deliver.
    void SetUp() override {
        BattleScreenFixture::SetUp();
        SaveDataManager::SaveString("onlyPlayerUUID", kMe);
        now = DateTime(2024, 3, 4, 10, 0, 0, 0, DateTimeKind::Local);
        StartGame();
        UIManager::Instance().OpenUI("EndlessRankPanel", nullptr, {});
        StepFrame(2);
        board = EndlessRankPanel::Instance.Get();
        ASSERT_TRUE(board);
    }
    // Builds a reply whose first row is the player and whose places follow the order of the
    // scores. The scores are not sorted here, so a caller passes them from highest to lowest.
    static RankEndlessGroupRankingList Reply(int groupMatch, std::vector<int> scores, bool starting = true) {
        RankEndlessGroupRankingList reply;
        reply.IsStarting = starting;
        reply.GroupMatchID = groupMatch;
        // Match 10 begins at kSeasonBegin and each higher id a week later, so Reply(11, ...)
        // describes the season that starts as match 10 ends.
        reply.BeginTime = kSeasonBegin + (groupMatch - 10) * 7 * 86400;
        reply.EndTime = reply.BeginTime + 7 * 86400;
        for (std::size_t i = 0; i < scores.size(); ++i) {
            RankEndlessGroupRankingList::RankingInfo row;
            row.CharId = i == 0 ? kMe : "other" + std::to_string(i);
            row.Name = "玩家" + std::to_string(i);
            row.PlayerPhoto = std::to_string(i + 1);
            row.Ranking = static_cast<int>(i) + 1;
            row.Score = scores[i];
            // The whole score is recorded on day 0. Tests about daily scores replace this list.
            row.ScoreRecordList = {{0, scores[i]}};
            reply.RankingList.push_back(row);
        }
        return reply;
    }
    // Raises the event that carries a finished request's reply, so no network is involved, then
    // steps a frame to let the board take it in.
    void Deliver(const RankEndlessGroupRankingList& reply) {
        EventManager::Instance().Dispatch(EventType::EndlessRequeseCallback, reply);
        StepFrame();
    }
    engine::Button* TierButton(int tier) {
        return At(std::string(kBoard) + "bg/tier" + std::to_string(tier))->GetComponent<engine::Button>();
    }
    // Reward dialogs are direct children of the board. Destroyed or inactive ones can still be in
    // the child list and are left out, so the result holds those on screen, and it is empty when
    // the board is closed.
    std::vector<RewardDialog*> Dialogs() {
        std::vector<RewardDialog*> dialogs;
        engine::GameObject* root = Panel("EndlessRankPanel");
        for (std::size_t i = 0; root && i < root->childCount(); ++i)
            if (engine::GameObject* child = root->GetChild(i); !child->IsDestroyed() && child->activeSelf())
                if (auto* dialog = child->GetComponent<RewardDialog>()) dialogs.push_back(dialog);
        return dialogs;
    }
    static Table_score_reward::Data Row(int match) { return Table_score_reward::Rows().Get(EndlessRankPanel::GetScoreRewardKey(match)); }
    // The table keeps thresholds as text. Any tier other than 0 or 1 reads the third one.
    static int Need(const Table_score_reward::Data& row, int tier) {
        return std::stoi(tier == 0 ? row.needScore1 : tier == 1 ? row.needScore2 : row.needScore3);
    }

    // Saved as the player's id in SetUp and given to row 0 in Reply. The two must match for the
    // board to recognise its own row.
    static constexpr const char* kMe = "0123456789abcdef0123456789abcdef";
    EndlessRankPanel* board = nullptr;
};

TEST_F(BoardTest, ATierOpensAtExactlyItsThreshold) {
    const auto row = Row(10);
    // With a single member the group's total is that member's score, so this total lies one point
    // below the second threshold.
    Deliver(Reply(10, {Need(row, 1) - 1}));
    EXPECT_TRUE(TierButton(0)->interactable());
    EXPECT_FALSE(TierButton(1)->interactable());
    EXPECT_EQ(TextAt(std::string(kBoard) + "bg/progress1/shadow"), row.needScore2);
    // The board is closed and opened afresh, so the exact threshold is judged on a new board and
    // not on one that already handled a reply.
    UIManager::Instance().CloseUI("EndlessRankPanel", true);
    StepFrame();
    UIManager::Instance().OpenUI("EndlessRankPanel", nullptr, {});
    StepFrame(2);
    Deliver(Reply(10, {Need(row, 1)}));
    EXPECT_TRUE(TierButton(1)->interactable());
}

TEST_F(BoardTest, AnAvatarTierShowsTheAvatarAndClaimsWithTheAvatarsOwnTip) {
    const auto row = Row(10);
    // The checks below are about an avatar reward, so the test stops if the table no longer gives
    // one at this tier.
    ASSERT_EQ(row.rewardType3, "tx");
    Deliver(Reply(10, {Need(row, 2)}));
    const std::string tier = std::string(kBoard) + "bg/tier2/";
    EXPECT_TRUE(Active(tier + "Picture"));
    EXPECT_FALSE(Active(std::string(kBoard) + "bg/tier0/Picture"));
    EXPECT_EQ(At(tier + "ShadowedText")->GetComponent<ShadowedText>()->Text(), "");
    ASSERT_TRUE(TierButton(2)->interactable());
    const int avatar = std::stoi(row.rewardNum3);
    // Checked as locked first, so that the unlocked state after the tap can be credited to the
    // claim.
    EXPECT_FALSE(PlayerData::Instance().IsPhotoUnlocked(avatar));
    Tap(std::string(kBoard) + "bg/tier2");
    EXPECT_TRUE(PlayerData::Instance().IsPhotoUnlocked(avatar));
    const auto tips = TipsShown();
    EXPECT_EQ(std::count(tips.begin(), tips.end(), std::string(PlayerData::kNewPhotoTip)), 1);
    EXPECT_TRUE(Active(tier + "receivedMark"));
}

TEST_F(BoardTest, AnEndedSeasonShowsItsFinalTotalAndEveryStartAsksToWait) {
    // The two rows add up to 30. The 4321 expected below can therefore come only from
    // LastTotalScore, which an ended season shows in place of the sum.
    RankEndlessGroupRankingList reply = Reply(10, {10, 20}, false);
    reply.LastTotalScore = 4321;
    Deliver(reply);
    EXPECT_EQ(TextAt(std::string(kBoard) + "bg/scoreRow/totalScoreText"), "4321");
    ASSERT_TRUE(Panel("HintBox"));
    EXPECT_EQ(TextAt("Dialog/UIRoot/HintBoxUI/HintBox/bg/titleText"), "请等待下一赛季开始");
    EXPECT_EQ(TextAt("Dialog/UIRoot/HintBoxUI/HintBox/bg/tipsText"), "赛季结束");
    Tap("Dialog/UIRoot/HintBoxUI/HintBox/bg/okBtn");
    EXPECT_FALSE(Panel("HintBox"));
    // The first hint came with the reply. This tap must bring it back and leave the board open, so
    // no run starts between seasons.
    Tap(std::string(kBoard) + "bg/StartButton");
    EXPECT_TRUE(Panel("HintBox"));
    EXPECT_TRUE(Panel("EndlessRankPanel"));
}

TEST_F(BoardTest, ANewSeasonPaysOnlyTheTiersNotYetTakenAndNeedsNoServerWithoutRanks) {
    const auto ended = Row(10);
    Deliver(Reply(10, {Need(ended, 0)}));
    Tap(std::string(kBoard) + "bg/tier0");  // taken during the season
    RankEndlessGroupRankingList next = Reply(11, {0});
    // The ended season's total reaches tiers 0 and 1. Tier 0 was claimed by the tap above, so
    // exactly one reward is left to pay. The reply sets no reward places, so no rank reward is
    // due.
    next.LastTotalScore = Need(ended, 1);
    const int mopUp = PlayerData::Instance().MopUpCard;
    ASSERT_EQ(ended.rewardType2, "MopUpCrad");
    Deliver(next);
    const auto dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Title->Text(), "总分奖励");
    ASSERT_EQ(dialogs[0]->DialogData.rewards.size(), 1u);
    EXPECT_EQ(dialogs[0]->DialogData.rewards[0].GetRewardType(), RewardType::QB_TICKET_TYPE);
    EXPECT_EQ(PlayerData::Instance().MopUpCard - mopUp, std::stoi(ended.rewardNum2));
    // After the payment the record belongs to match 11 with no tier taken, so the old season can't
    // be settled a second time.
    EXPECT_EQ(ReceiveRecordData::current->ReceiveRecordBitData, 0);
    EXPECT_EQ(ReceiveRecordData::current->GroupMatchID, 11);
}

TEST_F(BoardTest, ANewSeasonWithNoTotalShowsNoDialogButReplacesTheRecord) {
    Deliver(Reply(10, {0}));
    // Kept as a value, because the next reply replaces the record that current points to.
    const DateTime firstStart = ReceiveRecordData::current->StartTime;
    Deliver(Reply(11, {0}));
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(ReceiveRecordData::current->LastReward, firstStart);
}

TEST_F(BoardTest, TheRankRewardRowsComeFromTheTablesAndAPlaceWithoutARowGivesNone) {
    RankEndlessGroupRankingList reply = Reply(10, {1});
    reply.RewardRanking = 5;
    reply.GroupRewardRanking = 31;
    // GetRankRewardList reads the shared GroupData, so setting it directly is enough and no
    // settlement starts.
    EndlessRankPanel::GroupData = std::make_shared<RankEndlessGroupRankingList>(reply);
    const auto global = board->GetRankRewardList(EndlessRankPanel::RankType::GLOBAL_TYPE);
    ASSERT_TRUE(global);
    const auto* row = Table_global_rank_reward::FindByPlace(5);
    ASSERT_TRUE(row);
    // Place 5 is found through a row that begins at 4: rows cover ranges of places, not single
    // ones.
    EXPECT_EQ(row->rankMin, 4);
    ASSERT_EQ(global->size(), 4u);
    EXPECT_EQ((*global)[0].GetCount(), std::stoll(row->count1));
    // Place 31 lies in no row of the group table. The answer is then a null list, which a caller
    // has to test before using it.
    EXPECT_FALSE(board->GetRankRewardList(EndlessRankPanel::RankType::GROUP_TYPE));
}

// ------------------------------------------------------------------ rows and bubbles

TEST_F(BoardTest, RowsShowTheirRanksGiftsAvatarsAndTodaysScore) {
    RankEndlessGroupRankingList reply = Reply(10, {900, 800, 700, 600, 500, 400, 300});
    // Today is day 1, so the daily score of the first row is the record {1, 250}, not the latest
    // one, {2, 550}.
    reply.CurrentDay = 1;
    reply.RankingList[0].ScoreRecordList = {{0, 100}, {1, 250}, {2, 550}};
    // A photo that is not a number must be logged as an error while the row still loads.
    reply.RankingList[1].PlayerPhoto = "头像";
    Deliver(reply);
    std::vector<RankItem*> rows;
    for (const auto& item : board->InfiniteScrollView->items) rows.push_back(static_cast<RankItem*>(item.Get()));
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0]->TotalScoreText->text(), "900");
    EXPECT_EQ(rows[0]->DailyScoreText->text(), "250");
    EXPECT_EQ(rows[1]->DailyScoreText->text(), "0");  // no record on day 1
    EXPECT_TRUE(logs().Contains("错误头像头像"));
    EXPECT_EQ(rows[0]->GiftPath(1), "image/RankGift/礼盒1");
    EXPECT_EQ(rows[0]->GiftPath(3), "image/RankGift/礼盒3");
    EXPECT_TRUE(rows[0]->RankImage->sprite());
    EXPECT_FALSE(rows[6]->RankImage->sprite());  // rank 7: no gift picture
    EXPECT_TRUE(rows[0]->Effect->activeSelf());
    for (std::size_t i = 1; i < 7; ++i) EXPECT_FALSE(rows[i]->Effect->activeSelf()) << i;

    // A row loaded with a global entry never marks itself.
    RankEndlessRankingList::RankingInfo global{kMe, "我", "1", 2, 1234};
    // The entry carries the player's own id and still gets no mark. The row also drops the group
    // data it held before.
    rows[0]->Load(std::make_shared<GlobalRankingRow>(global), 0);
    EXPECT_FALSE(rows[0]->Effect->activeSelf());
    EXPECT_EQ(rows[0]->PassLevelText->text(), "1234");
    EXPECT_FALSE(rows[0]->groupInfo);
}

TEST_F(BoardTest, ARowOpensItsBubbleUpwardBelowMinus450AndOneBubbleAtATime) {
    Deliver(Reply(10, {900, 800}));
    RankItem* row = static_cast<RankItem*>(board->InfiniteScrollView->items[0].Get());
    // The limit is strict: at -451 the bubble opens upward, at exactly -450 still downward.
    for (const auto& [y, upward] : {std::pair{-451.0f, true}, std::pair{-450.0f, false}}) {
        row->transform().SetLocalPosition({row->transform().localPosition().x, y});
        Tap(*row->RankButton->gameObject());
        MessageDialog* bubble = MessageDialog::Instance.Get();
        ASSERT_TRUE(bubble) << y;
        EXPECT_EQ(bubble->LayoutContent->rectTransform()->pivot(), upward ? MessageDialog::kUpPivot : MessageDialog::kDownPivot) << y;
        const engine::GameObject* anchor = (upward ? row->PositionUpward : row->PositionDownward).Get();
        // The anchor is a child of the row and the bubble is placed relative to the board, so the
        // anchor's world position is converted to the board's space before comparing.
        const engine::Vec2 expected = board->transform().InverseTransformPoint(anchor->transform().position());
        EXPECT_NEAR(bubble->rectTransform()->anchoredPosition().x, expected.x, 0.01f);
        EXPECT_NEAR(bubble->rectTransform()->anchoredPosition().y, expected.y, 0.01f);
    }
    StepFrame();
    // The score bubble takes the rank bubble's place; dragging the list removes it.
    Tap(*row->TotalScoreButton->gameObject());
    StepFrame();
    EXPECT_FALSE(MessageDialog::Instance.Get());
    ASSERT_TRUE(ScoreDialog::Instance.Get());
    engine::GameObject* lines = ScoreDialog::Instance->ItemContent.Get();
    // Reply records day 0 alone, hence a single line, and it is labelled day 1 because the text
    // counts from one.
    ASSERT_EQ(lines->childCount(), 1u);
    EXPECT_EQ(lines->GetChild(0)->Find("day")->GetComponent<engine::Text>()->text(), "第1天");
    EXPECT_EQ(lines->GetChild(0)->Find("score")->GetComponent<engine::Text>()->text(), "900");
    board->OnListBeginDrag();
    StepFrame();
    EXPECT_FALSE(ScoreDialog::Instance.Get());
}

TEST_F(BoardTest, TheGlobalButtonRemovesTheBubbleAndOpensTheGlobalRanking) {
    Deliver(Reply(10, {900}));
    RankItem* row = static_cast<RankItem*>(board->InfiniteScrollView->items[0].Get());
    Tap(*row->RankButton->gameObject());
    ASSERT_TRUE(MessageDialog::Instance.Get());
    // The rank bubble is open at this moment, so the button has to clear it as well as open the
    // ranking.
    Tap(std::string(kBoard) + "bg/GlobalRankButton");
    StepFrame();
    EXPECT_FALSE(MessageDialog::Instance.Get());
    EXPECT_TRUE(Panel("GlobalRankDialog"));
}

TEST_F(BoardTest, ScoreLinesRunFromDayZeroToTheLastRecordWithZeroForMissingDays) {
    Deliver(Reply(10, {900}));
    RankItem* row = static_cast<RankItem*>(board->InfiniteScrollView->items[0].Get());
    // Day 1 has no record. The lines still run over days 0, 1 and 2, and the gap shows as 0 rather
    // than shifting the last score up.
    board->ShowScore({{0, 5}, {2, 7}}, *row);
    StepFrame();
    engine::GameObject* lines = ScoreDialog::Instance->ItemContent.Get();
    ASSERT_EQ(lines->childCount(), 3u);
    const char* expected[] = {"5", "0", "7"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines->GetChild(i)->Find("day")->GetComponent<engine::Text>()->text(), "第" + std::to_string(i + 1) + "天");
        EXPECT_EQ(lines->GetChild(i)->Find("score")->GetComponent<engine::Text>()->text(), expected[i]);
    }
}

}  // namespace
