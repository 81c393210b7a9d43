// The store's standings: members without a score are listed last, with no place and no reward.
#include "server/GameStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gameserver::GameStore;
using gameserver::Member;
using gameserver::Standing;

namespace {

constexpr std::int64_t kSeason = 3;
constexpr std::int64_t kNow = 1'700'000'000'000;

// Each test gets its own fixture object, and with it a new in-memory store, so accounts and scores
// never carry over between tests.
class GameStoreTest : public ::testing::Test {
protected:
    // Joins the season before recording the score, then looks the member up again, so the returned
    // copy is read after the score was stored rather than being the one Join gave.
    Member Add(const std::string& name, std::int64_t score, std::int64_t at) {
        // Zeros pad the id to 32 characters: "idle" becomes 28 zeros and the name. Names must be
        // distinct and no longer than 32, or the subtraction wraps around.
        const std::string id = std::string(32 - name.size(), '0') + name;
        EXPECT_TRUE(store.CreateAccount({id, name, 1}, at));
        Member m = store.Join(kSeason, id, 30, at);
        store.RecordScore(m, 0, score, at);
        return *store.FindMember(kSeason, id);
    }
    GameStore store{":memory:"};
};

}  // namespace

TEST_F(GameStoreTest, AMemberWithoutAScoreHasNoPlaceInEitherListAndNoRankReward) {
    // The idle member joins first: join order must not lift it above anyone, nor give it a place.
    const Member idle = Add("idle", 0, kNow);
    const Member a = Add("a", 300, kNow + 1);
    const Member b = Add("b", 500, kNow + 2);
    const Member idle2 = Add("idle2", 0, kNow + 3);

    const std::vector<Standing> group = store.GroupStandings(a.groupId);
    ASSERT_EQ(group.size(), 4u);
    std::vector<std::string> names;
    std::vector<int> places;
    for (const Standing& st : group) {
        names.push_back(st.account.name);
        places.push_back(st.place);
    }
    // 500 goes before 300 although a joined earlier; the two zero scores follow with place 0.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "idle", "idle2"}));
    EXPECT_EQ(places, (std::vector<int>{1, 2, 0, 0}));

    const std::vector<Standing> global = store.GlobalStandings(kSeason, 100);
    // Fatal on a mismatch, since the lines below index both entries.
    ASSERT_EQ(global.size(), 2u);
    EXPECT_EQ(global[0].place, 1);
    EXPECT_EQ(global[1].place, 2);

    EXPECT_EQ(store.GroupRank(b), 1);
    // This copy of a predates b's joining, yet b's higher score must still push it to second.
    EXPECT_EQ(store.GlobalRank(a), 2);
    for (const Member& m : {idle, idle2}) {
        EXPECT_EQ(store.GroupRank(m), 0);
        EXPECT_EQ(store.GlobalRank(m), 0);
    }
}

TEST_F(GameStoreTest, AGroupWhereNobodyScoredHasNoFirstPlace) {
    const Member me = Add("me", 0, kNow);
    Add("other", 0, kNow + 1);
    for (const Standing& st : store.GroupStandings(me.groupId)) EXPECT_EQ(st.place, 0) << st.account.name;
    EXPECT_TRUE(store.GlobalStandings(kSeason, 100).empty());
    EXPECT_EQ(store.GroupRank(me), 0);
}
