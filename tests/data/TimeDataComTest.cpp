// Named timers over clock time: running out across the clock's seconds, the stored form, and
// the one-time repair of times stored by older versions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProgressFixture.h"

using nlohmann::json;

namespace {

// Adds a way to move the fixture's clock, so the tests pass hours without waiting. The timers
// measure against this clock: what counts is the difference between `now` and a timer's stored
// start.
class TimeDataComTest : public ProgressFixture {
protected:
    // AddSeconds returns a new moment, so the result has to be assigned back. Fractions and
    // negative values work too, the latter setting the clock back.
    void Advance(double seconds) { now = now.AddSeconds(seconds); }
};

// An unknown name counts as run out with 0 seconds left. Asking must not create an entry, or the
// map would be written to the save by a mere look-up.
TEST_F(TimeDataComTest, ATimerNeverStartedIsDone) {
    TimeDataCom& timers = TimeDataCom::Instance();
    EXPECT_TRUE(timers.CheckTimerDone("use_day_reward"));
    EXPECT_EQ(timers.GetRemainingSeconds("use_day_reward"), 0);
    EXPECT_FALSE(SaveDataManager::HasKey("TimeDataComMap"));
}

TEST_F(TimeDataComTest, AnHourTimerCountsWholeSecondsAndRunsOutAtItsEnd) {
    TimeDataCom& timers = TimeDataCom::Instance();
    timers.StartTimer("getGoldPanelAd_time_data", 3600);
    EXPECT_EQ(timers.GetRemainingSeconds("getGoldPanelAd_time_data"), 3600);
    Advance(0.5);
    // After half a second 3599.5 s are left, and the fraction is cut off, not rounded.
    EXPECT_EQ(timers.GetRemainingSeconds("getGoldPanelAd_time_data"), 3599);
    EXPECT_FALSE(timers.CheckTimerDone("getGoldPanelAd_time_data"));
    Advance(3599.0);  // 0.5 s left
    // With 0.5 s left the whole seconds are already 0 while the timer still runs. A caller must
    // therefore use CheckTimerDone, not a remaining time of 0, to decide that it has ended.
    EXPECT_EQ(timers.GetRemainingSeconds("getGoldPanelAd_time_data"), 0) << "the last fraction of a second";
    EXPECT_FALSE(timers.CheckTimerDone("getGoldPanelAd_time_data"));
    // Asking for the remaining time must not set the flag early, since a set flag is final until
    // the timer is started again.
    EXPECT_FALSE(timers.Timers().at("getGoldPanelAd_time_data").isOver);
    Advance(0.5);
    // Exactly 3600 s have passed here, so the end itself already counts as done. The check also
    // writes the flag to the save.
    EXPECT_TRUE(timers.CheckTimerDone("getGoldPanelAd_time_data"));
    EXPECT_TRUE(json::parse(Stored("TimeDataComMap"))["getGoldPanelAd_time_data"]["isOver"].get<bool>());
    // Once seen done it stays done, even if the clock were set back.
    Advance(-100.0);
    // By the clock alone 100 s would be left again; the stored isOver flag takes precedence over
    // the calculation.
    EXPECT_TRUE(timers.CheckTimerDone("getGoldPanelAd_time_data"));
}

TEST_F(TimeDataComTest, RemainingSecondsMarksARunOutTimer) {
    TimeDataCom& timers = TimeDataCom::Instance();
    timers.StartTimer("rankEndless_start_one", 10);
    Advance(11);
    // One second past the end gives 0, not -1. This look-up sets isOver just as CheckTimerDone
    // does, so either call may be the one that finishes a timer.
    EXPECT_EQ(timers.GetRemainingSeconds("rankEndless_start_one"), 0);
    EXPECT_TRUE(timers.Timers().at("rankEndless_start_one").isOver);
}

TEST_F(TimeDataComTest, RestartingARunOutTimerStartsItFromNow) {
    TimeDataCom& timers = TimeDataCom::Instance();
    timers.StartTimer("keji_1_3", 60);
    Advance(61);
    ASSERT_TRUE(timers.CheckTimerDone("keji_1_3"));
    // A restart has to clear isOver as well as set a new start time; with the flag left set, the
    // timer would stay done for the whole 60 s.
    timers.StartTimer("keji_1_3", 60);
    EXPECT_FALSE(timers.CheckTimerDone("keji_1_3"));
    EXPECT_EQ(timers.GetRemainingSeconds("keji_1_3"), 60);
}

TEST_F(TimeDataComTest, AZeroSecondTimerIsDoneAtTheNextCheck) {
    TimeDataCom& timers = TimeDataCom::Instance();
    timers.StartTimer("GainPowerPanelAd_time_data", 0);
    EXPECT_TRUE(timers.CheckTimerDone("GainPowerPanelAd_time_data"));
}

TEST_F(TimeDataComTest, TimersSurviveARestartInTheirStoredForm) {
    // A tick is 100 ns, so 250 ms plus 1234 ticks gives the fraction .2501234, which uses all
    // seven stored digits.
    now = DateTime(2024, 3, 5, 10, 0, 0, 250, DateTimeKind::Local).AddTicks(1234);
    TimeDataCom::Instance().StartTimer("use_day_reward", 7200);
    const json stored = json::parse(Stored("TimeDataComMap"));
    EXPECT_EQ(stored["use_day_reward"]["putTime"], "2024-03-05T10:00:00.2501234+08:00");
    // The save holds start and length, not the end time. The remaining time is worked out anew
    // after a restart: 7200 s less the 3600 s passed leaves 3600.
    EXPECT_EQ(stored["use_day_reward"]["overTime"], 7200);
    EXPECT_EQ(stored["use_day_reward"]["isOver"], false);
    Restart();
    const TimeData& timer = TimeDataCom::Instance().Timers().at("use_day_reward");
    EXPECT_EQ(timer.putTime, now) << "to the tick";
    Advance(3600);
    EXPECT_EQ(TimeDataCom::Instance().GetRemainingSeconds("use_day_reward"), 3600);
}

TEST_F(TimeDataComTest, StoredMomentsInOtherFormsReadBackAsLocalClockTime) {
    DateTime moment;
    // The local clock here is eight hours ahead of UTC, so 02:00Z becomes 10:00. In the next case
    // 03:30 at +01:30 is also 02:00 UTC, and a text without an offset is taken as local already.
    ASSERT_TRUE(TimeDataCom::TryParseMoment("2024-03-05T02:00:00Z", moment));
    EXPECT_EQ(moment, DateTime(2024, 3, 5, 10, 0, 0));
    ASSERT_TRUE(TimeDataCom::TryParseMoment("2024-03-05T03:30:00+01:30", moment));
    EXPECT_EQ(moment, DateTime(2024, 3, 5, 10, 0, 0));
    ASSERT_TRUE(TimeDataCom::TryParseMoment("2024-03-05T10:00:00", moment));
    EXPECT_EQ(moment, DateTime(2024, 3, 5, 10, 0, 0));
    // Month 13 and an offset hour of a single digit are refused like plain words; the parser
    // reports this by its return value, without throwing.
    for (const char* bad : {"", "yesterday", "2024-13-05T10:00:00+08:00", "2024-03-05T10:00:00+8:00"})
        EXPECT_FALSE(TimeDataCom::TryParseMoment(bad, moment)) << bad;
}

TEST_F(TimeDataComTest, TheOneTimeRepairRestartsTimesStoredFarFromTheClock) {
    TimeDataCom::Instance().StartTimer("future", 100);
    // Starting the timer with the clock set back gives "past" a real start ten hours ago. "future"
    // is edited in the stored text instead, three days ahead.
    now = now.AddHours(-10);
    TimeDataCom::Instance().StartTimer("past", 100);
    now = now.AddHours(10);
    json stored = json::parse(Stored("TimeDataComMap"));
    stored["future"]["putTime"] = TimeDataCom::FormatMoment(now.AddDays(3));
    SaveDataManager::SaveString("TimeDataComMap", stored.dump());
    const std::string before = Stored("TimeDataComMap");

    TimeDataCom::ResetInstanceForTests();
    // The flag must be set before the next Instance() call, because the repair is made while the
    // stored map is loaded. It moves the start three days ahead to now and leaves the one ten
    // hours back as it was.
    DataManager::OldVersionTimeFix = true;
    const TimeDataCom& repaired = TimeDataCom::Instance();
    EXPECT_EQ(repaired.Timers().at("future").putTime, now);
    EXPECT_EQ(repaired.Timers().at("past").putTime, now.AddHours(-10));
    EXPECT_TRUE(logs.Contains("fix"));
    EXPECT_EQ(Stored("TimeDataComMap"), before) << "the repair is written with the next change";
}

TEST_F(TimeDataComTest, WithoutTheRepairAFutureTimeStays) {
    SaveDataManager::SaveString("TimeDataComMap", json{{"x", {{"putTime", TimeDataCom::FormatMoment(now.AddDays(3))},
                                                             {"overTime", 5}, {"isOver", false}}}}.dump());
    // The remaining time is not capped at the timer's length: three days until the start, 259200
    // s, plus its 5 s.
    EXPECT_EQ(TimeDataCom::Instance().GetRemainingSeconds("x"), 3 * 86400 + 5);
}

TEST_F(TimeDataComTest, AStoredMapThatCannotBeReadStartsEmptyAndBadEntriesAreDropped) {
    // Text cut off in the middle fails as a whole and gives an empty map, with the key named in
    // the log. Below, the JSON is valid and only the entry with an unreadable time is dropped.
    SaveDataManager::SaveString("TimeDataComMap", "{\"a\":");
    EXPECT_TRUE(TimeDataCom::Instance().Timers().empty());
    EXPECT_TRUE(logs.Contains("TimeDataComMap"));

    SaveDataManager::SaveString("TimeDataComMap",
                                R"({"bad":{"putTime":"soon","overTime":5,"isOver":false},)"
                                R"("good":{"putTime":"2024-03-05T10:00:00.0000000+08:00","overTime":5,"isOver":false}})");
    TimeDataCom::ResetInstanceForTests();
    EXPECT_EQ(TimeDataCom::Instance().Timers().size(), 1u);
    EXPECT_EQ(TimeDataCom::Instance().GetRemainingSeconds("good"), 5);
}

}  // namespace
