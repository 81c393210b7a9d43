// The fight page's milestone, achievement and handbook sub-screens and the dispatch quests,
// played on the shipped templates: open, claim, come back; send a quest and collect it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "BattleScreenFixture.h"
#include "core/BigNumber.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/UnlockZorbit.h"
#include "panels/quests/ArchivementPanel.h"
#include "panels/quests/LiChengBeiPanel.h"
#include "panels/quests/QuestDialogs.h"
#include "panels/quests/QuestPanel.h"
#include "quests/AchievementData.h"
#include "quests/QuestFeatureManager.h"
#include "quests/QuestManager.h"
#include "tables/Table_LichenBeiData.h"
#include "tables/Table_task_data.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Ends in a slash because Tab() appends the rest of the path directly.
constexpr const char* kTab = "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/";
constexpr const char* kFightTabToggle = "Dialog/DialogRoot/NormalUI/StartPanel/bottom/toggle (2)";

// The lookups accept a null object and pass null, empty text or false along, so a broken path
// fails an expectation instead of crashing. The other side of this is that EXPECT_FALSE(Shown(x))
// also holds when x doesn't exist; where that matters, assert the parent first.
class QuestScreensTest : public BattleScreenFixture {
protected:
    std::string Tab(const std::string& rest) { return std::string(kTab) + rest; }
    bool FightShown() { return Active(Tab("FightPanel")); }
    // A null result is an expected answer here: the tests use it to show that a sub-screen has
    // been closed.
    engine::GameObject* SubScreen(const char* clone) { return At(Tab(std::string("DialogRoot/") + clone), false); }
    // Zorbits paid out as rewards arrive in entry 1 of Population, so that is the only count
    // compared.
    static int Zorbits() { return PlayerData::Instance().Population[1]; }
    static engine::GameObject* Child(engine::GameObject* parent, std::size_t i) { return parent ? parent->GetChild(i) : nullptr; }
    static engine::GameObject* Below(engine::GameObject* o, const char* path) { return o ? o->Find(path) : nullptr; }
    static std::string TextOf(engine::GameObject* o) {
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "";
    }
    // Takes the parents into account, so an object inside a hidden one counts as hidden even if
    // its own flag is on.
    static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
};

}  // namespace

// ------------------------------------------------------------------ milestones

TEST_F(QuestScreensTest, TheFirstMilestonePaysItsFreeRewardOnceAndBackRestoresTheFightPage) {
    // Saved before StartGame so that the game comes up with this progress. Level 1 of chapter 1 is
    // just enough for the first milestone.
    SaveDataManager::SaveInt("NowMaxLevel", 1);
    StartGame();
    // Noted before the tap, so the counts include whatever opening the screen sends.
    Note(EventType::ReceiveLCB, "ReceiveLCB");
    Note(EventType::UI_OpenLCBPanel, "UI_OpenLCBPanel");
    Tap(Tab("FightPanel/top/LichenBtn"));
    engine::GameObject* panel = SubScreen("LiChengBeiPanel(Clone)");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(FightShown());
    EXPECT_EQ(Count("UI_OpenLCBPanel"), 1);

    engine::GameObject* content = panel->Find("bg/list/Viewport/Content");
    ASSERT_TRUE(content);
    ASSERT_EQ(content->childCount(), 1u);  // the table's one row, reached at chapter 1
    engine::GameObject* entry = content->GetChild(0);
    EXPECT_EQ(TextOf(Below(entry, "titleText")), "第1章 第1关");
    engine::GameObject* rewards = Below(entry, "rewardRoot");
    ASSERT_EQ(rewards->childCount(), 2u);
    EXPECT_EQ(TextOf(Below(rewards->GetChild(0), "cntText")), "500");
    EXPECT_EQ(TextOf(Below(rewards->GetChild(1), "cntText")), "5");
    EXPECT_TRUE(Shown(panel->Find("bg/adEmpty")));  // the row has no advert reward

    // Balances are taken right before the claim, so the checks measure the claim alone and not
    // what the game started with.
    const std::int64_t coins = PlayerData::Instance().Coin;
    const int zorbits = Zorbits();
    Tap(*Below(entry, "getBtn"));
    EXPECT_EQ(PlayerData::Instance().Coin, coins + 500);
    EXPECT_EQ(Zorbits(), zorbits + 5);
    // The key is made of chapter, level and reward track: 1_1_1 is chapter 1, level 1, free
    // reward. The advert reward of a milestone ends in 2 instead.
    EXPECT_EQ(SaveDataManager::LoadInt("Lichenbei_GetLipi1_1_1", 0), 1);
    EXPECT_EQ(Count("ReceiveLCB"), 1);
    EXPECT_FALSE(Shown(Below(entry, "getBtn")));
    EXPECT_TRUE(Shown(Below(entry, "overUI")));
    const auto tips = TipsShown();
    EXPECT_NE(std::find(tips.begin(), tips.end(), "获得500金币"), tips.end());

    // The button is hidden by now and can't be tapped, so the handler is called directly and has
    // to refuse by itself.
    entry->GetComponent<LichenbeiData>()->TouchGetBtn();  // a second claim, however it arrives
    EXPECT_EQ(PlayerData::Instance().Coin, coins + 500);
    EXPECT_EQ(Count("ReceiveLCB"), 1);

    Tap(*panel->Find("bg/backBtn"));
    EXPECT_TRUE(FightShown());
    EXPECT_FALSE(SubScreen("LiChengBeiPanel(Clone)"));
    EXPECT_TRUE(logs().Count(engine::LogLevel::Exception) == 0) << logs().Dump();
}

TEST_F(QuestScreensTest, AnyNumberOfMilestonesListsAndAnAdvertRewardPaysOnceWithoutReceiveLCB) {
    // Progress 2-3 reaches the added milestone 203 exactly and stays short of 210, so one test
    // sees both states.
    SaveDataManager::SaveInt("MaxChapter", 2);
    SaveDataManager::SaveInt("NowMaxLevel", 3);
    StartGame();
    Note(EventType::ReceiveLCB, "ReceiveLCB");
    Tap(Tab("FightPanel/top/LichenBtn"));
    engine::GameObject* panelObject = SubScreen("LiChengBeiPanel(Clone)");
    ASSERT_TRUE(panelObject);
    auto* panel = panelObject->GetComponent<LiChengBeiPanel>();
    // A longer track than the shipped one: a reached milestone with an advert reward and
    // tech coins, and one not reached yet.
    Table_LichenBeiData::Data withAdvert{2, 203, {3}, {"20"}, std::vector<int>{1}, std::vector<std::string>{"1500000"}};
    // No advert reward, so this row belongs in the free list only. In the rows made here reward
    // type 3 pays tech coins and type 1 pays coins, as the balances below show.
    Table_LichenBeiData::Data ahead{3, 210, {1}, {"900"}, std::nullopt, std::nullopt};
    // Building again replaces the entry drawn from the shipped table: the free list must then hold
    // 3 entries, not 4, and the advert list 1, since one of the three rows has an advert reward.
    // The frame lets the old entries go before they are counted.
    panel->Build({Table_LichenBeiData::Rows().At(1), withAdvert, ahead});
    StepFrame();

    engine::GameObject* content = panelObject->Find("bg/list/Viewport/Content");
    engine::GameObject* adContent = panelObject->Find("bg/adList/Viewport/adContent");
    ASSERT_EQ(content->childCount(), 3u);
    ASSERT_EQ(adContent->childCount(), 1u);
    EXPECT_FALSE(Shown(panelObject->Find("bg/adEmpty")));
    EXPECT_TRUE(Shown(Below(content->GetChild(2), "lockUI")));
    EXPECT_FALSE(Shown(Below(content->GetChild(2), "getBtn")));
    engine::GameObject* adEntry = adContent->GetChild(0);
    EXPECT_EQ(TextOf(Below(Below(adEntry, "rewardRoot")->GetChild(0), "cntText")), BigNumber::Format(BigInteger(1500000)));

    const std::int64_t coins = PlayerData::Instance().Coin;
    Tap(*Below(adEntry, "getBtn"));  // adverts grant at once here
    EXPECT_EQ(PlayerData::Instance().Coin, coins + 1500000);
    // The two rewards of a milestone are recorded apart: claiming the advert one sets the key
    // ending in 2 and leaves the free one at 0.
    EXPECT_EQ(SaveDataManager::LoadInt("Lichenbei_GetLipi2_3_2", 0), 1);
    EXPECT_EQ(SaveDataManager::LoadInt("Lichenbei_GetLipi2_3_1", 0), 0);
    // Only a free claim sends this event; the count goes to 1 further down, when the free reward
    // is taken.
    EXPECT_EQ(Count("ReceiveLCB"), 0);
    adEntry->GetComponent<LichenbeiData>()->TouchGetBtn();
    EXPECT_EQ(PlayerData::Instance().Coin, coins + 1500000);

    const BigInteger stones = PlayerData::Instance().TechCoin;
    // The free reward of the same milestone can still be claimed after its advert reward was paid.
    Tap(*Below(content->GetChild(1), "getBtn"));
    EXPECT_EQ(PlayerData::Instance().TechCoin, stones + BigInteger(20));
    EXPECT_EQ(Count("ReceiveLCB"), 1);
}

TEST_F(QuestScreensTest, TappingTheFightTabAgainClosesASubScreenAndBringsTheFightPageBack) {
    StartGame();
    // One game runs through all three screens, so each pass also shows that the one before left
    // nothing behind.
    for (const char* button : {"LichenBtn", "archiveBtn", "handbookBtn"}) {
        Tap(Tab(std::string("FightPanel/top/") + button));
        ASSERT_FALSE(FightShown()) << button;
        // Exactly one child, so that opening a sub-screen neither fails nor stacks a second one.
        ASSERT_EQ(At(Tab("DialogRoot"))->childCount(), 1u) << button;
        // The fight tab is already the selected one here; the repeated tap is what closes the
        // sub-screen.
        Tap(kFightTabToggle);
        // A closed sub-screen may stay among the children until the frame is over, so the count is
        // taken after a step.
        StepFrame();
        EXPECT_TRUE(FightShown()) << button;
        EXPECT_EQ(At(Tab("DialogRoot"))->childCount(), 0u) << button;
    }
}

TEST_F(QuestScreensTest, TheHandbookAndTheAchievementsHaveTheirWayBack) {
    StartGame();
    for (const char* button : {"handbookBtn", "archiveBtn"}) {
        Tap(Tab(std::string("FightPanel/top/") + button));
        // Taken as the only child of DialogRoot and not by name, so the same steps serve both
        // screens; each has its back button at the same path.
        engine::GameObject* sub = Child(At(Tab("DialogRoot")), 0);
        ASSERT_TRUE(sub) << button;
        Tap(*sub->Find("bg/backBtn"));
        EXPECT_TRUE(FightShown()) << button;
        StepFrame();
        EXPECT_EQ(At(Tab("DialogRoot"))->childCount(), 0u) << button;
    }
}

// ------------------------------------------------------------------ achievements

TEST_F(QuestScreensTest, AReachedStageShowsItsClaimAndReceivePaysAndMovesToTheNextStage) {
    StartGame();
    // Reported before the page is opened, so the row is built with it. Fifty is exactly the first
    // stage's target.
    AchievementData::Instance().ReportProgress(Achieve::KILL_MONSTER, "50");
    Tap(Tab("FightPanel/top/archiveBtn"));
    engine::GameObject* sub = SubScreen("ArchevementPanel(Clone)");
    ASSERT_TRUE(sub);
    engine::GameObject* list = sub->Find("bg/list/Viewport/Content");
    ASSERT_EQ(list->childCount(), 16u);  // one row per kind, in kind order
    // Kinds are numbered from 1 and children from 0, hence the minus one. The next check makes
    // sure that the row found this way is really of that kind.
    engine::GameObject* row = list->GetChild(static_cast<std::size_t>(Achieve::KILL_MONSTER) - 1);
    EXPECT_EQ(row->GetComponent<ArchivementItemComponent>()->kind, Achieve::KILL_MONSTER);
    EXPECT_EQ(TextOf(Below(row, "progressText")), "50/50");
    EXPECT_EQ(TextOf(Below(row, "coinRoot/coinText")), BigNumber::Format(BigInteger(10000)));
    EXPECT_EQ(TextOf(Below(row, "zorbitRoot/zorbitText")), "x2");
    ASSERT_TRUE(Shown(Below(row, "getBtn")));
    // A stage not reached shows no claim.
    EXPECT_FALSE(Shown(Below(list->GetChild(static_cast<std::size_t>(Achieve::TAP_MINE) - 1), "getBtn")));
    // The level kind names its target as chapter-level.
    EXPECT_EQ(TextOf(Below(list->GetChild(static_cast<std::size_t>(Achieve::NORMAL_LEVEL_PASS) - 1), "progressText")),
              "0-0/1-10");

    const std::int64_t coins = PlayerData::Instance().Coin;
    const int zorbits = Zorbits();
    Tap(*Below(row, "getBtn"));
    EXPECT_EQ(PlayerData::Instance().Coin, coins + 10000);
    EXPECT_EQ(Zorbits(), zorbits + 2);
    // Claiming moves the kind on to stage 2 but doesn't reset what was counted: the same 50 now
    // stands against a target of 100, so the claim button goes away.
    EXPECT_EQ(AchievementData::Instance().Get(Achieve::KILL_MONSTER)->level, 2);
    EXPECT_EQ(TextOf(Below(row, "progressText")), "50/100");
    EXPECT_FALSE(Shown(Below(row, "getBtn")));
    // Called directly while the new stage is unfinished: it must pay nothing, even though the
    // stage before was claimed a moment ago.
    row->GetComponent<ArchivementItemComponent>()->TouchGetBtn();
    EXPECT_EQ(PlayerData::Instance().Coin, coins + 10000);
}

// The level kind's bar counts levels: chapter 1 has ten, the later ones fifteen; level 0 of a
// chapter reads as the chapter before at its last level.
TEST_F(QuestScreensTest, TheMainLineBarCountsLevelsNotLevelKeys) {
    StartGame();
    AchievementData& data = AchievementData::Instance();
    // The key is the chapter times 1000 plus the level, so 2000 is chapter 2 at level 0, which the
    // row shows as 1-10. That is just enough for the first stage.
    data.ReportProgress(Achieve::NORMAL_LEVEL_PASS, "2000");
    // The first stage is claimed through the data, without the page, so the row opens on the
    // second stage with its target 2-15.
    ASSERT_TRUE(data.Receive(Achieve::NORMAL_LEVEL_PASS));
    Tap(Tab("FightPanel/top/archiveBtn"));
    engine::GameObject* list = Below(SubScreen("ArchevementPanel(Clone)"), "bg/list/Viewport/Content");
    ASSERT_TRUE(list);
    engine::GameObject* row = list->GetChild(static_cast<std::size_t>(Achieve::NORMAL_LEVEL_PASS) - 1);
    ASSERT_EQ(TextOf(Below(row, "progressText")), "1-10/2-15");
    const auto* bar = row->GetComponent<ArchivementItemComponent>()->progressBar.Get();
    ASSERT_TRUE(bar);
    // The fill is 10 / (10 + 15) = 0.4. Dividing the level keys themselves would give a very
    // different share, which the small tolerance doesn't let through.
    EXPECT_NEAR(bar->fillAmount(), 10.0f / 25.0f, 0.001f) << "ten levels passed of the twenty-five the stage asks";
}

// The progress shown stops at the stage's target, whatever was counted past it; the main
// line's chapter 2 at level 0 is 1-10, the last level of chapter 1.
TEST_F(QuestScreensTest, AProgressPastItsTargetReadsAsTheTarget) {
    StartGame();
    AchievementData& data = AchievementData::Instance();
    // Reports of this kind add up: 4 and then 60 make 64, so the second report carries the count
    // past 50 without landing on it.
    data.ReportProgress(Achieve::KILL_MONSTER, "4");
    data.ReportProgress(Achieve::KILL_MONSTER, "60");     // 64 of 50
    data.ReportProgress(Achieve::COIN_EARN, "21500");     // of 20K
    data.ReportProgress(Achieve::UNLOCK_FACTORY, "4");    // of 2
    data.ReportProgress(Achieve::TAP_MINE, "7");          // of 10: short of it
    data.ReportProgress(Achieve::NORMAL_LEVEL_PASS, "2000");
    Tap(Tab("FightPanel/top/archiveBtn"));
    engine::GameObject* list = Below(SubScreen("ArchevementPanel(Clone)"), "bg/list/Viewport/Content");
    ASSERT_TRUE(list);
    // All but the mine taps have reached their target, and their rows show the target on both
    // sides. The 7/10 row makes sure that an unfinished count is still shown as it is.
    const std::pair<Achieve, std::string> shown[] = {
        {Achieve::KILL_MONSTER, "50/50"},
        {Achieve::COIN_EARN, BigNumber::Format(BigInteger(20000)) + "/" + BigNumber::Format(BigInteger(20000))},
        {Achieve::UNLOCK_FACTORY, "2/2"},
        {Achieve::TAP_MINE, "7/10"},
        {Achieve::NORMAL_LEVEL_PASS, "1-10/1-10"},
    };
    for (const auto& [kind, text] : shown) {
        // The same checks run for every kind, so a failure has to name the one it belongs to.
        SCOPED_TRACE(AchievementData::KindName(kind));
        engine::GameObject* row = list->GetChild(static_cast<std::size_t>(kind) - 1);
        EXPECT_EQ(TextOf(Below(row, "progressText")), text);
        // Cutting the shown number off at the target must not hide the claim; only the unfinished
        // kind goes without a button.
        EXPECT_EQ(Shown(Below(row, "getBtn")), kind != Achieve::TAP_MINE);
    }
}

TEST_F(QuestScreensTest, AStageRowOfAnotherKindIsLoggedAsAWrongKey) {
    StartGame();
    // Stage 17 of a kind with 16 stages lands on the next kind's first row.
    const auto row = AchievementData::Instance().GetTableRow(Achieve::UNLOCK_ZORBIT, 17);
    // Asking past the last stage still gives a row, one of another kind, so callers can't take a
    // result as proof of a valid stage. The log line names the kind and stage asked for.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->type, static_cast<int>(Achieve::ENDLESS_LEVEL_PASS));
    EXPECT_TRUE(logs().Contains("wrongKeyId:1,17")) << logs().Dump();
}

// ------------------------------------------------------------------ dispatch quests

namespace {

// Starts the game with quests and mining unlocked, four Zorbits to send and a known first quest,
// so the tests can state exact rewards.
class DispatchQuestTest : public QuestScreensTest {
protected:
    // The order matters: the saves and the fixed draw must be in place before StartGame, because
    // the quest list is drawn during start-up. The random source is given back right after it.
    void SetUp() override {
        QuestScreensTest::SetUp();
        // One bit for each unlocked function, at the position of its enum value.
        SaveDataManager::SaveInt("UnlockProgress",
                                 (1 << static_cast<int>(FunctionType::Quest)) | (1 << static_cast<int>(FunctionType::mining)));
        // Marks kinds 1 to 4 as available; the tests below count on the quest dialog offering
        // these four.
        for (int kind = 1; kind <= 4; ++kind) SaveDataManager::SaveInt("playerPhotoLook_" + std::to_string(kind), 1);
        // The list is drawn when the quests open, at start-up: quest 1 (quality 1, 3 hours).
        Draw(5 / 120.0);
        StartGame();
        engine::Random::SetSource(nullptr);
        // The coin rewards rest on this figure: an output of 4 a second is 4 x 3600 = 14400 coins
        // an hour. If the starting mine changes, this fails first and explains the sums further
        // down.
        ASSERT_EQ(EconomyManager::Instance().mining()->GetTotalOutput(), 4);
    }
    // The random source is shared by the whole program, so it is given back here even when a test
    // stopped halfway through with a fixed draw.
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        QuestScreensTest::TearDown();
    }
    // Every draw of the shared random generator gives this value.
    static void Draw(double value) {
        // The value is copied into the source, which stays in force for later draws until another
        // one is set.
        engine::Random::SetSource([value] { return value; });
    }
    // The manager doesn't exist while quests are locked, so this is for tests whose fixture has
    // unlocked them.
    static QuestManager& Quests() { return *QuestFeatureManager::Instance().questManager(); }
    // The index is the place in the list, not the quest's id, and it matches the index used with
    // Quests().
    engine::GameObject* Row(int i) { return Child(At(std::string(kNormal) + "QuestPanel/bg/list/Viewport/Content"), static_cast<std::size_t>(i)); }
    // Null once the dialog is closed, which the tests use to tell whether a start went through.
    QuestInfoDialog* Info() {
        engine::GameObject* o = Panel(QuestInfoDialog::kName);
        return o ? o->GetComponent<QuestInfoDialog>() : nullptr;
    }
    // Entry i in the list shows offered[i] of the dialog, so the two can be used with the same
    // index.
    engine::GameObject* PickItem(int i) {
        return Child(At(std::string(kHintBox) + "QuestInfoDialog/bg/zorbitList/Viewport/Content"), static_cast<std::size_t>(i));
    }
};

}  // namespace

TEST_F(DispatchQuestTest, PicksFillTheFreeSlotsAFullDialogRefusesAndAnUnpickEmptiesTheSlot) {
    QuestPanel::OpenFromEntrance();
    StepFrame();
    ASSERT_TRUE(Panel(QuestPanel::kName));
    ASSERT_GE(Quests().QuestCount(), 1);
    // The quality of a quest is also its number of slots, so the test follows the table and
    // doesn't assume a single slot.
    const int quality = Table_task_data::Rows().At(Quests().QuestId(0)).quality;
    Tap(*Row(0)->Find("sendBtn"));
    QuestInfoDialog* info = Info();
    ASSERT_TRUE(info);
    ASSERT_EQ(info->sendSlots.size(), static_cast<std::size_t>(quality));
    // One Zorbit more than there are slots is needed below to try a pick with every slot taken;
    // four on offer leave room for up to three slots.
    ASSERT_EQ(info->items.size(), 4u);

    for (int i = 0; i < quality; ++i) Tap(*PickItem(i)->Find("Icon"));
    for (int i = 0; i < quality; ++i) {
        // A slot holds the Level of the Zorbit picked, and picks fill the slots from the first one
        // on.
        EXPECT_EQ(info->sendSlots[static_cast<std::size_t>(i)], info->offered[static_cast<std::size_t>(i)].Level);
        EXPECT_TRUE(Shown(PickItem(i)->Find("CheckMark")));
        EXPECT_TRUE(Shown(At(std::string(kHintBox) + "QuestInfoDialog/bg/slots/slot" + std::to_string(i) + "/icon")));
    }
    Tap(*PickItem(quality)->Find("Icon"));  // every slot taken
    EXPECT_FALSE(Shown(PickItem(quality)->Find("CheckMark")));
    const auto tips = TipsShown();
    EXPECT_NE(std::find(tips.begin(), tips.end(), QuestInfoDialog::kSlotsFullTip), tips.end());

    // A picked entry is taken back through its check mark, not by tapping the icon again.
    Tap(*PickItem(0)->Find("CheckMark"));
    // Zero stands for an empty slot.
    EXPECT_EQ(info->sendSlots[0], 0);
    EXPECT_FALSE(Shown(PickItem(0)->Find("CheckMark")));
    EXPECT_FALSE(Shown(At(std::string(kHintBox) + "QuestInfoDialog/bg/slots/slot0/icon")));
    // The chance on show has to be worked out anew after an unpick, so it is compared with what
    // the manager gives for the slots as they are now.
    EXPECT_EQ(TextAt(std::string(kHintBox) + "QuestInfoDialog/bg/rateText"),
              "双倍奖励概率：" + std::to_string(Quests().DoubleRate(0, info->sendSlots)) + "%");
    Tap(*PickItem(quality)->Find("Icon"));  // the freed slot takes the next pick
    // The pick that was refused before is accepted now and lands in slot 0, the one set free.
    EXPECT_EQ(info->sendSlots[0], info->offered[static_cast<std::size_t>(quality)].Level);
}

// Quest 1 (3 hours, 5 stones and 1 x the mine's 14400 coins an hour), sent with its
// recommended Zorbit, which makes the chance 100: collected, it pays both rewards doubled.
TEST_F(DispatchQuestTest, AQuestSentIsCollectedOnceItsTimeHasRunAndPaysExactlyWhatItShowed) {
    QuestPanel::OpenFromEntrance();
    // Fixes the draws from here on, so that the quest drawn as a replacement at the end is known
    // too.
    Draw(0.99);
    StepFrame();
    ASSERT_EQ(Quests().QuestId(0), 1);
    // One hour of the mine at an output of 4: 4 x 3600 = 14400, before any doubling.
    EXPECT_EQ(TextOf(Row(0)->Find("reward1/Text")), "x" + BigNumber::Format(BigInteger(14400)));
    Tap(*Row(0)->Find("sendBtn"));
    // Starting with empty slots must bring up a tip and leave the dialog open, so the same dialog
    // is used for the real start.
    Tap(std::string(kHintBox) + "QuestInfoDialog/bg/startBtn");  // nothing picked yet
    const auto tips = TipsShown();
    EXPECT_NE(std::find(tips.begin(), tips.end(), QuestInfoDialog::kNoneSentTip), tips.end());
    ASSERT_TRUE(Info());
    ASSERT_TRUE(Info()->offered[0].Recommended);
    Tap(*PickItem(0)->Find("Icon"));
    EXPECT_EQ(TextAt(std::string(kHintBox) + "QuestInfoDialog/bg/rateText"), "双倍奖励概率：100%");
    Tap(std::string(kHintBox) + "QuestInfoDialog/bg/startBtn");
    StepFrame();
    EXPECT_FALSE(Info());
    ASSERT_TRUE(Quests().IsStarted(0));
    // A quest under way can be neither sent again, nor swapped through an advert, nor collected
    // early; just the time left is shown.
    EXPECT_FALSE(Shown(Row(0)->Find("sendBtn")));
    EXPECT_FALSE(Shown(Row(0)->Find("adRefreshBtn")));
    EXPECT_FALSE(Shown(Row(0)->Find("getBtn")));
    EXPECT_EQ(TextOf(Row(0)->Find("timeText")), "剩余 03:00:00");

    // The mine turns out more meanwhile: the quest pays the figure it was drawn with.
    PlayerData::Instance().AddCoin(100000);
    // One more factory raises the output. If the payout were worked out at collection, the coins
    // below would come to more than 28800.
    ASSERT_TRUE(EconomyManager::Instance().mining()->UnlockFactory(2));
    // The clock is moved by exactly the quest's three hours, so the end itself must already count
    // as finished. The frames after it let the row catch up.
    now = now.AddSeconds(3 * 3600);
    StepFrame(2);
    ASSERT_TRUE(Shown(Row(0)->Find("getBtn")));
    // Read after the factory was unlocked and the clock moved, so neither its price nor the income
    // of those hours enters the comparison.
    const int stones = PlayerData::Instance().BreakStone;
    const std::int64_t coins = PlayerData::Instance().Coin;
    Tap(*Row(0)->Find("getBtn"));
    engine::GameObject* finish = Panel(FinishQuestDialog::kName);
    ASSERT_TRUE(finish);
    EXPECT_TRUE(Shown(finish->Find("bg/doubleUI")));
    // Doubled means 2 x 5 = 10 stones and 2 x 14400 = 28800 coins. They are in the balance as soon
    // as the finish dialog shows, before it is confirmed.
    EXPECT_EQ(PlayerData::Instance().BreakStone, stones + 10);
    EXPECT_EQ(PlayerData::Instance().Coin, coins + 28800);
    engine::GameObject* rewards = finish->Find("bg/content");
    ASSERT_EQ(rewards->childCount(), 2u);
    EXPECT_EQ(TextOf(rewards->GetChild(0)->Find("Text")), "突破石x10");
    EXPECT_EQ(TextOf(rewards->GetChild(1)->Find("Text")), "金币x" + BigNumber::Format(BigInteger(28800)));
    // Gives a readable name for a missing image or sprite, so the comparison fails without
    // following a null pointer.
    auto icon = [&](std::size_t i) {
        auto* image = rewards->GetChild(i)->GetComponent<engine::Image>();
        return image && image->sprite() ? image->sprite()->name() : std::string("<none>");
    };
    EXPECT_EQ(icon(0), "image/道具-突破石");
    EXPECT_EQ(icon(1), "image/金币高清");
    Tap(*finish->Find("bg/okBtn"));
    StepFrame();
    EXPECT_FALSE(Panel(FinishQuestDialog::kName));
    // A new quest of the free pool takes the collected one's place (at 0.99: quest 12).
    ASSERT_EQ(Quests().QuestCount(), 2);
    // The new quest is found at index 1, not at index 0 where the collected one was: indices shift
    // on collection, so don't hold on to one.
    EXPECT_EQ(Quests().QuestId(1), 12);
    EXPECT_FALSE(Quests().IsStarted(1));
}

// Sent with another Zorbit the chance is 20%; started after an advert it is 100.
TEST_F(DispatchQuestTest, AQuestStartedAfterAnAdvertPaysDoubleForSure) {
    QuestPanel::OpenFromEntrance();
    Draw(0.99);
    StepFrame();
    ASSERT_EQ(Quests().QuestId(0), 1);
    Tap(*Row(0)->Find("sendBtn"));
    ASSERT_TRUE(Info());
    // The second Zorbit must not be the recommended one, or the chance would already be 100 and
    // the advert would prove nothing.
    ASSERT_FALSE(Info()->offered[1].Recommended);
    Tap(*PickItem(1)->Find("Icon"));
    EXPECT_EQ(TextAt(std::string(kHintBox) + "QuestInfoDialog/bg/rateText"), "双倍奖励概率：20%");
    Tap(std::string(kHintBox) + "QuestInfoDialog/bg/adStartBtn");
    // The quest starts only once the advert has given its reward, some frames after the tap, hence
    // the wait of up to five seconds.
    ASSERT_TRUE(StepUntil([&] { return Quests().IsStarted(0); }, 5.0)) << "the advert's reward never came";
    StepFrame();
    EXPECT_FALSE(Info());
    // The chance is kept with the quest itself: 100 because of the advert, although the slots
    // alone gave 20.
    EXPECT_EQ(Quests().Quests()[0]["doubleRate"], 100);

    now = now.AddSeconds(3 * 3600);
    StepFrame(2);
    const int stones = PlayerData::Instance().BreakStone;
    const std::int64_t coins = PlayerData::Instance().Coin;
    Tap(*Row(0)->Find("getBtn"));
    // The same sums as for a quest sent with its recommended Zorbit: 2 x 5 stones and 2 x 14400
    // coins.
    EXPECT_EQ(PlayerData::Instance().BreakStone, stones + 10);
    EXPECT_EQ(PlayerData::Instance().Coin, coins + 28800);
}

// Whatever order a quest's recommended kinds were drawn in, a player who picks the marked
// kinds as the dialog lists them gets the best chance; each empty slot shows the kind it wants.
TEST_F(DispatchQuestTest, TheMarkedKindsPickedAsListedGiveTheBestChanceForEveryRecommendationOrder) {
    const std::string info = std::string(kHintBox) + "QuestInfoDialog/bg/";
    for (const auto& [id, row] : Table_task_data::Rows()) {
        // Has to start sorted, because next_permutation ends at the last order: from 1,2,3,4 it
        // goes through all 24.
        std::vector<int> kinds{1, 2, 3, 4};
        do {
            // Only the first kinds of each order are used, as many as the quest has slots. With
            // one slot, each kind therefore comes up six times among the 24 orders.
            const std::vector<int> recommended(kinds.begin(), kinds.begin() + row.quality);
            SCOPED_TRACE("quest " + std::to_string(id) + " recommends " + ::testing::PrintToString(recommended));
            // Written in the form the quests are saved in and not yet started, so the
            // recommendation can be set freely instead of being drawn.
            const nlohmann::json quest = {{"id", id}, {"poolType", 1}, {"isStart", false}, {"recommend", recommended}};
            SaveDataManager::SaveString("QuestSaveData", nlohmann::json::array({quest}).dump());
            EventManager::Instance().Dispatch(EventType::FeatureUnlocked, FunctionType::Quest);  // read back
            QuestPanel::OpenFromEntrance();
            StepFrame();
            Tap(*Row(0)->Find("sendBtn"));
            QuestInfoDialog* dialog = Info();
            ASSERT_TRUE(dialog);
            for (int slot = 0; slot < row.quality; ++slot) {
                engine::GameObject* want = At(info + "slots/slot" + std::to_string(slot) + "/want");
                // Nothing is picked yet, so each slot must show its wish, in the order of the
                // recommendation and not in that of the list.
                ASSERT_TRUE(Shown(want));
                auto* image = want->GetComponent<engine::Image>();
                EXPECT_EQ(image && image->sprite() ? image->sprite()->name() : "",
                          PlayerData::GetTowerSpritePath(recommended[static_cast<std::size_t>(slot)]));
            }
            // Picks go by the order of the list, which often differs from the recommended order.
            // The chance must still reach 100, so it can't depend on which slot a kind lands in.
            for (std::size_t i = 0; i < dialog->offered.size(); ++i)
                if (dialog->offered[i].Recommended) Tap(*PickItem(static_cast<int>(i))->Find("Icon"));
            EXPECT_EQ(TextAt(info + "rateText"), "双倍奖励概率：100%");
            EXPECT_FALSE(Shown(At(info + "slots/slot0/want"))) << "a filled slot shows what it holds";
            // Both the dialog and the quest page are closed, so the next pass builds them from the
            // quest saved for it.
            dialog->Close(true);
            UIManager::Instance().CloseUI(QuestPanel::kName, true);
            StepFrame();
        } while (std::next_permutation(kinds.begin(), kinds.end()));
    }
}

// A start refused tells the player why: the quest already under way, or a Zorbit away on
// another quest.
TEST_F(DispatchQuestTest, ARefusedStartSaysWhy) {
    struct Case {
        const char* what;
        // Runs between the pick and the press on start, with the Zorbit already chosen in the
        // dialog. A failed ASSERT inside it leaves only this function, not the test around it.
        std::function<void(QuestManager&, int picked)> meanwhile;
        const char* tip;
    };
    // The first case starts the very quest the dialog is open for; the second uses up the picked
    // Zorbit on quest 1 while quest 0 stays free.
    const Case cases[] = {
        {"started meanwhile", [](QuestManager& q, int picked) { ASSERT_EQ(q.StartQuest(0, {picked}), QuestManager::Result::Done); },
         QuestInfoDialog::kAlreadyStartedTip},
        {"the Zorbit sent away meanwhile",
         [](QuestManager& q, int picked) { ASSERT_EQ(q.StartQuest(1, {picked}), QuestManager::Result::Done); },
         QuestInfoDialog::kAwayTip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty list read back is filled with two new quests, neither under way, so the second
        // case isn't hindered by what the first one started.
        SaveDataManager::SaveString("QuestSaveData", "[]");
        EventManager::Instance().Dispatch(EventType::FeatureUnlocked, FunctionType::Quest);
        ASSERT_EQ(Quests().QuestCount(), 2);
        QuestPanel::OpenFromEntrance();
        StepFrame();
        Tap(*Row(0)->Find("sendBtn"));
        ASSERT_TRUE(Info());
        Tap(*PickItem(0)->Find("Icon"));
        // Taken from the dialog's slot, so that what happens meanwhile concerns the same Zorbit
        // that the player is about to send.
        const int picked = Info()->sendSlots[0];
        c.meanwhile(Quests(), picked);
        Tap(std::string(kHintBox) + "QuestInfoDialog/bg/startBtn");
        const auto tips = TipsShown();
        // Looks for the tips of all cases: the fitting one must appear exactly once and the other
        // not at all, so a wrong reason fails as well as a missing one.
        for (const Case& other : cases)
            EXPECT_EQ(std::count(tips.begin(), tips.end(), std::string(other.tip)), other.tip == c.tip ? 1 : 0) << other.tip;
        ASSERT_TRUE(Info()) << "the dialog stays for another try";
        Info()->Close(true);
        UIManager::Instance().CloseUI(QuestPanel::kName, true);
        // Tips stay on screen for a while. Without this wait the first case's tip would still be
        // counted in the second.
        ASSERT_TRUE(StepUntil([&] { return TipsShown().empty(); }, 10.0));
    }
}

TEST_F(QuestScreensTest, TheQuestEntranceTellsWhereQuestsOpenWhileTheyAreLocked) {
    StartGame();
    // While quests are locked there is no manager at all, so the entrance has to cope without one.
    ASSERT_FALSE(QuestFeatureManager::Instance().questManager());
    QuestPanel::OpenFromEntrance();
    // Gives a panel that was opened by mistake the chance to appear before its absence is checked.
    StepFrame();
    EXPECT_FALSE(Panel(QuestPanel::kName));
    const auto tips = TipsShown();
    EXPECT_NE(std::find(tips.begin(), tips.end(), QuestPanel::kLockedTip), tips.end());
}
