// The ranked endless leaderboard against the local game server: the group's rows and the own
// row, the score tiers and their claim, the season settlement with its dialogs, a claim the
// server refuses, a ranked run started from the board and its score reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <map>
#include <memory>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "battle/BattleManager.h"
#include "battle/CombineManager.h"
#include "battle/MonsterAttrComponent.h"
#include "battle/TowerActor.h"
#include "battle/TowerBuffComponent.h"
#include "core/BigInteger.h"
#include "core/CommonMethod.h"
#include "data/BattleFormular.h"
#include "data/BoardGrid.h"
#include "data/LevelRankEndlessData.h"
#include "data/PlayerData.h"
#include "data/TowerRankEndlessData.h"
#include "data/SaveDataManager.h"
#include "data/SaveOnDisk.h"
#include "data/TechniqueData.h"
#include "data/TimeDataCom.h"
#include "engine/net/Http.h"
#include "engine/net/HttpTransport.h"
#include "engine/object/RectTransform.h"
#include "engine/assets/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Texture.h"
#include "support/LayoutCheck.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "panels/battle/rank/EndlessRankPanel.h"
#include "panels/battle/rank/RankItem.h"
#include "panels/battle/rank/ScoreDialog.h"
#include "ui/dialogs/DialogQueue.h"
#include "server/GameServer.h"
#include "skills/Card.h"
#include "tables/Table_endless_skill.h"
#include "server/ScoreReport.h"
#include "server/ServerProtocol.h"
#include "support/LocalServer.h"
#include "tables/Table_global_rank_reward.h"
#include "tables/Table_group_rank_reward.h"
#include "tables/Table_score_reward.h"
#include "ui/UIManager.h"
#include "ui/dialogs/RewardDialog.h"
#include "ui/lists/InfiniteScrollView.h"
#include "ui/widgets/TextWidgets.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

constexpr const char* kBoard = "Dialog/UIRoot/HintBoxUI/EndlessRankPanel/";
// Monday 2024-03-04 10:00 in UTC+8: day 0 of season 10 under the server's default calendar.
constexpr std::int64_t kSeason10Begin = 1704038400 + 9 * 7 * 86400;
// In milliseconds, as the server's and the game's clocks take it: ten hours after the season's
// start.
constexpr std::int64_t kT0 = (kSeason10Begin + 10 * 3600) * 1000;
// Widened to 64 bits by kSeason10Begin's neighbours in use: MoveDays stores it in an int64, and a
// week of it, 604800000, is passed on without narrowing.
constexpr std::int64_t kDayMs = 86400 * 1000;

// The real transport, counting the paths asked for and refusing the ones a test names.
class CountingTransport final : public engine::IHttpTransport {
public:
    // Held by both the test and the transport. The transport belongs to the HTTP system after
    // SetTransport, so the test keeps this part to steer it and to read its counts.
    struct Shared {
        // Guards the fields below, which the test changes while a request may be running in Get.
        std::mutex mutex;
        std::vector<std::string> paths;
        // Empty means that nothing is refused. Otherwise a request whose path starts with this
        // text fails without reaching the server.
        std::string refusePrefix;
        // Requests of this prefix wait until `held` is cleared, so a test decides when the
        // reply may arrive instead of racing the server.
        std::string holdPrefix;
        // A request looks at this flag while it waits, so clearing it has to be followed by a
        // notify on the condition variable.
        bool held = false;
        std::condition_variable released;
    };
    explicit CountingTransport(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)), m_real(engine::MakeHttpLibTransport()) {}
    // A request passes three stages: its path is recorded, it may be refused, and it may be held.
    // The real transport sends it after that, so a refused request never reaches the server.
    engine::HttpResponse Get(const engine::HttpTransportRequest& request, engine::HttpCancelToken& cancel) override {
        std::string base, path;
        engine::SplitHttpUrl(request.url, base, path);
        {
            std::lock_guard lock(m_shared->mutex);
            // Recorded before the refusal and the hold, so Paths counts attempts and includes
            // requests that failed or still wait.
            m_shared->paths.push_back(path);
            // rfind with position 0 can match only at the beginning, which makes it a prefix test.
            // Whatever follows the prefix, such as a query, does not matter.
            if (!m_shared->refusePrefix.empty() && path.rfind(m_shared->refusePrefix, 0) == 0) {
                engine::HttpResponse refused;
                refused.error = engine::HttpError::ConnectionFailed;
                refused.errorMessage = "refused by the test";
                return refused;
            }
        }
        {
            std::unique_lock lock(m_shared->mutex);
            // The wait gives up the mutex, so the test can still count paths or release the hold.
            // After ten seconds the request goes on even if nobody released it, so a failed test
            // does not hang.
            if (!m_shared->holdPrefix.empty() && path.rfind(m_shared->holdPrefix, 0) == 0)
                m_shared->released.wait_for(lock, std::chrono::seconds(10), [&] { return !m_shared->held; });
        }
        // Sent with no lock held, so a slow reply does not block other requests or the test's own
        // reads.
        return m_real->Get(request, cancel);
    }

private:
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<engine::IHttpTransport> m_real;
};

// Runs the game against a server inside the test process. SetUp leaves the game unstarted: each
// test first seeds scores or saves, then calls StartWithCounting, then opens the board.
class RankScreenTest : public BattleScreenFixture {
protected:
    void SetUp() override {
        BattleScreenFixture::SetUp();
        server = std::make_unique<LocalServer>();
        // The server and the game each have a clock, and both are set to kT0. The season and the
        // countdown agree only as long as they match.
        server->SetNowMs(kT0);
        engine::Settings::Set(engine::Settings::kServerUrl, server->BaseUrl());
        now = CommonMethod::FromUnixMs(kT0);
        // The player has to be known to the server before the game uses the id, which is why the
        // registered id is then saved as the game's own.
        me = Register("我", 2);
        SaveDataManager::SaveString("onlyPlayerUUID", me);
    }
    void TearDown() override {
        // Released first, so that a request still held by the test does not keep the shutdown
        // waiting for its timeout.
        ReleaseReplies();
        BattleScreenFixture::TearDown();
        // The server goes after the game's teardown, so it is still there for requests that end
        // during it.
        server.reset();
    }
    // Call it before the action that sends the request. A request already past its check is not
    // stopped.
    void HoldReplies(const std::string& prefix) {
        std::lock_guard lock(net->mutex);
        net->holdPrefix = prefix;
        net->held = true;
    }
    // Harmless when nothing is held, which lets TearDown call it after every test.
    void ReleaseReplies() {
        {
            std::lock_guard lock(net->mutex);
            net->held = false;
        }
        // Notified after the lock is gone, so a woken request can take the mutex at once. All
        // waiters are woken because several requests may be held.
        net->released.notify_all();
    }
    void StartWithCounting() {
        StartGame();
        // The transport is exchanged after the launch, so requests sent during StartGame went
        // through the former one and are missing from the counts.
        engine::HttpSystem::Get()->SetTransport(std::make_unique<CountingTransport>(net));
    }

    // Calls the server's handler directly, not over HTTP, so seeding members adds nothing to the
    // counted paths. Returns the new member's id.
    std::string Register(const std::string& name, int photo) {
        // Static, so ids stay different across all tests of one process. The first is 0x1001
        // padded to 32 hex digits, and the buffer has a 33rd byte for the terminator.
        static int serial = 0;
        char id[33];
        std::snprintf(id, sizeof id, "%032x", ++serial + 0x1000);
        const auto reply = server->Server()->Handle("/api/char/register", {{"char_id", id}, {"name", name},
                                                                           {"photo", std::to_string(photo)}});
        EXPECT_NE(reply.body.find("\"ErrCode\":0"), std::string::npos) << reply.body;
        return id;
    }
    // Encodes the score in the form the server expects from the game and hands it straight to the
    // handler. The member must have been registered before.
    void Report(const std::string& id, int score) {
        const auto reply = server->Server()->Handle(
            "/api/ranking_endless/group/update",
            {{"code", gameserver::EncodeScoreReport({id, score}, gameserver::kDefaultScoreKey, gameserver::kDefaultScoreIv)}});
        EXPECT_NE(reply.body.find("\"ErrCode\":0"), std::string::npos) << reply.body;
    }
    // A group of three this season: 400000, 200000 and the player's own 100000.
    void SeedGroup() {
        // The sum, 700000, is the group total the tier checks use, and the player, reported last
        // with the least, takes place 3.
        Report(Register("甲", 5), 400000);
        Report(Register("乙", 7), 200000);
        Report(me, 100000);
    }
    // Moves both clocks together. With one left behind, the game and the server would disagree on
    // the season.
    void MoveDays(int days) {
        server->AdvanceMs(days * kDayMs);
        now = now.AddDays(days);
    }

    // Returns false if the reply does not arrive in time, so callers assert on it. Besides the
    // data it waits for CanRequest, which shows that the request is finished and another may be
    // sent.
    bool OpenBoardAndWait() {
        UIManager::Instance().OpenUI("EndlessRankPanel", nullptr, {});
        return StepUntil([] { return EndlessRankPanel::Instance && EndlessRankPanel::GroupData && EndlessRankPanel::CanRequest; });
    }
    // The extra frames let the closing finish before a test opens the board again.
    void CloseBoard() {
        UIManager::Instance().CloseUI("EndlessRankPanel", true);
        StepFrame(2);
    }
    // The rows on show, from the top. The list can also hold inactive items, which are left out,
    // and a closed board gives an empty result instead of a crash.
    std::vector<RankItem*> Rows() {
        std::vector<RankItem*> rows;
        EndlessRankPanel* board = EndlessRankPanel::Instance.Get();
        InfiniteScrollView* list = board ? board->InfiniteScrollView.Get() : nullptr;
        if (!list) return rows;
        for (const auto& item : list->items)
            if (auto* row = dynamic_cast<RankItem*>(item.Get()); row && row->gameObject()->activeSelf()) rows.push_back(row);
        return rows;
    }
    engine::Button* TierButton(int tier) {
        return At(std::string(kBoard) + "bg/tier" + std::to_string(tier))->GetComponent<engine::Button>();
    }
    // Counts requests sent through the counting transport. The lock is needed because a request
    // may be adding its path at the same moment.
    std::size_t Paths(const std::string& prefix) {
        std::lock_guard lock(net->mutex);
        std::size_t n = 0;
        for (const auto& p : net->paths) n += p.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // The reward dialogs on screen, in order.
    std::vector<RewardDialog*> Dialogs() {
        std::vector<RewardDialog*> dialogs;
        engine::GameObject* board = Panel("EndlessRankPanel");
        for (std::size_t i = 0; board && i < board->childCount(); ++i) {
            engine::GameObject* child = board->GetChild(i);
            if (child->IsDestroyed() || !child->activeSelf()) continue;
            if (auto* dialog = child->GetComponent<RewardDialog>()) dialogs.push_back(dialog);
        }
        return dialogs;
    }

    std::unique_ptr<LocalServer> server;
    // Made with the fixture and handed to the transport in StartWithCounting, so a test may set a
    // hold or a refusal before the game runs.
    std::shared_ptr<CountingTransport::Shared> net = std::make_shared<CountingTransport::Shared>();
    // The player's server id, valid after SetUp.
    std::string me;
};

// Adds up what a set of reward rows should pay, by kind, so a test can compare one sum with the
// player's balance. A key not listed here, such as an avatar's, is passed over.
struct Totals {
    std::int64_t coin = 0, mopUp = 0, stones = 0, adCards = 0, pop1 = 0;
    void Add(const std::string& key, const std::string& amount) {
        const std::int64_t n = std::stoll(amount);
        if (key == "coin") coin += n;
        else if (key == "MopUpCrad") mopUp += n;
        else if (key == "FS") stones += n;
        else if (key == "AdCard") adCards += n;
        else if (key == "pop1") pop1 += n;
    }
};

}  // namespace

TEST_F(RankScreenTest, TheGroupListShowsEveryRowTheOwnOneMarkedAndTheSeasonsCountdown) {
    // Each score is reported on day 0 of the season, which makes the daily and total figures equal
    // here.
    SeedGroup();
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const char* names[] = {"甲", "乙", "我"};
    const char* totals[] = {"400000", "200000", "100000"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->RankText->text(), std::to_string(i + 1));
        EXPECT_EQ(rows[i]->NameText->text(), names[i]);
        EXPECT_EQ(rows[i]->TotalScoreText->text(), totals[i]);
        EXPECT_EQ(rows[i]->DailyScoreText->text(), totals[i]);  // all scored today, day 0
        // The two scores say which is which.
        const std::pair<engine::GameObject*, const char*> named[] = {
            {rows[i]->TotalScoreText->gameObject()->parent()->Find("TotalScoreLabel"), "总分"},
            {rows[i]->DailyScoreText->gameObject()->Find("DailyScoreLabel"), "今日"}};
        for (const auto& [label, says] : named) {
            ASSERT_TRUE(label && label->activeInHierarchy()) << says;
            EXPECT_EQ(label->GetComponent<engine::Text>()->text(), says);
        }
        // The player stands at index 2, so exactly that row carries the mark.
        EXPECT_EQ(rows[i]->Effect->activeSelf(), i == 2);
    }
    // The header shows the group's sum, 400000 + 200000 + 100000, not the player's own score.
    EXPECT_EQ(TextAt(std::string(kBoard) + "bg/scoreRow/totalScoreText"), "700000");
    // The season ends at midnight seven days after its start. From 10:00 on the first day 6 days
    // and 14 hours are left.
    EXPECT_EQ(TextAt(std::string(kBoard) + "bg/CountDownText"), "剩余时间：6天14时");
    // Today's free start is unused.
    EXPECT_TRUE(Active(std::string(kBoard) + "bg/StartButton"));
    EXPECT_FALSE(Active(std::string(kBoard) + "bg/AdStartButton"));
    // One opening costs one request. A second would mean that the board asks again while it waits
    // or after it was filled.
    EXPECT_EQ(Paths("/api/ranking_endless/group/ranking_list"), 1u);
}

TEST_F(RankScreenTest, AMemberWithoutAScoreIsListedLastWithoutAPlaceOrAGift) {
    // The player opens the board before any run of the season: in the group, no score yet.
    Report(Register("甲", 5), 400000);
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->RankText->text(), "1");
    EXPECT_EQ(rows[1]->NameText->text(), "我");
    // A member without a score gets a dash, although the row stands second in the list.
    EXPECT_EQ(rows[1]->RankText->text(), "-");
    EXPECT_EQ(rows[1]->RankImage->sprite(), nullptr);
    CloseBoard();

    // The next season nobody has scored yet: nobody holds first place and its gift.
    MoveDays(7);
    // The first opening left a record of season 10, so this one both settles that season and shows
    // the new group.
    ASSERT_TRUE(OpenBoardAndWait());
    // The group's total still pays its tiers; no place pays a rank reward.
    StepFrame(5);
    // Place rewards would come with other titles, so every dialog that appears has to be the score
    // tiers' own.
    for (RewardDialog* d : Dialogs()) EXPECT_EQ(d->Title->Text(), "总分奖励");
    rows = Rows();
    // The other member has not scored in the new season and is not listed, so the player stands
    // alone and still gets no first place.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->RankText->text(), "-");
    EXPECT_EQ(rows[0]->RankImage->sprite(), nullptr);
}

TEST_F(RankScreenTest, ANameIsDrawnAsTypedEvenWhenItLooksLikeColourMarkup) {
    const std::string name = "<color=#00000000>abc</color>";
    // The marked-up name gets the higher score, which puts it in row 0 where the checks look.
    Report(Register(name, 5), 400000);
    Report(me, 100000);
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    engine::Text* label = rows[0]->NameText.Get();
    ASSERT_NE(label, nullptr);
    // Drawn as typed; too long for the row, it ends in "…".
    EXPECT_EQ(label->text().rfind("<color=", 0), 0u) << label->text();
    // With rich text on, the tags would be taken as a fully transparent colour and the name would
    // vanish.
    EXPECT_FALSE(label->supportRichText()) << "the markup would hide the name";
}

TEST_F(RankScreenTest, AReachedTierIsClaimedOnceAndStaysReceivedAcrossOpenings) {
    SeedGroup();
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    const auto& row = Table_score_reward::Rows().Get(EndlessRankPanel::GetScoreRewardKey(10));
    // The table holds the thresholds as text, so they are parsed once here for the comparisons
    // with the group's 700000.
    const std::int64_t need[] = {std::stoll(row.needScore1), std::stoll(row.needScore2), std::stoll(row.needScore3)};
    for (int tier = 0; tier < 3; ++tier)
        EXPECT_EQ(TierButton(tier)->interactable(), 700000 >= need[tier]) << tier;
    ASSERT_TRUE(TierButton(0)->interactable());
    ASSERT_EQ(row.rewardType1, "coin");
    // The red dot is kept in PlayerData under a name counted from 1, while the tiers are counted
    // from 0: tier 0 belongs to scoreButton1.
    EXPECT_EQ(PlayerData::Instance().GetRedDot("scoreButton1"), 1);
    // The tier a player can claim shows its red dot; one out of reach shows none.
    for (int tier = 0; tier < 3; ++tier) {
        // The same shift is in this path: the object tier0 contains scoreButton1, whose pot is the
        // dot itself.
        const std::string dot = std::string(kBoard) + "bg/tier" + std::to_string(tier) + "/scoreButton" + std::to_string(tier + 1) + "/pot";
        EXPECT_EQ(Active(dot), 700000 >= need[tier]) << dot;
    }
    // The bar measures the total against the third threshold and stops at 1 when the total goes
    // past it.
    EXPECT_FLOAT_EQ(At(std::string(kBoard) + "bg/ProgressSlider")->GetComponent<engine::Slider>()->value(),
                    std::min(1.0f, 700000.0f / static_cast<float>(need[2])));

    const std::int64_t coins = PlayerData::Instance().Coin;
    {
        // The watch covers the tap alone, so writes from opening the board are not credited to the
        // claim.
        SaveOnDisk::WriteWatch writes;
        Tap(std::string(kBoard) + "bg/tier0");
        // The two checks belong together: the claim must reach the disk without waiting for a
        // later save, and the thread that draws the frame must not do the writing.
        EXPECT_GE(writes.Writes(), 1) << "the claim is written at once";
        EXPECT_FALSE(writes.WroteOnThisThread()) << "the frame does not wait on the disk";
    }
    // A kill now keeps the claim: the file holds the tier received and its coins.
    EXPECT_NE(SaveOnDisk::Text(SaveKeys::ReceiveData.text).find("\"ReceiveRecordBitData\":1"), std::string::npos);
    // Coins and the received bit have to be on disk together. With one missing, a restart would
    // either lose the reward or pay it twice.
    EXPECT_EQ(SaveOnDisk::Text("coin"), std::to_string(PlayerData::Instance().Coin));
    EXPECT_EQ(PlayerData::Instance().Coin - coins, std::stoll(row.rewardNum1));
    EXPECT_FALSE(TierButton(0)->interactable());
    EXPECT_TRUE(Active(std::string(kBoard) + "bg/tier0/receivedMark"));
    EXPECT_EQ(PlayerData::Instance().GetRedDot("scoreButton1"), 0);
    EXPECT_FALSE(Active(std::string(kBoard) + "bg/tier0/scoreButton1/pot"));
    const auto tips = TipsShown();
    EXPECT_NE(std::find(tips.begin(), tips.end(), "获得" + row.rewardNum1 + "金币"), tips.end());
    // The second tap on a received tier must change nothing, so the difference in coins stays at
    // one reward.
    Tap(std::string(kBoard) + "bg/tier0");
    EXPECT_EQ(PlayerData::Instance().Coin - coins, std::stoll(row.rewardNum1));
    EXPECT_NE(SaveDataManager::LoadString(SaveKeys::ReceiveData, "").find("\"ReceiveRecordBitData\":1"), std::string::npos);

    CloseBoard();
    // A new board reads the received mark from the record, not from the button's earlier state,
    // and pays nothing on opening.
    ASSERT_TRUE(OpenBoardAndWait());
    EXPECT_FALSE(TierButton(0)->interactable());
    EXPECT_TRUE(Active(std::string(kBoard) + "bg/tier0/receivedMark"));
    EXPECT_EQ(PlayerData::Instance().Coin - coins, std::stoll(row.rewardNum1));
}

// The first visit creates a record, a week passes, and the second visit finds that record out of
// date. It then pays what the old season owes from two sources: the tiers by the game's own
// record, the places after a claim on the server.
TEST_F(RankScreenTest, TheNextSeasonPaysTheUnclaimedTiersAndTheRankRewardsOnceWithTheirDialogsInOrder) {
    SeedGroup();
    StartWithCounting();
    // Needed before the week passes: the settlement starts from the record of the season that
    // ended, and this visit makes it.
    ASSERT_TRUE(OpenBoardAndWait());  // the record of season 10
    CloseBoard();
    MoveDays(7);

    // What season 10 owes: its unclaimed reached tiers, global place 3 and group place 3.
    Totals owed;
    const auto& tiers = Table_score_reward::Rows().Get(EndlessRankPanel::GetScoreRewardKey(10));
    for (const auto& [key, amount, need] : {std::tuple{tiers.rewardType1, tiers.rewardNum1, tiers.needScore1},
                                            std::tuple{tiers.rewardType2, tiers.rewardNum2, tiers.needScore2},
                                            std::tuple{tiers.rewardType3, tiers.rewardNum3, tiers.needScore3}})
        if (700000 >= std::stoll(need)) owed.Add(key, amount);
    // Nobody outside the group of three has scored, so the player's place is 3 in the whole
    // ranking as well as in the group.
    for (const auto* row : {Table_global_rank_reward::FindByPlace(3), Table_group_rank_reward::FindByPlace(3)}) {
        ASSERT_TRUE(row);
        for (const auto& pair : row->Rewards()) owed.Add(pair.item, pair.count);
    }
    PlayerData& player = PlayerData::Instance();
    // Balances are read before the opening because the rewards are paid with the settlement,
    // before any dialog is confirmed.
    const std::int64_t coins = player.Coin, mopUp = player.MopUpCard;
    const BigInteger stones = player.TechCoin;

    {
        SaveOnDisk::WriteWatch writes;
        ASSERT_TRUE(OpenBoardAndWait());
        // The board's data and the settlement arrive separately: the rank claim needs a further
        // reply, so the dialogs get a wait of their own.
        ASSERT_TRUE(StepUntil([&] { return !Dialogs().empty(); }, 10));
        EXPECT_GE(writes.Writes(), 1) << "the settlement is written at once";
        EXPECT_FALSE(writes.WroteOnThisThread()) << "the frame does not wait on the disk";
    }
    EXPECT_EQ(SaveOnDisk::Text("coin"), std::to_string(player.Coin)) << "a kill now keeps the settlement";
    // Compared at the moment the first dialog is up and untouched, which shows that confirming a
    // dialog is not what pays.
    EXPECT_EQ(player.Coin - coins, owed.coin);
    EXPECT_EQ(player.MopUpCard - mopUp, owed.mopUp);
    EXPECT_EQ(player.TechCoin - stones, BigInteger(owed.stones));
    // Both rank rewards, global and group, are settled by one claim.
    EXPECT_EQ(Paths("/api/ranking_endless/reward/update"), 1u);

    // The order is fixed: score total, whole server, group. One dialog stands at a time, and
    // confirming it makes way for the next.
    for (const char* title : {"总分奖励", "全服奖励", "小组奖励"}) {
        // Each dialog follows the confirmed one's tips.
        ASSERT_TRUE(StepUntil([&] { return !Dialogs().empty(); })) << title;
        const auto dialogs = Dialogs();
        ASSERT_EQ(dialogs.size(), 1u) << title;
        EXPECT_EQ(dialogs[0]->Title->Text(), title);
        Tap(*dialogs[0]->ConfirmButton->gameObject());
        StepFrame();
    }
    // Time for a fourth dialog to appear, if one were wrongly queued.
    StepSeconds(3);
    EXPECT_TRUE(Dialogs().empty());
    // The new season starts with no tier received.
    EXPECT_NE(SaveDataManager::LoadString(SaveKeys::ReceiveData, "").find("\"ReceiveRecordBitData\":0"), std::string::npos);

    CloseBoard();
    // A further visit in the same season finds a current record, so it shows no dialog, pays
    // nothing and sends no claim.
    ASSERT_TRUE(OpenBoardAndWait());
    StepSeconds(1);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(player.Coin - coins, owed.coin);
    EXPECT_EQ(Paths("/api/ranking_endless/reward/update"), 1u);
}

// The tiers are settled without the server's consent, the rank rewards only with it. A failed
// claim must therefore split the settlement in two and neither lose nor repeat either half.
TEST_F(RankScreenTest, ARefusedClaimPaysTheScoreTiersAndLeavesTheRankRewardsForTheNextVisit) {
    SeedGroup();
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    CloseBoard();
    MoveDays(7);
    {
        std::lock_guard lock(net->mutex);
        // Set after the first visit and before the second, so the failure hits just the claim
        // while the ranking list still loads.
        net->refusePrefix = "/api/ranking_endless/reward/update";
    }
    const auto& tiers = Table_score_reward::Rows().Get(EndlessRankPanel::GetScoreRewardKey(10));
    // The checks below count in coins, so they need the first tier to pay coins.
    ASSERT_EQ(tiers.rewardType1, "coin");
    const std::int64_t tierCoins = std::stoll(tiers.rewardNum1);
    PlayerData& player = PlayerData::Instance();
    const std::int64_t coins = player.Coin;

    ASSERT_TRUE(OpenBoardAndWait());
    // The failure tip marks the end of the claim. Looking at the balance earlier could pass simply
    // because the request was still running.
    ASSERT_TRUE(StepUntil([&] {
        const auto tips = TipsShown();
        return std::find(tips.begin(), tips.end(), "领取失败") != tips.end();
    }, 10));
    StepFrame(2);
    // Only the tier's coins have come in. Any more would mean that rank rewards were paid without
    // a confirmed claim.
    EXPECT_EQ(player.Coin - coins, tierCoins);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0]->Title->Text(), "总分奖励");
    Tap(*Dialogs()[0]->ConfirmButton->gameObject());
    StepFrame();
    EXPECT_TRUE(Dialogs().empty());

    // The server still owes the rank rewards; the next visit settles them, not the tiers.
    {
        std::lock_guard lock(net->mutex);
        // An empty prefix switches the refusal off, so the next claim reaches the server.
        net->refusePrefix.clear();
    }
    CloseBoard();
    ASSERT_TRUE(OpenBoardAndWait());
    ASSERT_TRUE(StepUntil([&] { return !Dialogs().empty(); }, 10));
    Totals ranks;
    for (const auto* row : {Table_global_rank_reward::FindByPlace(3), Table_group_rank_reward::FindByPlace(3)})
        for (const auto& pair : row->Rewards()) ranks.Add(pair.item, pair.count);
    // The tier coins appear once in this sum although the board was opened twice after the season
    // ended.
    EXPECT_EQ(player.Coin - coins, tierCoins + ranks.coin);
    // The first dialog is now the global one: the score dialog was shown on the visit before and
    // is not repeated.
    EXPECT_EQ(Dialogs()[0]->Title->Text(), "全服奖励");
}

TEST_F(RankScreenTest, ABoardReopenedBeforeTheReplyMakesNoSecondRequestAndIsFilledByTheFirst) {
    SeedGroup();
    StartWithCounting();
    // Held before the opening, so the reply can't arrive until both openings are done, however
    // fast the server is.
    HoldReplies("/api/ranking_endless/group/ranking_list");
    UIManager::Instance().OpenUI("EndlessRankPanel", nullptr, {});
    // One frame for the first board to send its request. It is then closed with the reply still
    // outstanding.
    StepFrame();
    CloseBoard();
    UIManager::Instance().OpenUI("EndlessRankPanel", nullptr, {});
    StepFrame();
    ReleaseReplies();
    // The second board has sent nothing itself, so its three rows prove that the reply goes to
    // whichever board is open when it comes.
    ASSERT_TRUE(StepUntil([&] { return Rows().size() == 3u; }));
    EXPECT_EQ(Paths("/api/ranking_endless/group/ranking_list"), 1u);
}

// Walks the whole loop: start from the board, the run, its end, the report to the server and the
// return to the board.
TEST_F(RankScreenTest, AFreeStartRunsTheRankedTrialWhoseResultReportsTheScore) {
    Report(Register("甲", 5), 400000);
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    Tap(std::string(kBoard) + "bg/StartButton");
    EXPECT_FALSE(Panel("EndlessRankPanel"));
    // Starting has to clear the start screen as well, since the battle screen takes its place.
    EXPECT_FALSE(Panel("StartPanel"));
    ASSERT_TRUE(StepUntil([] { return Panel("MainPanel") != nullptr; }, 5));
    // The timer runs to midnight: 14 hours from 10:00.
    EXPECT_FALSE(TimeDataCom::Instance().CheckTimerDone(EndlessRankPanel::kFreeStartTimer));
    // Midnight minus 10:00 is 14 hours, or 50400 seconds, so the free start is back on the next
    // local day and not 24 hours after its use.
    EXPECT_EQ(TimeDataCom::Instance().GetRemainingSeconds(EndlessRankPanel::kFreeStartTimer), 14 * 3600);
    StepFrame(2);
    // The run opens with a skill choice. It is closed here so that it does not stand in the way of
    // the rest of the run.
    UIManager::Instance().CloseUI("SkillSelectDialog", true);
    EventManager::Instance().Dispatch(EventType::Battle_GameLoopStop, false);
    StepFrame(2);
    // The space before 界面功能 belongs to the object's name. Without it the path finds nothing.
    const std::string hud = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/";
    EXPECT_TRUE(Active(hud + "topBar/rankFen"));
    EXPECT_FALSE(Active(hud + "bottomBar/touchCnt"));
    EXPECT_FALSE(Active(hud + "bottomBar/HuituiBtn"));

    // The player ends the run: the ranked result reports its score to the server.
    EventManager::Instance().Dispatch(EventType::TouchOnGameOver);
    ASSERT_TRUE(StepUntil([] { return Panel("RankEndlessGameOverPanel") != nullptr; }, 5));
    const std::string shown = TextAt("Dialog/UIRoot/HintBoxUI/RankEndlessGameOverPanel/bg/FenTextD");
    // The text must begin with this prefix, because the next line cuts off exactly its length in
    // bytes and parses the rest as the score.
    ASSERT_EQ(shown.rfind("本次得分 ", 0), 0u);
    const int score = std::stoi(shown.substr(std::string("本次得分 ").size()));
    EXPECT_GT(score, 0);
    // Asks the server's handler directly whether it has the player's row and this score. The
    // question does not pass through the counting transport.
    const auto stored = [&] {
        const auto reply = server->Server()->Handle("/api/ranking_endless/group/ranking_list", {{"char_id", me}});
        return reply.body.find("\"CharId\":\"" + me + "\"") != std::string::npos &&
               reply.body.find("\"Score\":" + std::to_string(score)) != std::string::npos;
    };
    ASSERT_TRUE(StepUntil(stored, 10));
    // Counted after the score is known to be stored, so one request was enough and no repeat had
    // gone out by then.
    EXPECT_EQ(Paths("/api/ranking_endless/group/update"), 1u);

    Tap("Dialog/UIRoot/HintBoxUI/RankEndlessGameOverPanel/bg/breakBtn");
    // Leaving the result leads back to where the run began: the start screen with the board open
    // over it.
    ASSERT_TRUE(StepUntil([] { return Panel("StartPanel") != nullptr && Panel("EndlessRankPanel") != nullptr; }, 5));
    EXPECT_FALSE(Panel("MainPanel"));
}

TEST_F(RankScreenTest, TheGlobalRankingListsTheSeasonsBestWithoutMarkingAnyRow) {
    SeedGroup();
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    Tap(std::string(kBoard) + "bg/GlobalRankButton");
    ASSERT_TRUE(Panel("GlobalRankDialog"));
    engine::GameObject* dialog = Panel("GlobalRankDialog");
    auto* list = dialog->Find("bg/RankList")->GetComponent<InfiniteScrollView>();
    // The dialog opens before its data is there, so the rows have to be awaited separately.
    ASSERT_TRUE(StepUntil([&] { return list->items.size() == 3u; }));
    const char* scores[] = {"400000", "200000", "100000"};
    for (int i = 0; i < 3; ++i) {
        auto* row = static_cast<RankItem*>(list->items[i].Get());
        EXPECT_EQ(row->PassLevelText->text(), scores[i]);
        EXPECT_EQ(row->RankText->text(), std::to_string(i + 1));
        // The player is the third entry, yet the global list marks no row, unlike the group's
        // list.
        EXPECT_FALSE(row->Effect->activeSelf());
    }
    EXPECT_EQ(TextAt("Dialog/UIRoot/HintBoxUI/GlobalRankDialog/bg/CountDownText"), "剩余时间：6天14时");
    Tap("Dialog/UIRoot/HintBoxUI/GlobalRankDialog/bg/CloseButton");
    EXPECT_FALSE(Panel("GlobalRankDialog"));
}

namespace {
// As in the path used earlier, the space before 界面功能 is part of the name.
const std::string kHud = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/";
const std::string kRankOver = "Dialog/UIRoot/HintBoxUI/RankEndlessGameOverPanel/";
}  // namespace

TEST_F(RankScreenTest, ARunStartedByAdvertFromTheOverPanelShowsItsOwnScoreFromItsStart) {
    // A ranked run stored at level 6, resumed at launch with its score shown.
    SaveDataManager::SaveInt(SaveKeys::LevelRankEndlessData, 6);
    // Stored with the level and the board before the launch, so the resumed run starts in play and
    // not at a skill choice.
    SaveDataManager::SaveInt(SaveKeys::skillSelectable, 0);
    BoardGrid grid{};
    grid[0][0] = 4;
    grid[1][2] = 6;
    // The board is set before the launch too: the game resumes a ranked run from the stored level
    // and towers, with no visit to the leaderboard.
    TowerRankEndlessData::Instance().SetBoard(grid);
    StartWithCounting();
    ASSERT_TRUE(StepUntil([] { return Panel("MainPanel") != nullptr; }, 5));
    StepFrame(2);
    ASSERT_EQ(LevelRankEndlessData::Instance().level, 6);
    // The old run's text, kept for comparison. A label left over from it is what the test would
    // catch.
    const std::string before = TextAt(kHud + "topBar/rankFen/rankFenText");
    EXPECT_EQ(before, "分数:" + std::to_string(BattleManager::Instance().RankScore()));

    // The player ends it and plays again with an advert.
    EventManager::Instance().Dispatch(EventType::TouchOnGameOver);
    ASSERT_TRUE(StepUntil([] { return Panel("RankEndlessGameOverPanel") != nullptr; }, 5));
    // The card is given before the tap so that the advert start can go through.
    PlayerData::Instance().AddAdCard(1);
    Tap(kRankOver + "bg/ADBtn");
    ASSERT_TRUE(StepUntil([] { return Panel("RankEndlessGameOverPanel") == nullptr; }, 5));
    StepFrame(2);
    // Back at level 1: the over panel began a new run and did not go on with the stored one.
    ASSERT_EQ(LevelRankEndlessData::Instance().level, 1);
    const std::string after = TextAt(kHud + "topBar/rankFen/rankFenText");
    // Both checks are needed. A stale label fails the first, and a label that changed to something
    // other than the new run's score fails the second.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, "分数:" + std::to_string(BattleManager::Instance().RankScore()));
}

TEST_F(RankScreenTest, ARunThatEndsWhileTheSkillChoiceIsOpenShowsItsOverPanelOnlyOnceTheChoiceIsMade) {
    // A stored run one swipe from a full board with no merge left, its boss at 1 hit point:
    // the swipe fills the board, and the boss falls while the end of the run is being checked,
    // so the next level's skill choice opens before the run ends.
    SaveDataManager::SaveInt(SaveKeys::LevelRankEndlessData, 3);
    SaveDataManager::SaveInt(SaveKeys::skillSelectable, 0);
    // With 1 hit point any damage brings the boss down, which places the level change at the
    // moment the board fills.
    SaveDataManager::SaveString(SaveKeys::RankEndlesssBossNowHp, "1");
    // One cell is empty and no two neighbours are equal in either direction, for example 5, 6, 7
    // over 7, 8, 9. Once the new piece fills the gap, no merge is left.
    const BoardGrid grid{{{0, 5, 6, 7}, {6, 7, 8, 9}, {5, 6, 7, 8}, {6, 7, 8, 9}}};
    TowerRankEndlessData::Instance().SetBoard(grid);
    StartWithCounting();
    ASSERT_TRUE(StepUntil([] { return Panel("MainPanel") != nullptr; }, 5));
    StepFrame();
    // The choice seen after the swipe must be the one the boss's fall opens, so none may be open
    // yet.
    ASSERT_FALSE(Panel("SkillSelectDialog"));
    Swipe('A');
    ASSERT_TRUE(StepUntil([] { return Panel("SkillSelectDialog") != nullptr; }, 5)) << "the boss did not fall";
    // Ample time for the over panel to appear wrongly. The run is already lost, as the check of
    // CanMove below confirms, but its end has to wait for the player.
    StepSeconds(3);
    EXPECT_FALSE(Panel("RankEndlessGameOverPanel")) << "the over panel stands over an open skill choice";
    ASSERT_FALSE(BattleManager::Instance().combineManager->CanMove());

    // The player picks a card: the run ends then, with nothing left behind its over panel.
    engine::GameObject* cards = At("Dialog/UIRoot/HintBoxUI/SkillSelectDialog/Panel/dialog/CardLayout");
    ASSERT_TRUE(cards && cards->childCount() > 0);
    Tap(*cards->GetChild(0));
    StepFrame(2);
    // Picking a card leads to a second dialog that shows the gained skill. The choice counts as
    // made when that one is confirmed.
    Tap("Dialog/UIRoot/HintBoxUI/SkillAcquiredDialog/Panel/dialog/confirmButton");
    ASSERT_TRUE(StepUntil([] { return Panel("RankEndlessGameOverPanel") != nullptr; }, 5));
    EXPECT_FALSE(Panel("SkillSelectDialog"));
    EXPECT_FALSE(Panel("SkillAcquiredDialog"));
}

// ------------------------------------------------------------------ the board drawn

namespace {

// The same tests' ground with drawing switched on, for checks on screen positions and pixels.
class RankScreenDrawnTest : public RankScreenTest {
protected:
    // Set in the constructor because googletest runs SetUp after it, so the flag is in place
    // before the fixture starts.
    RankScreenDrawnTest() { offscreen = true; }
};

}  // namespace

TEST_F(RankScreenDrawnTest, TheTierIconsStandWhereTheFillReachesTheirThresholds) {
    // With the player's 200000 the group's total is 649774, the number used for the fill below.
    Report(Register("甲", 5), 449774);
    Report(me, 200000);
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    // Without a renderer no picture can be saved, and the test is skipped and not failed.
    if (!SaveShot("rank-board")) GTEST_SKIP() << "no offscreen renderer in this build";
    const auto& row = Table_score_reward::Rows().Get(EndlessRankPanel::GetScoreRewardKey(10));
    // The bar's full width stands for the third threshold, so positions on it are shares of this
    // number.
    const double top = std::stod(row.needScore3);
    const engine::Rect bar = ScreenRectAt(std::string(kBoard) + "bg/ProgressSlider");
    const engine::Rect fill = ScreenRectAt(std::string(kBoard) + "bg/ProgressSlider/Fill");
    // The fill's right edge should lie at total / top of the bar's width. Two pixels are allowed
    // for rounding.
    EXPECT_NEAR(fill.x + fill.width, bar.x + bar.width * 649774.0 / top, 2.0);
    int tier = 0;
    for (const std::string& need : {row.needScore1, row.needScore2, row.needScore3}) {
        SCOPED_TRACE(tier);
        // A threshold's place by the same rule as the fill. Icons spaced evenly would miss it
        // unless the thresholds happened to be even too.
        const double at = bar.x + bar.width * std::stod(need) / top;
        const engine::Rect icon = ScreenRectAt(std::string(kBoard) + "bg/tier" + std::to_string(tier));
        const engine::Rect label = ScreenRectAt(std::string(kBoard) + "bg/progress" + std::to_string(tier));
        EXPECT_NEAR(icon.x + icon.width / 2, at, 2.0);
        EXPECT_NEAR(label.x + label.width / 2, at, 2.0);
        // The fill has passed exactly the tiers the total has reached.
        EXPECT_EQ(fill.x + fill.width >= at, 649774 >= std::stoll(need));
        ++tier;
    }
    EXPECT_EQ(DescribeFindings("rank board", FindingsAt(*Panel("EndlessRankPanel"), "bg/tier")), "");
    EXPECT_EQ(DescribeFindings("rank board", FindingsAt(*Panel("EndlessRankPanel"), "bg/progress")), "");
}

// ------------------------------------------------------------------ how the rows read

namespace {
// Has its own name so that the tests of row appearance are grouped apart, with the same offscreen
// drawing.
class RankRowsLookTest : public RankScreenTest {
protected:
    RankRowsLookTest() { offscreen = true; }
};
}  // namespace

// Eight rows as a full group shows them: from rank 4 the gift picture had no sprite and drew a
// white block, ranks 1 to 3 hid their number under the gift, and long names were cut short.
TEST_F(RankRowsLookTest, EveryRowShowsItsNumberNoBlankPictureAndLongNamesEndInAnEllipsis) {
    const std::string longName = "一个非常非常长的玩家名字超出了行";
    // Scores fall from 900000 to 300000 and odd indexes get the long name, so long and short names
    // alternate over gift rows and plain rows alike.
    for (int i = 0; i < 7; ++i) Report(Register(i % 2 ? longName : "短" + std::to_string(i), 3 + i), 900000 - i * 100000);
    // The player comes eighth with a score far below the others, which completes the group.
    Report(me, 100);
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    StepSeconds(0.5);
    const auto rows = Rows();
    ASSERT_GE(rows.size(), 6u);
    // The picture is an extra. The checks after it use layout numbers and run even when no
    // screenshot can be taken.
    if (auto shot = Screenshot()) {
        const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
        EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / "rank-rows.png"));
    }
    // Brings the layout up to date first, since the rectangles and preferred widths are read right
    // after it.
    engine::UiSystem::UpdateNow();
    for (RankItem* row : rows) {
        SCOPED_TRACE(row->rank);
        engine::GameObject* gift = row->RankImage->gameObject();
        EXPECT_EQ(gift->activeInHierarchy(), row->rank <= 3) << "a gift picture only for ranks 1 to 3";
        const engine::Rect number = engine::RectLayout::ScreenRect(*row->RankText->rectTransform(), nullptr);
        if (row->rank <= 3) {
            const engine::Rect picture = engine::RectLayout::ScreenRect(*gift->rectTransform(), nullptr);
            // Two rectangles are apart if one ends before the other begins on at least one axis.
            // Touching edges count as apart.
            const bool apart = number.x >= picture.x + picture.width || picture.x >= number.x + number.width ||
                               number.y >= picture.y + picture.height || picture.y >= number.y + number.height;
            EXPECT_TRUE(apart) << "the number is drawn on the gift";
        }
        engine::Text* name = row->NameText.Get();
        const float width = name->rectTransform()->rect().width;
        // The half unit absorbs rounding in the text measurement.
        EXPECT_LE(name->preferredWidth(), width + 0.5f) << name->text();
        // The full name is still in the row's data, which tells the shortened rows from the rest.
        // The label alone could not.
        if (row->groupInfo && row->groupInfo->info.Name == longName) {
            EXPECT_NE(name->text(), longName);
            // The last ellipsis has to sit at the very end. Lengths are in bytes, and the sign
            // takes several, so its size is computed and not written as 1.
            EXPECT_EQ(name->text().rfind("…"), name->text().size() - std::string("…").size()) << name->text();
            // What stands before the ellipsis must be an unbroken beginning of the real name, so a
            // cut in the middle of a character's bytes is not hidden by other text.
            EXPECT_EQ(longName.rfind(name->text().substr(0, name->text().size() - std::string("…").size()), 0), 0u);
        }
    }
}

// ------------------------------------------------------------------ the late ranked screens

namespace {

// Contact of up to one pixel is not an overlap. Spans 0 to 10 and 9 to 19 share one pixel: the
// test 9 < 0 + 10 - 1 fails, so they count as apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width - 1 && b.x < a.x + a.width - 1 && a.y < b.y + b.height - 1 && b.y < a.y + a.height - 1;
}

// The rectangles of the floating tips on screen now.
std::vector<engine::Rect> TipRects() {
    std::vector<engine::Rect> rects;
    engine::GameObject* layer = engine::GameObject::FindGlobal(UIManager::kTipsRootPath);
    // If the tips layer does not exist the loop does not run, and the result is an empty list.
    for (std::size_t i = 0; layer && i < layer->childCount(); ++i) {
        engine::GameObject* tip = layer->GetChild(i);
        // Tips that are gone or hidden no longer take up room, so they must not count as
        // overlapping.
        if (tip->IsDestroyed() || !tip->activeInHierarchy() || !tip->rectTransform()) continue;
        rects.push_back(engine::RectLayout::ScreenRect(*tip->rectTransform(), nullptr));
    }
    return rects;
}

// The contrast measure used for readable text, from 1 for equal colours to 21 for black on white.
// The order of the arguments does not matter, because the lighter one is always put on top. Alpha
// is ignored.
double ContrastRatio(engine::Color a, engine::Color b) {
    const auto luminance = [](engine::Color c) {
        const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Pure white pixels in the lower band of a picture, where a placeholder writes its label.
int LetteringPixels(const engine::Sprite& sprite) {
    const engine::Texture& t = *sprite.texture();
    // A sprite may be a part of a larger texture, so the scan keeps to its rectangle and indexes
    // with the texture's full width.
    const engine::Rect r = sprite.rect();
    int white = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const engine::Pixel p = t.pixels()[static_cast<std::size_t>(y) * t.width() + x];
            // The alpha bits are forced on for the comparison with white, so it judges colour
            // alone. Opacity is then tested separately, and faint pixels at 200 or less are not
            // counted.
            white += (p | 0xFF000000u) == 0xFFFFFFFFu && engine::PixelA(p) > 200 ? 1 : 0;
        }
    return white;
}

}  // namespace

TEST_F(RankScreenDrawnTest, TheBoardAfterTheFreeRunReadsWithItsAdvertStartAndReceivedTier) {
    Report(Register("甲", 5), 400000);
    Report(Register("乙", 7), 200000);
    Report(me, 100000);
    Report(Register("丁", 9), 50000);
    StartWithCounting();
    // Started before the opening, because the board chooses between the free and the advert button
    // by this timer.
    TimeDataCom::Instance().StartTimer(EndlessRankPanel::kFreeStartTimer, 3600);  // today's free run is played
    ASSERT_TRUE(OpenBoardAndWait());
    ASSERT_TRUE(TierButton(0)->interactable());
    // Claimed here so that the picture shows a received tier beside the open ones.
    Tap(std::string(kBoard) + "bg/tier0");
    ASSERT_TRUE(Active(std::string(kBoard) + "bg/AdStartButton"));
    StepFrame(2);
    if (!SaveShot("rank-board-late")) GTEST_SKIP() << "no offscreen renderer in this build";
    EXPECT_EQ(DescribeFindings("rank board", CheckLayout(*Panel("EndlessRankPanel"))), "");

    const auto& row = Table_score_reward::Rows().Get(EndlessRankPanel::GetScoreRewardKey(10));
    const std::string kinds[] = {row.rewardType1, row.rewardType2, row.rewardType3};
    for (int tier = 0; tier < 3; ++tier) {
        SCOPED_TRACE(tier);
        const std::string at = std::string(kBoard) + "bg/tier" + std::to_string(tier);
        // "已领取" leaves the reward's picture in view.
        if (Active(at + "/receivedMark")) {
            // The two rectangles must not share more than the one pixel Overlap forgives.
            EXPECT_FALSE(Overlap(ScreenRectAt(at + "/receivedMark"), ScreenRectAt(at + "/rewardIcon")));
        }
        // An avatar reward is a face, not its picture's code name.
        const auto* icon = At(at + "/rewardIcon")->GetComponent<engine::Image>();
        ASSERT_TRUE(icon->sprite());
        // An avatar's picture should hold no lettering, so a single white label pixel is enough to
        // fail. Other rewards are not scanned.
        if (kinds[tier] == "tx") {
            EXPECT_EQ(LetteringPixels(*icon->sprite()), 0);
        }
    }
    // The overlap check above runs only for a tier with the mark. This makes sure that tier 0
    // really had one.
    EXPECT_TRUE(Active(std::string(kBoard) + "bg/tier0/receivedMark"));
}

TEST_F(RankScreenDrawnTest, TheSettlementDialogsReadAndTheirTipsRiseClearOfOneAnotherAndOfTheNextDialog) {
    SeedGroup();
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    CloseBoard();
    // The week between the visits makes the second one settle season 10, which brings up the three
    // dialogs.
    MoveDays(7);
    ASSERT_TRUE(OpenBoardAndWait());
    ASSERT_TRUE(StepUntil([&] { return !Dialogs().empty(); }, 10));
    int shown = 0;
    while (!Dialogs().empty()) {
        // Bounds the loop: a dialog that came back after being confirmed would otherwise keep the
        // test running forever.
        ASSERT_LT(shown, 3);
        // Taken afresh in each round, because the dialog of the round before is gone after its
        // confirmation.
        RewardDialog* dialog = Dialogs()[0];
        const std::string title = dialog->Title->Text();
        SCOPED_TRACE(title);
        if (!SaveShot("rank-settlement-" + std::to_string(shown))) GTEST_SKIP() << "no offscreen renderer in this build";
        EXPECT_EQ(DescribeFindings(title, CheckLayout(*dialog->gameObject())), "");
        // The title's face reads on the dialog's own panel, not only by its drop shadow: the
        // panel is sampled beside the rewards, halfway down the dialog's left edge.
        const auto shot = Screenshot();
        ASSERT_TRUE(shot);
        engine::GameObject* frame = dialog->gameObject()->Find("bg");
        ASSERT_TRUE(frame && frame->rectTransform());
        const engine::Rect box = engine::RectLayout::ScreenRect(*frame->rectTransform(), nullptr);
        // Twenty pixels in from the left edge lies on the panel's own colour, clear of the border
        // and of the rewards in the middle.
        const int px = static_cast<int>(box.x + 20), py = static_cast<int>(box.y + box.height / 2);
        // Checked before the pixel is read, since a point off the screenshot would index outside
        // its data.
        ASSERT_TRUE(px >= 0 && py >= 0 && px < shot->width() && py < shot->height());
        const engine::Color panel = engine::ToColor(shot->pixels()[static_cast<std::size_t>(py) * shot->width() + px]);
        // 4.5 is the usual least contrast for normal text. It is measured against the panel and
        // not the shadow, so the shadow can't make up for a pale title.
        EXPECT_GE(ContrastRatio(dialog->Title->_textComponent->color(), panel), 4.5) << "the title is lost on its panel";
        Tap(*dialog->ConfirmButton->gameObject());
        ++shown;
        // While the rewards are announced, no tip lies over another or over the next dialog's
        // title and place bar (watched until a while after the next dialog came).
        for (int step = 0, after = 0; step < 100 && after < 10; ++step) {
            // At most 100 steps of a tenth of a second, ten seconds in all. Once a next dialog is
            // up, ten more steps end the watch. After the last dialog none follows and the full
            // time is watched.
            StepSeconds(0.1);
            if (!Dialogs().empty()) ++after;
            const auto tips = TipRects();
            // Starting b after a compares each pair once and no tip with itself.
            for (std::size_t a = 0; a < tips.size(); ++a)
                for (std::size_t b = a + 1; b < tips.size(); ++b)
                    EXPECT_FALSE(Overlap(tips[a], tips[b])) << "step " << step << ": tips at y " << tips[a].y << " and " << tips[b].y;
            const auto next = Dialogs();
            if (next.empty()) continue;
            for (const engine::Rect& tip : tips) {
                EXPECT_FALSE(Overlap(tip, engine::RectLayout::ScreenRect(*next[0]->Title->rectTransform(), nullptr))) << "step " << step;
                // The place bar is not shown in every dialog, and a hidden one has no room to
                // protect.
                if (next[0]->RedBar->activeInHierarchy()) {
                    EXPECT_FALSE(Overlap(tip, engine::RectLayout::ScreenRect(*next[0]->RedBar->rectTransform(), nullptr)))
                        << "step " << step;
                }
            }
        }
    }
    // Fewer than three would mean that a dialog was lost, and the checks inside the loop would
    // have passed without seeing it.
    EXPECT_EQ(shown, 3);
}

namespace {

// A ranked run resumed at launch at level 6 with a board of many Zorbits and every ranked
// tech raised: the late run whose screens are read below.
class RankedRunDrawnTest : public RankScreenDrawnTest {
protected:
    // Call it first in a test: it stores the run, starts the game and waits for the battle screen.
    // Its assertion returns from this helper alone, not from the test that called it.
    void StartLateRun() {
        SaveDataManager::SaveInt(SaveKeys::LevelRankEndlessData, 6);
        SaveDataManager::SaveInt(SaveKeys::skillSelectable, 0);
        // Fifteen pieces of levels 1 to 7 and one empty cell, so the run resumes with nearly the
        // whole board in use.
        const BoardGrid grid{{{4, 5, 6, 7}, {3, 4, 5, 6}, {2, 3, 4, 5}, {1, 2, 3, 0}}};
        TowerRankEndlessData::Instance().SetBoard(grid);
        StartWithCounting();
        ASSERT_TRUE(StepUntil([] { return Panel("MainPanel") != nullptr; }, 5));
        // Done after the launch, on the running game's data: four techs, each raised sixteen
        // times.
        for (auto type : {RankEndlessTechniqueType::Atk, RankEndlessTechniqueType::Crit, RankEndlessTechniqueType::doubleShoot,
                          RankEndlessTechniqueType::kj_hc})
            for (int level = 0; level < 16; ++level) TechniqueData::Instance().LevelUpRankEndlessTech(type);
        StepFrame(2);
    }
};

}  // namespace

TEST_F(RankedRunDrawnTest, EveryRankedSkillCardShowsItsWholeDescription) {
    StartLateRun();
    // The longest cards of the ranked table offered together, as the battle screen offers cards.
    UIManager::Instance().OpenUI("SkillSelectDialog", nullptr, UIArgs{std::vector<int>{12, 14, 17}});
    ASSERT_TRUE(StepUntil([] { return Panel("SkillSelectDialog") != nullptr; }, 5));
    StepSeconds(1);
    engine::GameObject* cards = At("Dialog/UIRoot/HintBoxUI/SkillSelectDialog/Panel/dialog/CardLayout");
    ASSERT_TRUE(cards && cards->childCount() > 0);
    // Compares the height the text needs at its width with the height it has. More needed than
    // given means that lines are cut off.
    const auto whole = [](engine::Text& text) { return text.preferredHeight() <= text.rectTransform()->rect().height + 0.5f; };
    // Placed before the picture is taken, so that it also runs in a build without a renderer.
    for (std::size_t i = 0; i < cards->childCount(); ++i) {
        engine::Text* text = cards->GetChild(i)->GetComponent<Card>()->description.Get();
        EXPECT_TRUE(whole(*text)) << "\"" << text->text() << "\" is cut";
    }
    if (!SaveShot("ranked-skill-cards")) GTEST_SKIP() << "no offscreen renderer in this build";
    EXPECT_EQ(DescribeFindings("skill choice", FindingsAt(*Panel("SkillSelectDialog"), "CardSelect")), "");
    for (std::size_t i = 0; i < cards->childCount(); ++i) {
        engine::GameObject* name = cards->GetChild(i)->Find("nameText");
        // The name stands on one line, so here the width is compared, not the height.
        EXPECT_LE(name->GetComponent<engine::Text>()->preferredWidth(), name->rectTransform()->rect().width + 0.5f) << i;
    }
    // Every other card of the table fits as well.
    Card* card = cards->GetChild(0)->GetComponent<Card>();
    // One card of the open dialog is loaded with each row in turn. This tests the whole table in
    // the real layout without opening a dialog for every card.
    for (const auto& [id, row] : Table_endless_skill::Rows()) {
        card->Load(id);
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(whole(*card->description.Get())) << "\"" << card->description->text() << "\" is cut";
    }
}

TEST_F(RankedRunDrawnTest, ThePausePanelStacksItsRowsTechsAndSwitchesWithoutOverlap) {
    StartLateRun();
    // The pause panel opens from the icon in the battle screen's top bar.
    Tap(kHud + "topBar/Icon_Set_154");
    ASSERT_TRUE(StepUntil([] { return Panel("PlayerSetPanel") != nullptr; }, 5));
    StepSeconds(0.5);
    if (!SaveShot("ranked-pause")) GTEST_SKIP() << "no offscreen renderer in this build";
    engine::GameObject* panel = Panel("PlayerSetPanel");
    EXPECT_EQ(DescribeFindings("ranked pause", CheckLayout(*panel)), "");
    // Each section keeps its own band, top to bottom: the rows' list, the techs, the switches.
    const std::string at = "Dialog/UIRoot/HintBoxUI/PlayerSetPanel/frame/";
    const engine::Rect list = ScreenRectAt(at + "duqiPanel/dpsList");
    const engine::Rect techs = ScreenRectAt(at + "techBlock");
    const engine::Rect music = ScreenRectAt(at + "music_Toggle");
    // Screen y grows upward here: a rectangle's y is its lower edge. The list stands above the
    // techs if its lower edge is no lower than their upper edge.
    EXPECT_GE(list.y, techs.y + techs.height - 1.0f);
    EXPECT_GE(techs.y, music.y + music.height - 1.0f);
    engine::GameObject* icons = At(at + "techBlock/techList/kejiIconCom");
    // One icon for each of the four techs that StartLateRun raised.
    ASSERT_EQ(icons->childCount(), 4u);
    for (std::size_t i = 0; i < icons->childCount(); ++i) {
        const engine::Rect icon = engine::RectLayout::ScreenRect(*icons->GetChild(i)->rectTransform(), nullptr);
        // An icon may pass the block's edges by one pixel at most, below here and above in the
        // next check.
        EXPECT_GE(icon.y, techs.y - 1.0f) << i;
        EXPECT_LE(icon.y + icon.height, techs.y + techs.height + 1.0f) << i;
    }
}

// A late run's pause panel: every Zorbit's name whole, and the skills its row lists (damage
// additions of the ranked skills, an artifact) inside the row.
TEST_F(RankedRunDrawnTest, ThePausePanelsRowsHoldTheirNamesAndSkills) {
    StartLateRun();
    // Counts the towers that have a buff component and so decides which of them gets which set of
    // skills.
    int fed = 0;
    for (const auto& tower : BattleManager::Instance().towerList) {
        auto* buffs = tower ? tower->GetActorComponent<TowerBuffComponent>() : nullptr;
        // The increment happens only when the component exists. The old value is compared, so the
        // first four towers, with fed at 0 to 3, are filled and later ones pass untouched.
        if (!buffs || fed++ > 3) continue;
        buffs->dpsAdds = {{120, 1}, {300, 2}};
        // fed is already increased at this point, so 2 means the second filled tower and 3 the
        // third.
        if (fed == 2) buffs->artifactStacks = 3;
        if (fed == 3) buffs->dpsAdds = {{120, 1}, {300, 2}, {500, 3}, {120, 1}, {300, 2}};  // more than the strip holds
    }
    // With no tower filled, the rows would show no skills and the checks below would prove little.
    ASSERT_GT(fed, 0);
    Tap(kHud + "topBar/Icon_Set_154");
    ASSERT_TRUE(StepUntil([] { return Panel("PlayerSetPanel") != nullptr; }, 5));
    StepSeconds(0.5);
    if (!SaveShot("ranked-pause-skills")) GTEST_SKIP() << "no offscreen renderer in this build";
    engine::GameObject* panel = Panel("PlayerSetPanel");
    EXPECT_EQ(DescribeFindings("ranked pause", CheckLayout(*panel)), "");
    engine::GameObject* rows = At("Dialog/UIRoot/HintBoxUI/PlayerSetPanel/frame/duqiPanel/dpsList/towerDpsRoot", false);
    ASSERT_TRUE(rows);
    for (std::size_t i = 0; i < rows->childCount(); ++i) {
        engine::GameObject* row = rows->GetChild(i);
        const engine::Rect frame = engine::RectLayout::ScreenRect(*row->rectTransform(), nullptr);
        // Walks the row's whole tree with a stack of its own, because the texts lie at different
        // depths.
        std::vector<const engine::GameObject*> stack{row};
        while (!stack.empty()) {
            const engine::GameObject* o = stack.back();
            stack.pop_back();
            // Skipping an inactive object also skips everything under it, since its children are
            // not pushed.
            if (!o->activeInHierarchy()) continue;
            for (std::size_t c = 0; c < o->childCount(); ++c) stack.push_back(o->GetChild(c));
            const auto* text = o->GetComponent<engine::Text>();
            // Objects without text and empty texts have nothing to cut. Texts directly under a
            // "description" object are exempt from the width check.
            if (!text || text->text().empty() || o->parent()->name() == "description") continue;
            SCOPED_TRACE(text->text());
            EXPECT_LE(text->preferredWidth(), o->rectTransform()->rect().width + 0.5f) << "cut";
            const engine::Rect r = engine::RectLayout::ScreenRect(*o->rectTransform(), nullptr);
            // Only left and right are tested, with one pixel of tolerance. The vertical position
            // is left to the general layout check above.
            EXPECT_TRUE(r.x >= frame.x - 1 && r.x + r.width <= frame.x + frame.width + 1) << "runs past its row";
        }
    }
}

// The run's score stands clear of the monster's health bar for the whole run.
TEST_F(RankedRunDrawnTest, TheScoreBoxLeavesTheMonstersHealthBarInView) {
    StartLateRun();
    StepSeconds(1);
    // The score box has to be shown in the first place, or an empty overlap would pass for the
    // wrong reason.
    ASSERT_TRUE(Active(kHud + "topBar/rankFen"));
    if (!SaveShot("ranked-run")) GTEST_SKIP() << "no offscreen renderer in this build";
    const engine::Rect score = ScreenRectAt(kHud + "topBar/rankFen");
    // The bar and the name are checked one by one, so the message tells which of them the box
    // covers.
    for (const char* part : {"BOSS形象/hpBar/barBack", "BOSS形象/hpBar/BossName"}) {
        const engine::Rect bar = ScreenRectAt("Dialog/DialogRoot/NormalUI/MainPanel/" + std::string(part));
        EXPECT_FALSE(Overlap(score, bar)) << "the score box covers " << part;
    }
    EXPECT_EQ(DescribeFindings("ranked run", FindingsAt(*Panel("MainPanel"), "rankFen")), "");
}

// ------------------------------------------------------------------ the bubbles a row opens

namespace {

// Every text of a bubble lies on its background, and the background on the board's panel.
std::string BubbleReads(const engine::GameObject& bubble, const engine::GameObject& panel) {
    // Problems are gathered as lines of text and not asserted here. An empty result means that the
    // bubble reads well, and a failed comparison prints every problem at once.
    std::string out;
    const engine::GameObject* background = bubble.Find("Background");
    // The remaining checks measure against the background, so without one there is nothing more to
    // say.
    if (!background || !background->rectTransform()) return "no background\n";
    // The bubble was opened a moment ago. Its layout is brought up to date before any rectangle is
    // read.
    engine::UiSystem::UpdateNow();
    const engine::Rect back = engine::RectLayout::ScreenRect(*background->rectTransform(), nullptr);
    const engine::Rect frame = engine::RectLayout::ScreenRect(*panel.rectTransform(), nullptr);
    const auto inside = [](const engine::Rect& a, const engine::Rect& b) {
        // Two pixels of play on each side, so rounding and thin borders are not reported.
        return a.x >= b.x - 2 && a.y >= b.y - 2 && a.x + a.width <= b.x + b.width + 2 && a.y + a.height <= b.y + b.height + 2;
    };
    if (!inside(back, frame)) out += "the background leaves the board's panel\n";
    std::vector<const engine::GameObject*> stack{&bubble};
    while (!stack.empty()) {
        const engine::GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
        const auto* text = o->GetComponent<engine::Text>();
        // The template for the lines is not a line itself and may lie anywhere, so its text is
        // left out.
        if (!text || text->text().empty() || o->name() == "itemTemplate") continue;
        const engine::Rect r = engine::RectLayout::ScreenRect(*o->rectTransform(), nullptr);
        if (!inside(r, back)) out += "\"" + text->text() + "\" off the background\n";
    }
    // The general layout check runs on the bubble as well, but its contrast findings are dropped
    // from this report.
    for (const LayoutFinding& f : CheckLayout(bubble))
        if (f.kind != "low contrast") out += f.kind + ": " + f.path + " " + f.other + " " + f.detail + "\n";
    return out;
}

// Works for any bubble type with a static Instance. Gives null when none is open or when the last
// one is already destroyed, so a test can assert on the result.
template <typename Bubble>
engine::GameObject* OpenBubble() {
    Bubble* bubble = Bubble::Instance.Get();
    return bubble && !bubble->gameObject()->IsDestroyed() ? bubble->gameObject() : nullptr;
}

}  // namespace

// The bubbles of a full group's rows, at the top and the bottom of the list: a background that
// kept its centre pivot drew the box away from its lines, past the panel's edge.
TEST_F(RankScreenDrawnTest, TheBubblesOfARowHoldTheirLinesInsideTheBoard) {
    // Six members from 900000 down to 400000 take the first six rows, and the player follows as
    // the seventh.
    for (int i = 0; i < 6; ++i) Report(Register("员" + std::to_string(i), 3 + i), 900000 - i * 100000);
    StartWithCounting();
    // A score on each of days 0 to 5 gives the player's bubble many lines. After the loop it is
    // day 6, still inside the same season of seven days.
    for (int day = 0; day < 6; ++day) {
        Report(me, 1000 + day);
        MoveDays(1);
    }
    ASSERT_TRUE(OpenBoardAndWait());
    StepFrame(2);
    const auto rows = Rows();
    ASSERT_GE(rows.size(), 7u);
    const engine::GameObject* panel = At(std::string(kBoard) + "bg");
    // The top row, the sixth and the player's own seventh: the first and the last ones bring the
    // bubbles closest to the panel's edges.
    for (RankItem* row : {rows.front(), rows[5], rows[6]}) {
        SCOPED_TRACE(row->NameText->text());
        Tap(*row->TotalScoreButton->gameObject());
        StepFrame(2);
        engine::GameObject* scores = OpenBubble<ScoreDialog>();
        ASSERT_TRUE(scores);
        SaveShot("rank-score-bubble-" + std::to_string(row->rank));
        EXPECT_EQ(BubbleReads(*scores, *panel), "");
        // The score bubble is still open here. The reward bubble is measured in the state a player
        // gets by tapping one after the other.
        Tap(*row->RankButton->gameObject());
        StepFrame(2);
        engine::GameObject* rewards = OpenBubble<MessageDialog>();
        ASSERT_TRUE(rewards);
        SaveShot("rank-reward-bubble-" + std::to_string(row->rank));
        EXPECT_EQ(BubbleReads(*rewards, *panel), "");
    }
}

// Before the player's first run of the season their score bubble lists the days so far at 0,
// inside its box, instead of an empty box with the heading on its edge.
TEST_F(RankScreenDrawnTest, TheScoreBubbleOfAMemberWithoutAScoreListsTheDaysAtNought) {
    Report(Register("甲", 5), 400000);
    // Two days on, today is day 2, so three days of the season have begun, today included.
    MoveDays(2);
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    StepFrame(2);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // Row 1 is the player: a member without a score is listed after those with one.
    Tap(*rows[1]->TotalScoreButton->gameObject());
    StepFrame(2);
    engine::GameObject* scores = OpenBubble<ScoreDialog>();
    ASSERT_TRUE(scores);
    SaveShot("rank-score-bubble-empty");
    EXPECT_EQ(BubbleReads(*scores, *At(std::string(kBoard) + "bg")), "");
    // Each line is read back as "day score", so one comparison covers the number of lines, their
    // order and their zeros.
    std::vector<std::string> lines;
    engine::GameObject* items = scores->GetComponent<ScoreDialog>()->ItemContent.Get();
    // A child without a day label is not a line of the list and is passed over.
    for (std::size_t i = 0; i < items->childCount(); ++i)
        if (engine::GameObject* day = items->GetChild(i)->Find("day"))
            lines.push_back(day->GetComponent<engine::Text>()->text() + " " +
                            items->GetChild(i)->Find("score")->GetComponent<engine::Text>()->text());
    EXPECT_EQ(lines, (std::vector<std::string>{"第1天 0", "第2天 0", "第3天 0"}));
}

// The global rows answer no tap: they show no pill or button to press, and a long score
// stands whole in its row.
TEST_F(RankScreenDrawnTest, TheGlobalRowsAreLabelsWithTheirWholeScores) {
    // A score of ten digits, still below the largest 32-bit integer, 2147483647, tests the width
    // of the label.
    Report(Register("甲", 5), 1234567890);
    Report(me, 100000);
    StartWithCounting();
    ASSERT_TRUE(OpenBoardAndWait());
    Tap(std::string(kBoard) + "bg/GlobalRankButton");
    engine::GameObject* dialog = Panel("GlobalRankDialog");
    ASSERT_TRUE(dialog);
    auto* list = dialog->Find("bg/RankList")->GetComponent<InfiniteScrollView>();
    ASSERT_TRUE(StepUntil([&] { return list->items.size() == 2u; }));
    StepFrame(2);
    if (!SaveShot("rank-global")) GTEST_SKIP() << "no offscreen renderer in this build";
    EXPECT_EQ(DescribeFindings("global ranking", CheckLayout(*dialog)), "");
    for (const auto& item : list->items) {
        auto* row = static_cast<RankItem*>(item.Get());
        SCOPED_TRACE(row->PassLevelText->text());
        // The whole tree of a row is searched, since a button could sit on any child and not just
        // on the row itself.
        std::vector<const engine::GameObject*> stack{row->gameObject()};
        while (!stack.empty()) {
            const engine::GameObject* o = stack.back();
            stack.pop_back();
            for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
            // A control may exist in the shared row as long as it is inactive. It fails the check
            // only when it is both present and visible.
            EXPECT_FALSE(o->activeInHierarchy() && o->GetComponent<engine::Selectable>()) << o->name() << " looks pressable";
        }
        engine::Text* score = row->PassLevelText.Get();
        // The label must be wide enough for the full number, as a cut score would read as a
        // smaller one.
        EXPECT_LE(score->preferredWidth(), score->rectTransform()->rect().width + 0.5f) << "cut";
    }
}
