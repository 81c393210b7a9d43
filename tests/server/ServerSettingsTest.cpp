// Command line and environment of zorbits-server, and the season calendar.
#include "server/SeasonCalendar.h"
#include "server/ServerProtocol.h"
#include "server/ServerSettings.h"

#include <gtest/gtest.h>

#include <map>

using gameserver::ParseServerArgs;
using gameserver::SeasonCalendar;

namespace {

auto Env(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    };
}

}  // namespace

TEST(ServerSettings, DefaultsServeLoopbackOnThePortTheGameUses) {
    auto parsed = ParseServerArgs({}, Env({}));
    ASSERT_TRUE(parsed.settings) << parsed.error;
    EXPECT_EQ(parsed.settings->host, "127.0.0.1");
    EXPECT_EQ(parsed.settings->port, 9201);
    EXPECT_EQ(parsed.settings->key, gameserver::kDefaultScoreKey);
    EXPECT_EQ(parsed.settings->iv, gameserver::kDefaultScoreIv);
    EXPECT_EQ(gameserver::kDefaultScoreKey.size(), 32u);
    EXPECT_EQ(gameserver::kDefaultScoreIv.size(), 16u);
    EXPECT_EQ(parsed.settings->minVersion, 0);
}

TEST(ServerSettings, FlagsOverrideTheEnvironmentWhichOverridesDefaults) {
    const std::string envKey(32, 'e'), flagKey(32, 'f'), envIv(16, 'i');
    auto parsed = ParseServerArgs({"--port", "9300", "--db=/tmp/x.sqlite", "--key", flagKey, "--min-version", "10203",
                                   "--season-days", "3", "--season-rest-hours=5", "--notice", "公告"},
                                  Env({{"ZORBITS_SCORE_KEY", envKey}, {"ZORBITS_SCORE_IV", envIv}}));
    ASSERT_TRUE(parsed.settings) << parsed.error;
    EXPECT_EQ(parsed.settings->port, 9300);
    EXPECT_EQ(parsed.settings->dbPath, "/tmp/x.sqlite");
    EXPECT_EQ(parsed.settings->key, flagKey);
    EXPECT_EQ(parsed.settings->iv, envIv);
    EXPECT_EQ(parsed.settings->minVersion, 10203);
    EXPECT_EQ(parsed.settings->seasonDays, 3);
    EXPECT_EQ(parsed.settings->seasonRestHours, 5);
    EXPECT_EQ(parsed.settings->notice, "公告");
}

TEST(ServerSettings, BadValuesAreRefusedWithoutEchoingSecrets) {
    const std::string secret = "my-secret-key-of-the-wrong-size";
    const std::vector<std::vector<std::string>> bad = {
        {"--key", secret}, {"--iv", secret}, {"--port", "70000"}, {"--port", "92o1"}, {"--min-version", "-1"},
        {"--season-days", "0"}, {"--season-rest-hours", "168"}, {"--group-size", "0"}, {"--bogus", "1"}, {"--port"},
    };
    for (const auto& args : bad) {
        auto parsed = ParseServerArgs(args, Env({}));
        EXPECT_FALSE(parsed.settings) << args[0];
        EXPECT_FALSE(parsed.error.empty()) << args[0];
        EXPECT_EQ(parsed.error.find(secret), std::string::npos) << parsed.error;
    }
    auto fromEnv = ParseServerArgs({}, Env({{"ZORBITS_SCORE_IV", secret}}));
    EXPECT_FALSE(fromEnv.settings);
    EXPECT_EQ(fromEnv.error.find(secret), std::string::npos);
    EXPECT_TRUE(ParseServerArgs({"--help"}, Env({})).help);
}

TEST(SeasonCalendar, SeasonsFollowEachOtherWithTheirPause) {
    const std::int64_t first = 1704038400;
    SeasonCalendar calendar(first, 7, 24);
    auto at = [&](std::int64_t sec) { return calendar.At(sec * 1000); };

    auto s1 = at(first);
    EXPECT_EQ(s1.number, 1);
    EXPECT_TRUE(s1.running);
    EXPECT_EQ(s1.currentDay, 0);
    EXPECT_EQ(s1.endSec, first + 6 * 86400);
    EXPECT_EQ(calendar.LastEndedNumber(first * 1000), 0);

    EXPECT_EQ(at(first + 86400 - 1).currentDay, 0);
    EXPECT_EQ(at(first + 86400).currentDay, 1);
    auto lastPlay = at(first + 6 * 86400 - 1);
    EXPECT_TRUE(lastPlay.running);
    EXPECT_EQ(lastPlay.currentDay, 5);

    auto pause = at(first + 6 * 86400);
    EXPECT_EQ(pause.number, 1);
    EXPECT_FALSE(pause.running);
    EXPECT_EQ(pause.currentDay, 5);
    EXPECT_EQ(calendar.LastEndedNumber((first + 6 * 86400) * 1000), 1);

    auto s2 = at(first + 7 * 86400);
    EXPECT_EQ(s2.number, 2);
    EXPECT_TRUE(s2.running);
    EXPECT_EQ(s2.beginSec, first + 7 * 86400);
    EXPECT_EQ(calendar.LastEndedNumber((first + 7 * 86400) * 1000), 1);

    // Before the first season: season 1, not yet open, nothing ended.
    auto before = at(first - 10);
    EXPECT_EQ(before.number, 1);
    EXPECT_FALSE(before.running);
    EXPECT_EQ(before.currentDay, 0);
    EXPECT_EQ(calendar.LastEndedNumber((first - 10) * 1000), 0);
}

TEST(SeasonCalendar, WithoutPauseASeasonRunsToTheNextOne) {
    SeasonCalendar calendar(0, 7, 0);
    auto last = calendar.At(7 * 86400 * 1000 - 1);
    EXPECT_TRUE(last.running);
    EXPECT_EQ(last.currentDay, 6);
    EXPECT_EQ(calendar.At(7 * 86400 * 1000).number, 2);
}
