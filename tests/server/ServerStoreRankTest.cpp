// The store's ranks: the count of members ahead, against a plain sort of the same members, and
// the queries that count them never read a season's whole membership.
#include "server/GameStore.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using gameserver::GameStore;
using gameserver::Member;

// Where a plan detail line reads a table or an index whole ("SCAN"), or a season's whole range
// of one, the query's cost grows with the season; every step has to search a narrow key.
TEST(ServerStoreRank, NoRankQueryScansATableOrAnIndex) {
    GameStore store(":memory:");
    const std::vector<std::string> plans = store.RankQueryPlans();
    ASSERT_EQ(plans.size(), 3u);
    for (const std::string& plan : plans) {
        SCOPED_TRACE(plan);
        EXPECT_EQ(plan.find("SCAN members"), std::string::npos);
        EXPECT_EQ(plan.find("SCAN total_tiers"), std::string::npos);
        EXPECT_EQ(plan.find("SCAN tie_"), std::string::npos);
        EXPECT_EQ(plan.find("members_by_rank (season=?)"), std::string::npos) << "a season's whole membership";
        EXPECT_NE(plan.find("SEARCH"), std::string::npos);
    }
    EXPECT_NE(plans[0].find("members_by_group (group_id=?)"), std::string::npos) << "a group's count reads the group";
    EXPECT_NE(plans[1].find("(season=? AND tier=? AND prefix>? AND prefix<?)"), std::string::npos)
        << "the counts above a total read at most a digit's rows per tier";
    EXPECT_NE(plans[2].find("USING PRIMARY KEY (season=? AND total=? AND tier=? AND prefix>? AND prefix<?)"),
              std::string::npos)
        << "ties read at most a digit's rows per tier of when they reached the total";
    EXPECT_NE(plans[2].find("USING PRIMARY KEY (season=? AND total=? AND reached_ms=? AND tier=? AND "
                            "prefix>? AND prefix<?)"),
              std::string::npos)
        << "and of their join order";
}

struct Case {
    const char* name;
    int players;
    int groupSize;
    std::int64_t scoreRange;  // scores drawn from 1..scoreRange; a small range makes many ties
    std::int64_t scale;       // multiplies each score: reaches the high digits of a total
};

class RanksMatchASort : public ::testing::TestWithParam<Case> {};

TEST_P(RanksMatchASort, ForEveryMemberOfTwoSeasons) {
    const Case c = GetParam();
    TempDir dir;
    GameStore store((dir.path() / "store.sqlite").string());
    std::mt19937_64 draw(11);
    std::vector<std::string> ids;
    for (int i = 0; i < c.players; ++i) {
        ids.push_back("p" + std::to_string(i));
        ASSERT_TRUE(store.CreateAccount({ids.back(), "n", 1}, 0));
    }
    for (std::int64_t season : {3, 4}) {
        for (int i = 0; i < c.players; ++i) store.Join(season, ids[i], c.groupSize, 1000 + i);
        // Several days each, raised and not raised, some members never scoring.
        for (int day = 0; day < 3; ++day)
            for (int i = 0; i < c.players; ++i) {
                if (i % 7 == 3) continue;
                const std::int64_t score = static_cast<std::int64_t>(1 + draw() % c.scoreRange) * c.scale;
                store.RecordScore(*store.FindMember(season, ids[i]), day, score, 5000 + (draw() % 4));
            }
    }
    // The same scores reach the store again from a fresh open: the counts live in the file.
    GameStore reopened((dir.path() / "store.sqlite").string());
    for (std::int64_t season : {3, 4}) {
        std::vector<Member> members;
        for (const std::string& id : ids) members.push_back(*reopened.FindMember(season, id));
        auto key = [](const Member& m) { return std::tuple(-m.total, m.reachedMs, m.seq); };
        std::vector<Member> sorted = members;
        std::sort(sorted.begin(), sorted.end(), [&](const Member& a, const Member& b) { return key(a) < key(b); });
        for (const Member& m : members) {
            SCOPED_TRACE(m.charId + " in season " + std::to_string(season));
            int global = 0, group = 0;
            if (m.total > 0) {
                for (const Member& o : sorted) {
                    if (key(o) >= key(m)) break;
                    ++global;
                    if (o.groupId == m.groupId) ++group;
                }
                ++global;
                ++group;
            }
            EXPECT_EQ(reopened.GlobalRank(m), global);
            EXPECT_EQ(reopened.GroupRank(m), group);
        }
    }
}

// A database written before the totals were counted is counted when it is opened.
TEST(ServerStoreRank, ADatabaseOfTheEarlierSchemaIsCountedWhenOpened) {
    TempDir dir;
    const std::string path = (dir.path() / "store.sqlite").string();
    {
        GameStore store(path);
        for (int i = 0; i < 5; ++i) {
            const std::string id = "p" + std::to_string(i);
            store.CreateAccount({id, "n", 1}, 0);
            store.RecordScore(store.Join(7, id, 30, 0), 0, 100 * (i + 1), 10);
        }
    }
    {
        gameserver::Database db(path);
        db.ExecFixed("DROP TRIGGER members_total_added; DROP TRIGGER members_total_removed;"
                     "DROP TRIGGER members_total_changed; DROP TABLE total_tiers; DROP TABLE tier_numbers;"
                     "DROP TRIGGER members_tie_added; DROP TRIGGER members_tie_removed;"
                     "DROP TRIGGER members_tie_changed; DROP TABLE tie_tiers; DROP TABLE tie_seq_tiers;"
                     "PRAGMA user_version = 1");
    }
    GameStore store(path);
    EXPECT_EQ(store.GlobalRank(*store.FindMember(7, "p4")), 1);
    EXPECT_EQ(store.GlobalRank(*store.FindMember(7, "p0")), 5);
    store.RecordScore(*store.FindMember(7, "p0"), 1, 1000, 20);
    EXPECT_EQ(store.GlobalRank(*store.FindMember(7, "p0")), 1);
    EXPECT_EQ(store.GlobalRank(*store.FindMember(7, "p4")), 2);
    // Ties on one total, counted from the file as well: who reached it first, then join order.
    store.RecordScore(*store.FindMember(7, "p1"), 1, 300, 20);  // 200 + 300 = p4's 500, later
    EXPECT_EQ(store.GlobalRank(*store.FindMember(7, "p4")), 2);
    EXPECT_EQ(store.GlobalRank(*store.FindMember(7, "p1")), 3);
}

// A batch holds calls that each make their own transaction: committed, all of them stay (and
// count in the ranks); left without a commit, none of them does.
TEST(ServerStoreRank, ABatchKeepsEveryChangeOnlyWhenCommitted) {
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "left");
        TempDir dir;
        const std::string path = (dir.path() / "store.sqlite").string();
        {
            GameStore store(path);
            auto batch = store.Batch();
            for (int i = 0; i < 3; ++i) {
                const std::string id = "p" + std::to_string(i);
                ASSERT_TRUE(store.CreateAccount({id, "n", 1}, 0));
                store.RecordScore(store.Join(5, id, 30, 0), 0, 10 * (i + 1), 0);
            }
            if (commit) batch->Commit();
        }
        GameStore store(path);
        EXPECT_EQ(store.FindAccount("p1").has_value(), commit);
        EXPECT_EQ(store.FindMember(5, "p2").has_value(), commit);
        if (commit) {
            EXPECT_EQ(store.GlobalRank(*store.FindMember(5, "p0")), 3);
        }
        EXPECT_EQ(store.GlobalStandings(5, 10).size(), commit ? 3u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(ServerStoreRank, RanksMatchASort,
                         ::testing::Values(Case{"ManyTies", 120, 30, 4, 1}, Case{"Spread", 150, 30, 100000, 1},
                                           Case{"HugeTotals", 90, 20, 1000, std::int64_t{1} << 50}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
