// The start screen's battle side: the battle tab (chapter cards, daily sign-in checks, the
// ranked entrance, sub-screens), the chapter sweep and the saved line-up panels.
#include <gtest/gtest.h>

#include <string>

#include "BattleScreenFixture.h"
#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "data/BattleFormular.h"
#include "data/BoardGrid.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TechniqueType.h"
#include "data/TimeDataCom.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Sprite.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Image.h"
#include "panels/battle/ChapterNode.h"
#include "panels/battle/FightPanel.h"
#include "panels/battle/LootPanel.h"
#include "panels/battle/nowTowerPanel.h"
#include "services/AdvertOverlay.h"
#include "services/RewardVideoService.h"
#include <algorithm>
#include "tables/Table_chapterData.h"
#include "ui/UIManager.h"
#include "ui/lists/InfiniteScrollView.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

constexpr const char* kTab = "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/";
constexpr const char* kNormal = "Dialog/DialogRoot/NormalUI/";
constexpr const char* kDialogs = "Dialog/UIRoot/HintBoxUI/";

// Adds shortcuts for the start screen to the battle fixture. Tests store their save data first,
// call StartGame, and only then use the helpers that look at the tab.
class StartScreenTest : public BattleScreenFixture {
protected:
    // The path constant ends in a slash for appending children, so the slash is cut off to find
    // the tab itself. The lookup is not required: a tab that was removed gives nullptr, which lets
    // a test check for its absence.
    FightPanel* Tab() {
        engine::GameObject* object = At(std::string(kTab).substr(0, std::string(kTab).size() - 1), false);
        return object ? object->GetComponent<FightPanel>() : nullptr;
    }
    bool DayDot() { return Active(std::string(kTab) + "FightPanel/top/dayBtn/dayRedPot"); }
    // The extra frame lets the newly opened panel run once before its texts are read or its
    // buttons tapped.
    void Open(const char* name, UIArgs args = {}) {
        UIManager::Instance().OpenUI(name, nullptr, std::move(args));
        StepFrame();
    }
    // Seconds of clock and frames together.
    void Live(int seconds) {
        // StepSeconds leaves the member now as it is, so code that compares clock times would see
        // no time pass. Moving both in steps of one second lets a check that runs every second
        // meet each clock second in turn.
        for (int s = 0; s < seconds; ++s) {
            now = now.AddSeconds(1);
            StepSeconds(1);
        }
    }
    // A null object, no Image and an Image without a sprite all give the empty string, so a
    // comparison fails cleanly instead of crashing.
    static std::string SpriteAt(engine::GameObject* object) {
        auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name() : "";
    }
    static void SaveLineup(const BoardGrid& grid) {
        SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(grid));
    }
};

}  // namespace

// ------------------------------------------------------------------ battle tab

TEST_F(StartScreenTest, TheCardsRunToTheFirstChapterNotReachedAndOpenAtTheHighestReached) {
    SaveDataManager::SaveInt("MaxChapter", 3);
    StartGame();
    FightPanel* tab = Tab();
    ASSERT_TRUE(tab);
    InfiniteScrollView* list = tab->infiniteScrollView.Get();
    ASSERT_TRUE(list);
    // With 3 stored as the highest chapter the list holds chapters 1 to 3 and one more that is
    // still ahead, so 4 cards, whose ids count from 1.
    ASSERT_EQ(list->dataArray.size(), 4u);
    for (int card = 0; card < 4; ++card)
        EXPECT_EQ(static_cast<ChapterNode::Data&>(*list->dataArray[card]).id, card + 1);
}

TEST_F(StartScreenTest, ANewPlayerSeesTheSignInDotAndTheFirstCheckEndsItsChain) {
    StartGame();
    // Listening starts after StartGame, so events raised while the game comes up are not counted.
    Note(EventType::UI_DayGetOK, "UI_DayGetOK");
    EXPECT_TRUE(DayDot());
    const int day = PlayerData::Instance().Day;
    // Just over a second, enough for the first check to run. The three further seconds would show
    // a second event if the chain kept going. The clock stands still throughout, so the day must
    // not change.
    StepSeconds(1.1);
    EXPECT_EQ(Count("UI_DayGetOK"), 1);
    StepSeconds(3);
    EXPECT_EQ(Count("UI_DayGetOK"), 1);
    EXPECT_EQ(PlayerData::Instance().Day, day);
}

TEST_F(StartScreenTest, TheFirstCheckAfterMidnightOpensTheNextSignInDayOnce) {
    // Thirty seconds before midnight, and the reward timer below is given the same thirty seconds,
    // so the timer and the calendar day run out together.
    now = DateTime(2024, 3, 5, 23, 59, 30, 0, DateTimeKind::Local);
    // The day's reward and its advert reward were taken, the panel was seen.
    TimeDataCom::Instance().StartTimer(std::string(SaveKeys::use_day_reward.text), 30);
    SaveDataManager::SaveString(SaveKeys::use_day_reward, "isOK");
    SaveDataManager::SaveInt(SaveKeys::nextDayIsOk, 0);
    SaveDataManager::SaveInt(SaveKeys::adDayIsOk, 1);
    SaveDataManager::SaveInt(SaveKeys::adDayIsOk_IsShow, 1);
    StartGame();
    Note(EventType::UI_DayGetOK, "UI_DayGetOK");
    EXPECT_FALSE(DayDot());
    const int day = PlayerData::Instance().Day;
    EventManager::Instance().Dispatch(EventType::UI_DayGetOver);  // a second chain alongside the first

    // This brings the clock to 23:59:59, one second short of the change, where nothing may have
    // happened yet. The next three seconds lead to 00:00:02.
    Live(29);
    EXPECT_EQ(Count("UI_DayGetOK"), 0);
    EXPECT_FALSE(DayDot());
    Live(3);
    // Two chains are running and both see the new day, yet the day may advance by one only: the
    // first check that opens it has to make the second find nothing left to open.
    EXPECT_EQ(PlayerData::Instance().Day, day + 1);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::nextDayIsOk, 0), 1);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::adDayIsOk, 1), 0);
    EXPECT_TRUE(DayDot());
    EXPECT_EQ(Count("UI_DayGetOK"), 2);  // each chain ends with it
    // Three seconds into the new day and beyond, no late check may advance it again.
    Live(3);
    EXPECT_EQ(PlayerData::Instance().Day, day + 1);
}

TEST_F(StartScreenTest, AnAdvertClaimAfterTheTabsMidnightCheckPaysTheShownDayAndLeavesTheNewDayWhole) {
    // Ten seconds before midnight: the free claim is made on day 1, and the twelve seconds lived
    // through afterwards end at 00:00:02 on day 2 with the dialog still open.
    now = DateTime(2024, 3, 5, 23, 59, 50, 0, DateTimeKind::Local);
    StartGame();
    PlayerData& player = PlayerData::Instance();
    const std::string day = std::string(kNormal) + "dayPanel/bg/";
    Tap(std::string(kTab) + "FightPanel/top/dayBtn");
    ASSERT_TRUE(Panel("dayPanel"));
    Tap(day + "getBtn");
    // Read after the free claim, so the difference measured later is the advert's share alone.
    const int zorbits = player.Population[2];  // day 1 gives one level-2 Zorbit, two by advert
    Live(12);                                   // the tab beneath starts day 2 at midnight
    ASSERT_EQ(player.Day, 2);

    Tap(day + "adBtn");
    // The grant may take some frames to arrive, so the test waits for the count to change rather
    // than for a fixed time.
    ASSERT_TRUE(StepUntil([&] { return player.Population[2] != zorbits; }, 5));
    StepFrame(2);
    EXPECT_EQ(player.Population[2], zorbits + 2) << "day 1's advert share only";
    // The claim counters are indexed by day. Day 2 must still stand at zero, or the late advert
    // claim for day 1 would have used up part of the new day.
    EXPECT_EQ(player.DayGetCnt[2], 0);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::adDayIsOk, 1), 0);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::nextDayIsOk, 0), 1);
    // The dialog now offers day 2, both claims.
    EXPECT_TRUE(Active(day + "getBtn"));
    EXPECT_TRUE(Active(day + "adBtn"));
    const int tickets = player.MopUpCard;
    // The free claim now belongs to day 2: its counter goes to one and it pays sweep tickets,
    // unlike day 1's Zorbit.
    Tap(day + "getBtn");
    EXPECT_EQ(player.DayGetCnt[2], 1);
    EXPECT_GT(player.MopUpCard, tickets);
}

TEST_F(StartScreenTest, AnUntakenAdvertRewardShowsTheDotUntilTheSignInIsOpenedFromTheTab) {
    // An hour left on the timer keeps the free reward taken for the whole test, so the dot can
    // only come from the advert reward that is still open.
    TimeDataCom::Instance().StartTimer(std::string(SaveKeys::use_day_reward.text), 3600);
    SaveDataManager::SaveString(SaveKeys::use_day_reward, "isOK");
    SaveDataManager::SaveInt(SaveKeys::adDayIsOk, 0);
    StartGame();
    EXPECT_TRUE(DayDot());
    Tap(std::string(kTab) + "FightPanel/top/dayBtn");
    EXPECT_TRUE(Panel("dayPanel"));
    // Opening the panel stores that the offer was seen. That alone puts the dot out, although the
    // advert reward has not been claimed; the default of 0 shows that the 1 was really written.
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::adDayIsOk_IsShow, 0), 1);
    EXPECT_FALSE(DayDot());
}

TEST_F(StartScreenTest, TheRankedEntranceIsLockedBeforeChapterFourLevelSix) {
    // Nothing is stored beforehand, so the player has no chapter progress and the entrance must
    // refuse.
    StartGame();
    Tap(std::string(kTab) + "FightPanel/top/RankEndlessEntrance/EndlessRankBtn");
    EXPECT_FALSE(Panel("EndlessRankPanel"));
    // Read straight after the tap, because the floating tips are only listed while they are on
    // screen.
    const auto tips = TipsShown();
    EXPECT_NE(std::find(tips.begin(), tips.end(), FightPanel::kRankLockedTip), tips.end());
    EXPECT_EQ(PlayerData::Instance().GetRedDot(FightPanel::kRankEntranceDot), 0);
}

TEST_F(StartScreenTest, TheListShadowShowsOnlyOnceTheListHasScrolledPastItsTop) {
    StartGame();
    engine::GameObject* content = At(std::string(kTab) + "FightPanel/ChaperCom/ChaperCom_TF");
    const std::string shadow = std::string(kTab) + "FightPanel/ChaperCom/ChaperCom_YinYing";
    // The content is moved directly instead of being dragged, which allows exact offsets: 23 still
    // counts as the top and 24 is the first that shows the shadow. The x position is kept as it
    // was.
    for (const auto& [y, shown] : {std::pair{0.0f, false}, std::pair{23.0f, false}, std::pair{24.0f, true}}) {
        content->transform().SetLocalPosition({content->transform().localPosition().x, y});
        StepFrame();
        EXPECT_EQ(Active(shadow), shown) << y;
    }
}

TEST_F(StartScreenTest, ASubScreenHidesTheTabUntilItsBackButtonAndATabSwitchRemovesTheTab) {
    StartGame();
    Tap(std::string(kTab) + "FightPanel/top/handbookBtn");
    EXPECT_FALSE(Active(std::string(kTab) + "FightPanel"));
    // The sub-screen is placed under the tab's own DialogRoot, beside the hidden FightPanel, so
    // exactly one child is expected there.
    EXPECT_EQ(At(std::string(kTab) + "DialogRoot")->childCount(), 1u);
    // Sends the event directly in place of a tap on the back button. No frame is stepped before
    // the next check, so the tab has to return within the dispatch.
    EventManager::Instance().Dispatch(EventType::UI_breakStartPanelFight);
    EXPECT_TRUE(Active(std::string(kTab) + "FightPanel"));
    EventManager::Instance().Dispatch(EventType::UI_closeStartMainUI);
    // The removal needs a frame to take effect; afterwards Tab finds no object and returns
    // nullptr.
    StepFrame();
    EXPECT_FALSE(Tab());
}

// ------------------------------------------------------------------ chapter sweep

namespace {
// Adds up one reward over the levels of a chapter, from 1 to levelCount inclusive. The records
// hold the amounts as text, so they are parsed into BigInteger and cannot overflow on the way.
BigInteger ChapterTotal(int chapter, bool gold) {
    BigInteger total = 0;
    for (int level = 1; level <= Table_chapterData::Rows().Get(chapter).levelCount; ++level) {
        const auto record = LevelData::GetLevelRecord(chapter, level);
        total += BigInteger::Parse(gold ? record.coin : record.kjCoin);
    }
    return total;
}
}  // namespace

TEST_F(StartScreenTest, TheSweepShowsTheChaptersTotalsAndNeedsFiveStamina) {
    StartGame();
    // Two chapters, with the panel closed in between, show that the figures follow the chapter
    // passed in and are not left over from the first opening.
    for (int chapter : {1, 2}) {
        Open("LootPanel", {chapter});
        EXPECT_EQ(TextAt(std::string(kNormal) + "LootPanel/bg/goldTextRow/goldText"), BigNumber::Format(ChapterTotal(chapter, true)));
        EXPECT_EQ(TextAt(std::string(kNormal) + "LootPanel/bg/fushiTextRow/fushiText"),
                  BigNumber::Format(ChapterTotal(chapter, false)));
        UIManager::Instance().CloseUI("LootPanel", true);
        StepFrame();
    }
    PlayerData& player = PlayerData::Instance();
    // AddStamina takes a difference, so this leaves exactly 4, one short of the price. The ticket
    // added next makes stamina the only thing lacking.
    player.AddStamina(4 - player.ActCnt);
    player.AddMopUpCard(1);
    Open("LootPanel", {1});
    Tap(std::string(kNormal) + "LootPanel/bg/okBtn");
    EXPECT_TRUE(Panel("GainPowerPanel"));
    EXPECT_TRUE(Panel("LootPanel"));
    // A refused sweep costs nothing: stamina and ticket stay, and the sweep panel remains open
    // under the offer of more stamina.
    EXPECT_EQ(player.ActCnt, 4);
    EXPECT_EQ(player.MopUpCard, 1);
}

// The sweep button says what its tap does: with a ticket to spend it sweeps; without one it
// plays an advert first, and says so in its label and with the video mark.
TEST_F(StartScreenTest, TheSweepButtonSaysWhenItPlaysAnAdvert) {
    StartGame();
    const struct {
        int sweepTickets, advertTickets;
        const char* label;
        // Either kind of ticket is enough for the plain label; only the case with neither asks for
        // an advert.
        bool mark;
    } cases[] = {{0, 0, LootPanel::kSweepByAdvertLabel, true}, {1, 0, LootPanel::kSweepLabel, false}, {0, 1, LootPanel::kSweepLabel, false}};
    PlayerData& player = PlayerData::Instance();
    const std::string button = std::string(kNormal) + "LootPanel/bg/okBtn";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sweepTickets) + " sweep, " + std::to_string(c.advertTickets) + " advert tickets");
        // Both counts are set by difference, so each case starts from its own exact numbers
        // whatever the previous one left.
        player.AddMopUpCard(c.sweepTickets - player.MopUpCard);
        player.AddAdCard(c.advertTickets - player.AdCard);
        Open("LootPanel", {1});
        EXPECT_EQ(TextAt(button + "/Text"), c.label);
        engine::GameObject* mark = At(button + "/videoMark");
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->activeInHierarchy(), c.mark);
        UIManager::Instance().CloseUI("LootPanel", true);
        StepFrame();
    }
}

TEST_F(StartScreenTest, ASweepTicketIsSpentBeforeAnAdvertTicketAndTheResultCanBeDoubled) {
    StartGame();
    PlayerData& player = PlayerData::Instance();
    // Exactly the price of one sweep, so the tap has to bring stamina down to 0. With one ticket
    // of each kind in hand, the counts afterwards show which was spent.
    player.AddStamina(5 - player.ActCnt);
    player.AddMopUpCard(1);
    player.AddAdCard(1);
    // The balances are noted before the sweep and kept as the baseline to the end, so the doubled
    // result is checked as twice the total and not as a second difference.
    const std::int64_t coins = player.Coin;
    const BigInteger tech = player.TechCoin;
    const BigInteger gold = ChapterTotal(1, true), stones = ChapterTotal(1, false);
    Open("LootPanel", {1});
    Tap(std::string(kNormal) + "LootPanel/bg/okBtn");
    EXPECT_EQ(player.ActCnt, 0);
    EXPECT_EQ(player.MopUpCard, 0);
    EXPECT_EQ(player.AdCard, 1);
    EXPECT_EQ(BigInteger(player.Coin - coins), gold);
    EXPECT_EQ(player.TechCoin - tech, stones);
    ASSERT_TRUE(Panel("LootOverPanel"));
    EXPECT_TRUE(Panel("LootPanel"));
    EXPECT_EQ(TextAt(std::string(kNormal) + "LootOverPanel/bg/goldTextRow/goldText"), BigNumber::Format(gold));

    // The double reward spends the advert ticket and adds the same totals once more.
    Tap(std::string(kNormal) + "LootOverPanel/bg/adBtn");
    EXPECT_FALSE(Panel("LootOverPanel"));
    EXPECT_EQ(BigInteger(player.Coin - coins), gold * BigInteger(2));
    EXPECT_EQ(player.TechCoin - tech, stones * BigInteger(2));
    EXPECT_EQ(player.AdCard, 0);
}

TEST_F(StartScreenTest, WithoutTicketsTheSweepWaitsForItsAdvertAfterClosing) {
    // Replaces the instant grant chosen in SetUp, so that there is a stretch of time between the
    // tap and the reward.
    engine::Settings::Set(RewardVideoService::kModeSetting, "simulate");
    StartGame();
    PlayerData& player = PlayerData::Instance();
    const int stamina = player.ActCnt;
    const std::int64_t coins = player.Coin;
    Open("LootPanel", {1});
    Tap(std::string(kNormal) + "LootPanel/bg/okBtn");
    EXPECT_FALSE(Panel("LootPanel"));
    // Tapping only closes the panel and asks for the advert. The stamina is charged when the
    // advert has ended, as the check further down shows.
    EXPECT_EQ(player.ActCnt, stamina);
    EXPECT_FALSE(Panel("LootOverPanel"));
    // The simulated advert plays to its end (5 s) and is closed by the player.
    ASSERT_TRUE(StepUntil([] { return RewardVideoService::Get() && RewardVideoService::Get()->overlay(); }, 5));
    StepSeconds(6);
    // The overlay is fetched again, since it may be gone after six seconds of frames.
    if (AdvertOverlay* overlay = RewardVideoService::Get()->overlay()) overlay->Close();
    ASSERT_TRUE(StepUntil([] { return Panel("LootOverPanel") != nullptr; }, 5));
    EXPECT_EQ(player.ActCnt, stamina - 5);
    EXPECT_EQ(BigInteger(player.Coin - coins), ChapterTotal(1, true));
}

TEST_F(StartScreenTest, StaminaSpentWhileTheSweepsAdvertPlaysLeavesTheSweepUngranted) {
    engine::Settings::Set(RewardVideoService::kModeSetting, "simulate");
    StartGame();
    PlayerData& player = PlayerData::Instance();
    // Exactly one sweep's worth, so the tap is accepted; taking the same amount away during the
    // advert leaves 0 when the reward is due.
    player.AddStamina(LootPanel::kStaminaCost - player.ActCnt);
    const std::int64_t coins = player.Coin;
    Open("LootPanel", {1});
    Tap(std::string(kNormal) + "LootPanel/bg/okBtn");
    ASSERT_TRUE(StepUntil([] { return RewardVideoService::Get() && RewardVideoService::Get()->overlay(); }, 5));
    player.AddStamina(-LootPanel::kStaminaCost);  // spent elsewhere before the advert ends
    StepSeconds(6);
    if (AdvertOverlay* overlay = RewardVideoService::Get()->overlay()) overlay->Close();
    // Stamina is checked a second time after the advert. The player then gets the offer of more
    // stamina in place of the result panel, with no coins added and stamina not driven below zero.
    ASSERT_TRUE(StepUntil([] { return Panel("GainPowerPanel") != nullptr; }, 5));
    EXPECT_EQ(player.ActCnt, 0);
    EXPECT_EQ(player.Coin, coins);
    EXPECT_FALSE(Panel("LootOverPanel"));
}

TEST_F(StartScreenTest, CollectingTheSweepResultAddsNothingMore) {
    StartGame();
    const std::int64_t coins = PlayerData::Instance().Coin;
    // The two totals passed in are only for showing. The sweep has already paid by the time this
    // panel opens, so the plain button must leave the coins alone.
    Open("LootOverPanel", {BigInteger(3), BigInteger(40)});
    Tap(std::string(kNormal) + "LootOverPanel/bg/okBtn");
    EXPECT_FALSE(Panel("LootOverPanel"));
    EXPECT_EQ(PlayerData::Instance().Coin, coins);
}

// ------------------------------------------------------------------ saved line-up panels

TEST_F(StartScreenTest, TheLineupPanelsDrawTheSavedBoardAndItsFigures) {
    // Three Zorbits in different rows and columns, so that a mix-up of the two indices would show
    // in the cells below.
    BoardGrid grid{};
    grid[0][1] = 3;
    grid[2][0] = 9;
    grid[3][3] = 10;
    SaveLineup(grid);
    StartGame();
    Open("endlessStartPanel");
    const std::string root = std::string(kDialogs) + "endlessStartPanel/bg/";
    EXPECT_EQ(TextAt(root + "numRow/tNumText"), "0/" + std::to_string(PlayerData::Instance().GetTotalPopulation()));
    EXPECT_EQ(TextAt(root + "levelRow/levelText"), "0");
    engine::GameObject* cells = At(root + "towerCom");
    // Cells are numbered row by row, four to a row: [0][1] is child 1, [2][0] is 2 * 4 + 0 = 8 and
    // [3][3] is 3 * 4 + 3 = 15. The sprite name carries the level in two digits.
    EXPECT_EQ(SpriteAt(cells->GetChild(1)), "image/tower/03");
    EXPECT_EQ(SpriteAt(cells->GetChild(8)), "image/tower/09");
    EXPECT_EQ(SpriteAt(cells->GetChild(15)), "image/tower/10");
    int hidden = 0;
    for (std::size_t i = 0; i < 16; ++i) hidden += cells->GetChild(i)->activeSelf() ? 0 : 1;
    // Of the 16 cells 3 are filled, and the empty ones are switched off, which leaves 13.
    EXPECT_EQ(hidden, 13);

    Open("nowTowerPanel");
    EXPECT_EQ(TextAt(std::string(kNormal) + "nowTowerPanel/bg/cntRow/towerCnt"), "0");
    // No attack tech is stored, so the figure is the bare sum of the three attacks.
    const BigInteger plain = BigInteger(BattleFormular::GetTowerAttack(3) + BattleFormular::GetTowerAttack(9) +
                                        BattleFormular::GetTowerAttack(10));
    EXPECT_EQ(TextAt(std::string(kNormal) + "nowTowerPanel/bg/dpsRow/towerDps"), BigNumber::Format(plain));
}

TEST_F(StartScreenTest, TheAttackTechRaisesOnlyTheStrongestZorbits) {
    BoardGrid grid{};
    grid[0][0] = 4;
    grid[0][1] = 4;
    grid[1][0] = 2;
    StartGame();
    const std::int64_t four = BattleFormular::GetTowerAttack(4), two = BattleFormular::GetTowerAttack(2);
    EXPECT_EQ(nowTowerPanel::LineupAttack(grid), BigInteger(2 * four + two));
    SaveDataManager::SaveString(SaveKeys::techType2Level, "{\"" + TechniqueTypeName(TechniqueType::Atk) + "\":1}");
    // The tech levels are held by an instance, so it is reset after each change to the save;
    // otherwise the old level would still be used.
    TechniqueData::ResetInstanceForTests();
    // Level 1: one Zorbit at 103 percent; of the two equal ones only one counts with it.
    EXPECT_EQ(nowTowerPanel::LineupAttack(grid), BigInteger(four * 103 / 100 + four + two));
    SaveDataManager::SaveString(SaveKeys::techType2Level, "{\"" + TechniqueTypeName(TechniqueType::Atk) + "\":2}");
    TechniqueData::ResetInstanceForTests();
    const auto row = TechniqueData::GetTechRow(TechniqueType::Atk, 2);
    // The number of boosted Zorbits is taken from the table row, so the expectation follows the
    // data. The attacks are listed strongest first, and each boosted one is rounded down by itself
    // before it is added.
    const int boosted = row.topCount;
    std::int64_t expected = 0;
    const std::int64_t sorted[] = {four, four, two};
    for (int i = 0; i < 3; ++i) expected += i < boosted ? sorted[i] * 105 / 100 : sorted[i];
    EXPECT_EQ(nowTowerPanel::LineupAttack(grid), BigInteger(expected));
}

TEST_F(StartScreenTest, TheChapterPromptsTwoButtonsSpendFiveStaminaAndDifferInTheRearrangeFlag) {
    SaveLineup(BoardGrid{});
    StartGame();
    std::vector<std::pair<int, bool>> starts;
    // The listener writes to a local of this test; the fixture keeps the connection and drops it
    // in TearDown.
    connections.emplace_back(EventManager::Instance().AddListener(
        EventType::OnGameStart, [&](int chapter, bool rearrange) { starts.emplace_back(chapter, rearrange); }));
    PlayerData& player = PlayerData::Instance();
    const int stamina = player.ActCnt;
    for (const char* button : {"useBtn", "adBtn"}) {
        Open("useEndlessPanel", {2});
        Tap(std::string(kNormal) + "useEndlessPanel/bg/" + button);
        EXPECT_FALSE(Panel("useEndlessPanel"));
        StepFrame(2);
        // The chapter that started ends again at once (its first skill offer goes with it).
        UIManager::Instance().CloseUI("SkillSelectDialog", true);
        EventManager::Instance().Dispatch(EventType::OnGameOver);
        StepFrame(2);
    }
    // The order matches the buttons: the first starts chapter 2 with the flag off, the second with
    // it on. Each start costs 5 stamina, hence 10 in the next check.
    EXPECT_EQ(starts, (std::vector<std::pair<int, bool>>{{2, false}, {2, true}}));
    EXPECT_EQ(player.ActCnt, stamina - 10);
}

TEST_F(StartScreenTest, TheEndlessStartUsesTheSavedLineup) {
    SaveLineup(BoardGrid{});
    StartGame();
    std::vector<bool> starts;
    connections.emplace_back(
        EventManager::Instance().AddListener(EventType::StartEndless, [&](bool best) { starts.push_back(best); }));
    Open("endlessStartPanel");
    Tap(std::string(kDialogs) + "endlessStartPanel/bg/useBtn");
    // Exactly one start with the flag set; a second event or a false would make the lists differ.
    // Both the prompt and the start screen beneath must be closed by then.
    EXPECT_EQ(starts, std::vector<bool>{true});
    EXPECT_FALSE(Panel("StartPanel"));
    EXPECT_FALSE(Panel("endlessStartPanel"));
}
