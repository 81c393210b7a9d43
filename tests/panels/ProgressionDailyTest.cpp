// Stamina by advert and the seven-day sign-in, across the clock's midnights.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ProgressionFixture.h"
#include "core/ClockTime.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TimeDataCom.h"
#include "engine/ui/Text.h"
#include "panels/progression/dayPanel.h"
#include "support/LayoutCheck.h"
#include "ui/ProgressionUi.h"
#include "ui/UIManager.h"

namespace {

// The stamina panel hangs under the hint-box root and the sign-in under the dialog root, so the
// two paths share no parent below Dialog.
const std::string kPower = "Dialog/UIRoot/HintBoxUI/GainPowerPanel/bg";
const std::string kDay = "Dialog/DialogRoot/NormalUI/dayPanel/bg";

// Days count from 1, so Item(1) ends in /com/day1.
std::string Item(int day) { return kDay + "/com/day" + std::to_string(day); }

// The fixture's clock moves only when a test assigns now, which lets exact remaining seconds be
// compared after many frames. Tests cross midnight by assigning a new time.
class DailyTest : public ProgressionFixture {
protected:
    DailyTest() { offscreen = std::getenv("ZORBITS_SCREENSHOT_DIR") != nullptr; }
    bool Shown(const std::string& path) { return Find(path) != nullptr; }
    // The advert service grants every advert by itself a moment after it is shown.
    void WatchAdvert(const std::string& button, const std::function<bool()>& rewarded) {
        // The predicate has to be false before this press, or the wait would end before the advert
        // has paid anything.
        Press(button);
        ASSERT_TRUE(StepUntil(rewarded, 5.0)) << "the advert's reward never came";
        // One more frame lets the panel react to the reward before the caller looks at it.
        StepFrame();
    }
    // Population is indexed by the zorbit's level, so Zorbits(2) is the number of level 2 zorbits
    // owned.
    int Zorbits(int level) { return PlayerData::Instance().Population[level]; }
};

// --- seconds to midnight ----------------------------------------------------------------

TEST(SecondsToNextMidnightTest, CountsWholeSecondsAcrossMonthAndYearEnds) {
    // The cases cover an ordinary evening, the end of a month, a leap day and the end of a year,
    // where adding one to the day number alone would go wrong. Noon gives 12 * 3600 = 43200
    // seconds.
    const struct {
        DateTime now;
        int seconds;
    } cases[] = {
        {DateTime(2024, 3, 10, 23, 59, 30), 30},
        {DateTime(2024, 3, 10, 12, 0, 0), 12 * 3600},
        {DateTime(2024, 1, 31, 23, 0, 0), 3600},
        {DateTime(2024, 2, 29, 23, 59, 59), 1},
        {DateTime(2024, 12, 31, 23, 59, 59, 500), 0},  // the fraction is dropped
        {DateTime(2024, 12, 31, 0, 0, 0), 86400},      // exactly midnight: the whole day is ahead
    };
    for (const auto& c : cases) EXPECT_EQ(ProgressionUi::SecondsToNextMidnight(c.now), c.seconds) << c.now.ToString();
}

// --- stamina by advert --------------------------------------------------------------------

TEST_F(DailyTest, AFirstOpeningOffersTenAdvertsAndWritesNothing) {
    ASSERT_TRUE(Open("GainPowerPanel"));
    EXPECT_EQ(TextOf(kPower + "/tipsText"), "本日剩余次数 10 /10");
    EXPECT_TRUE(Shown(kPower + "/abBtn"));
    EXPECT_FALSE(Shown(kPower + "/overUI"));
    // Looking at the offer must not create the counter; an advert that has been watched does.
    EXPECT_FALSE(SaveDataManager::HasKey("GainPowerPanelAd"));
}

TEST_F(DailyTest, AnAdvertGivesTwentyStaminaUpToTheCapAndCountsTowardTheDay) {
    // 25 + 20 would be 45, so the expected 30 shows the cap at work.
    PlayerData::Instance().AddStamina(-5);  // 25
    // Thirty seconds before midnight, so the timer started by the advert must have exactly 30
    // seconds left.
    now = DateTime(2024, 3, 10, 23, 59, 30);
    Open("GainPowerPanel");
    WatchAdvert(kPower + "/abBtn", [] { return SaveDataManager::LoadInt("GainPowerPanelAd", 0) == 1; });
    EXPECT_EQ(PlayerData::Instance().ActCnt, 30);
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("GainPowerPanel"));
    EXPECT_EQ(TimeDataCom::Instance().GetRemainingSeconds("GainPowerPanelAd_time_data"), 30);
}

// The tip counts what the advert granted: twenty, or what was left below the cap.
TEST_F(DailyTest, TheAdvertsTipSaysHowMuchStaminaWasGranted) {
    const struct {
        int stamina;
        const char* tip;
    } cases[] = {{10, "获得 20 点体力"}, {26, "获得 4 点体力"}, {29, "获得 1 点体力"}};
    for (const auto& c : cases) {
        // Adds the difference from the current value. Each round ends at the cap of 30, so the
        // second adds 26 - 30 = -4 and is then granted the 4 that are missing.
        PlayerData::Instance().AddStamina(c.stamina - PlayerData::Instance().ActCnt);
        ASSERT_EQ(PlayerData::Instance().ActCnt, c.stamina);
        // Reset every round, because the wait below looks for 1 and the previous round's count
        // would satisfy it at once.
        SaveDataManager::SaveInt("GainPowerPanelAd", 0);
        Open("GainPowerPanel");
        WatchAdvert(kPower + "/abBtn", [] { return SaveDataManager::LoadInt("GainPowerPanelAd", 0) == 1; });
        EXPECT_EQ(Tips(), (std::vector<std::string>{c.tip})) << c.stamina;
        // The next round compares the whole list of tips, so this one has to be gone first.
        ASSERT_TRUE(StepUntil([this] { return Tips().empty(); }));
    }
}

TEST_F(DailyTest, FullStaminaWatchesNothing) {
    Open("GainPowerPanel");
    Press(kPower + "/abBtn");
    // Adverts pay out by themselves shortly after being shown, so these frames would let a wrongly
    // started one raise the counter.
    StepFrame(30);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"你的体力已经满了"}));
    EXPECT_FALSE(SaveDataManager::HasKey("GainPowerPanelAd"));
    EXPECT_TRUE(UIManager::Instance().GetOpenUI("GainPowerPanel"));
}

TEST_F(DailyTest, TheTenthAdvertEndsTheDayUntilMidnight) {
    // Builds the state after ten adverts directly: the saved count, and a timer that runs out at
    // midnight.
    SaveDataManager::SaveInt("GainPowerPanelAd", 10);
    TimeDataCom::Instance().StartTimer("GainPowerPanelAd_time_data", ProgressionUi::SecondsToNextMidnight(now));
    Open("GainPowerPanel");
    EXPECT_FALSE(Shown(kPower + "/abBtn"));
    EXPECT_TRUE(Shown(kPower + "/overUI"));
    EXPECT_EQ(TextOf(kPower + "/tipsText"), "本日剩余次数 0 /10");
    UIManager::Instance().CloseUI("GainPowerPanel", true);
    StepFrame();

    // One second past midnight the timer has run out, and opening the panel is what resets the
    // count. The fallback of -1 tells a stored 0 from a missing key.
    now = DateTime(2024, 3, 11, 0, 0, 1);
    Open("GainPowerPanel");
    EXPECT_EQ(SaveDataManager::LoadInt("GainPowerPanelAd", -1), 0);
    EXPECT_TRUE(Shown(kPower + "/abBtn"));
    EXPECT_EQ(TextOf(kPower + "/tipsText"), "本日剩余次数 10 /10");
}

// --- seven-day sign-in --------------------------------------------------------------------

TEST_F(DailyTest, FirstSignInOffersDayOneWithBothClaims) {
    Open("dayPanel");
    EXPECT_EQ(PlayerData::Instance().Day, 1);
    EXPECT_TRUE(Shown(kDay + "/getBtn"));
    EXPECT_TRUE(Shown(kDay + "/adBtn"));
    EXPECT_FALSE(Shown(kDay + "/getbtnOver"));
    EXPECT_TRUE(Shown(Item(1) + "/nowUI"));
    EXPECT_FALSE(Shown(Item(1) + "/overUI"));
    EXPECT_FALSE(Shown(Item(2) + "/nowUI"));
    EXPECT_EQ(TextOf(Item(2) + "/dayText"), "第2天");
}

TEST_F(DailyTest, NormalClaimThenReopenBeforeMidnight) {
    Open("dayPanel");
    Press(kDay + "/getBtn");
    // Day one's normal share is one level 2 zorbit. DayGetCnt is indexed by day and counts shares,
    // 1 for the normal claim and 2 for the advert, which makes the card's total 3.
    EXPECT_EQ(Zorbits(2), 1);
    EXPECT_EQ(PlayerData::Instance().DayGetCnt[1], 1);
    EXPECT_EQ(TextOf(Item(1) + "/cnt/cntText"), "1/3");
    // The same key names both this saved marker and the timer that runs to midnight.
    EXPECT_EQ(SaveDataManager::LoadString("use_day_reward", ""), "isOK");
    EXPECT_EQ(PlayerData::Instance().GetRedDot("everydayRedPotGet"), 0);
    UIManager::Instance().CloseUI("dayPanel", true);
    StepFrame();

    // Later on the same day, so reopening must neither advance the day nor offer the normal claim
    // again.
    now = DateTime(2024, 3, 10, 22, 0, 0);
    Open("dayPanel");
    EXPECT_EQ(PlayerData::Instance().Day, 1);
    EXPECT_FALSE(Shown(kDay + "/getBtn"));
    EXPECT_TRUE(Shown(kDay + "/getbtnOver"));
    EXPECT_TRUE(Shown(kDay + "/adBtn"));
    EXPECT_EQ(TextOf(kDay + "/adBtn/Text"), "两倍领取");
    EXPECT_TRUE(Shown(Item(1) + "/cnt"));
    EXPECT_EQ(TextOf(Item(1) + "/cnt/cntText"), "1/3");
}

TEST_F(DailyTest, AdvertClaimAfterTheNormalOneAddsOnlyTheAdvertShare) {
    Open("dayPanel");
    Press(kDay + "/getBtn");
    WatchAdvert(kDay + "/adBtn", [] { return SaveDataManager::LoadInt("adDayIsOk", 0) == 1; });
    // The 1 was paid by the normal claim, so the advert adds 2. Paying both shares again would
    // give 4.
    EXPECT_EQ(Zorbits(2), 1 + 2);
    EXPECT_EQ(PlayerData::Instance().DayGetCnt[1], 3);
    EXPECT_FALSE(Shown(kDay + "/adBtn"));
    EXPECT_TRUE(Shown(kDay + "/abbtnOver"));
    UIManager::Instance().CloseUI("dayPanel", true);
    StepFrame();

    // Reopening builds the buttons from saved state, so this shows that both claims were recorded
    // and not merely hidden in the open dialog.
    Open("dayPanel");
    EXPECT_FALSE(Shown(kDay + "/getBtn"));
    EXPECT_FALSE(Shown(kDay + "/adBtn"));
    EXPECT_TRUE(Shown(kDay + "/getbtnOver"));
    EXPECT_TRUE(Shown(kDay + "/abbtnOver"));
    EXPECT_TRUE(Shown(Item(1) + "/overUI"));
}

TEST_F(DailyTest, AdvertClaimFirstTakesBothSharesAndStartsTheDay) {
    Open("dayPanel");
    // With no normal claim made yet, the advert pays 1 + 2 together and the normal button goes
    // away, so the 1 cannot be collected twice.
    WatchAdvert(kDay + "/adBtn", [] { return SaveDataManager::LoadInt("adDayIsOk", 0) == 1; });
    EXPECT_EQ(Zorbits(2), 1 + 2);
    EXPECT_EQ(PlayerData::Instance().DayGetCnt[1], 3);
    // The advert claim has to start the timer as well, or the next day would not begin. The
    // fixture's clock stands at noon, twelve hours before midnight.
    EXPECT_EQ(TimeDataCom::Instance().GetRemainingSeconds("use_day_reward"), 12 * 3600);
    EXPECT_FALSE(Shown(kDay + "/getBtn"));
}

TEST_F(DailyTest, AnAdvertClaimPastMidnightWithTheDialogOpenPaysOnlyTheAdvertShareAndTheNextDayStillBegins) {
    now = DateTime(2024, 3, 10, 23, 59, 30);
    Open("dayPanel");
    Press(kDay + "/getBtn");
    // The dialog stays open across midnight, so the timer has expired although the normal share
    // was already taken. Judging by the timer alone would pay that share again.
    now = DateTime(2024, 3, 11, 0, 0, 5);
    WatchAdvert(kDay + "/adBtn", [] { return SaveDataManager::LoadInt("adDayIsOk", 0) == 1; });
    EXPECT_EQ(Zorbits(2), 1 + 2) << "the normal share is paid once";
    EXPECT_EQ(PlayerData::Instance().DayGetCnt[1], 3);
    UIManager::Instance().CloseUI("dayPanel", true);
    StepFrame();

    Open("dayPanel");
    // The late advert must not start a new wait until the following midnight, or reopening would
    // still show day 1.
    EXPECT_EQ(PlayerData::Instance().Day, 2);
    EXPECT_TRUE(Shown(kDay + "/getBtn"));
    EXPECT_TRUE(Shown(kDay + "/adBtn"));
}

TEST_F(DailyTest, TheNextDayBeginsAtTheFirstOpeningAfterMidnight) {
    Open("dayPanel");
    Press(kDay + "/getBtn");
    UIManager::Instance().CloseUI("dayPanel", true);
    StepFrame();

    now = DateTime(2024, 3, 11, 0, 0, 5);
    Open("dayPanel");
    EXPECT_EQ(PlayerData::Instance().Day, 2);
    EXPECT_EQ(SaveDataManager::LoadInt("nextDayIsOk", 0), 1);
    EXPECT_TRUE(Shown(kDay + "/getBtn"));
    EXPECT_TRUE(Shown(Item(1) + "/overUI"));
    EXPECT_TRUE(Shown(Item(2) + "/nowUI"));
    Press(kDay + "/getBtn");
    // Day two pays two MopUpCards, where day one paid a zorbit.
    EXPECT_EQ(PlayerData::Instance().MopUpCard, 2);
}

TEST_F(DailyTest, DaysWithoutAClaimDoNotAdvance) {
    Open("dayPanel");
    UIManager::Instance().CloseUI("dayPanel", true);
    StepFrame();
    // Four days later, but without a claim day 1 is still waiting: the sign-in counts claimed
    // days, not calendar days.
    now = DateTime(2024, 3, 14, 9, 0, 0);
    Open("dayPanel");
    EXPECT_EQ(PlayerData::Instance().Day, 1);
}

TEST_F(DailyTest, DaySevenLeadsIntoTheNextCycleAndTheLastCycleRepeats) {
    PlayerData& player = PlayerData::Instance();
    // Finishing day 7 goes back to day 1 and raises the cycle, 1 to 2, until cycle 4, which
    // repeats.
    const struct {
        int loop;
        int nextLoop;
    } cases[] = {{1, 2}, {4, 4}};
    for (const auto& c : cases) {
        // The position is written both to the save and to the live player, so the two agree
        // whichever one the panel reads.
        SaveDataManager::SaveInt("day", 7);
        SaveDataManager::SaveInt("dayLoopCnt", c.loop);
        player.Day = 7;
        player.DayLoopCnt = c.loop;
        player.AddDayGetCount(1);
        SaveDataManager::SaveString("use_day_reward", "isOK");
        SaveDataManager::SaveInt("nextDayIsOk", 0);
        // A one-second timer together with the clock moved on by a day makes the claim's wait
        // certain to be over.
        TimeDataCom::Instance().StartTimer("use_day_reward", 1);
        now = now.AddDays(1);
        Open("dayPanel");
        EXPECT_EQ(player.Day, 1);
        EXPECT_EQ(player.DayLoopCnt, c.nextLoop);
        // Counts from the finished cycle must be cleared, or the new cycle would show day 7 as
        // already claimed.
        EXPECT_EQ(player.DayGetCnt[7], 0);
        UIManager::Instance().CloseUI("dayPanel", true);
        StepFrame();
    }
}

}  // namespace

TEST_F(DailyTest, EveryClaimSaysWhatItGranted) {
    Open("dayPanel");
    Press(kDay + "/getBtn");
    const std::string zorbit = PlayerData::GetZorbitName(2).value_or("?");
    ASSERT_TRUE(StepUntil([this] { return !Tips().empty(); }, 3.0)) << "the normal claim said nothing";
    // Lets the tip settle on screen before the picture is taken.
    for (int i = 0; i < 20; ++i) StepFrame();
    if (const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR"); dir && *dir) SaveScreenshot(std::filesystem::path(dir) / "sign-in-claimed.png");
    EXPECT_EQ(Tips(), (std::vector<std::string>{"获得" + zorbit + "X1"}));
    // Clears the first tip, so the list read after the advert holds just the advert's own.
    ASSERT_TRUE(StepUntil([this] { return Tips().empty(); }));
    WatchAdvert(kDay + "/adBtn", [] { return SaveDataManager::LoadInt("adDayIsOk", 0) == 1; });
    ASSERT_TRUE(StepUntil([this] { return !Tips().empty(); }, 3.0)) << "the advert claim said nothing";
    // X2 and not X3, because the normal share was already claimed and announced.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"获得" + zorbit + "X2"}));
}

// The next day: yesterday's card dimmed as taken, today's ringed; both the dim and the ring
// take the rounded card's shape, and the sign-in reads cleanly.
TEST_F(DailyTest, ATakenDaysDimAndTodaysRingFollowTheCards) {
    Open("dayPanel");
    Press(kDay + "/getBtn");
    // Both claims are taken so that day one counts as fully used when the next day is shown.
    WatchAdvert(kDay + "/adBtn", [] { return SaveDataManager::LoadInt("adDayIsOk", 0) == 1; });
    UIManager::Instance().CloseUI("dayPanel", true);
    StepFrame();
    now = DateTime(2024, 3, 11, 0, 0, 5);
    Open("dayPanel");
    ASSERT_TRUE(Shown(Item(1) + "/overUI"));
    ASSERT_TRUE(Shown(Item(2) + "/nowUI"));
    // A tip still on screen would appear in the picture along with the cards.
    ASSERT_TRUE(StepUntil([this] { return Tips().empty(); }));
    if (const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR"); dir && *dir) SaveScreenshot(std::filesystem::path(dir) / "sign-in-next-day.png");
    EXPECT_EQ(DescribeFindings("sign-in", CheckLayout(*Find("Dialog/DialogRoot/NormalUI/dayPanel"))), "");
}
