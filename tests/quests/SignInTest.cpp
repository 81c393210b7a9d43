// Sign-in: the day advances through the week and into the next loop, and every gift of the
// table pays exactly its amounts.
#include <gtest/gtest.h>

#include "quests/QuestsFixture.h"
#include "quests/SignInGift.h"
#include "tables/Table_everyday.h"

namespace {

class SignInTest : public QuestsFixture {};

// Fifteen days from the first: days 1 to 7 of the first week, then of the second, then the
// third week's first day (weeks the table lacks repeat the last). Each day pays its normal
// and its advert amounts.
TEST_F(SignInTest, DaysAdvanceAcrossTheWeekAndLoopsAndEveryGiftPaysExactly) {
    struct Day {
        int loop, day;
        int pop2, pop3, pop4;
        int mopUp;
        const char* techCoins;
    };
    const Day days[] = {
        {1, 1, 3, 0, 0, 0, "0"},  {1, 2, 0, 0, 0, 6, "0"}, {1, 3, 0, 0, 0, 0, "30"}, {1, 4, 0, 3, 0, 0, "0"},
        {1, 5, 0, 0, 0, 0, "45"}, {1, 6, 0, 0, 0, 6, "0"}, {1, 7, 15, 6, 0, 0, "0"},  {2, 1, 0, 0, 0, 6, "0"},
        {2, 2, 0, 3, 0, 0, "0"},  {2, 3, 0, 0, 0, 0, "60"}, {2, 4, 0, 0, 3, 0, "0"}, {2, 5, 0, 0, 0, 0, "60"},
        {2, 6, 0, 0, 0, 6, "0"},  {2, 7, 0, 15, 6, 0, "0"}, {3, 1, 0, 0, 0, 6, "0"},
    };
    PlayerData& p = PlayerData::Instance();
    for (const Day& d : days) {
        SCOPED_TRACE(std::to_string(d.loop) + "-" + std::to_string(d.day));
        ASSERT_EQ(p.DayLoopCnt, d.loop);
        ASSERT_EQ(p.Day, d.day);
        const auto* row = Table_everyday::Rows().Find(Table_everyday::KeyOf(p.DayLoopCnt, p.Day));
        ASSERT_TRUE(row);
        const std::vector<int> population = p.Population;
        const int mopUp = p.MopUpCard;
        const BigInteger techCoins = p.TechCoin;
        for (std::size_t i = 0; i < row->type.size(); ++i) {
            EXPECT_TRUE(SignInGift::Grant(row->type[i], row->count[i]));
            EXPECT_TRUE(SignInGift::Grant(row->type[i], row->adCount[i]));
        }
        EXPECT_EQ(p.Population[2] - population[2], d.pop2);
        EXPECT_EQ(p.Population[3] - population[3], d.pop3);
        EXPECT_EQ(p.Population[4] - population[4], d.pop4);
        EXPECT_EQ(p.MopUpCard - mopUp, d.mopUp);
        EXPECT_EQ((p.TechCoin - techCoins).ToString(), d.techCoins);
        p.AddDayGetCount(1);
        p.AdvanceDay();
        now = now.AddDays(1);
    }
    EXPECT_EQ(p.DayLoopCnt, 3);
    EXPECT_EQ(p.Day, 2);
    Restart();
    EXPECT_EQ(PlayerData::Instance().DayLoopCnt, 3);
    EXPECT_EQ(PlayerData::Instance().Day, 2);
}

TEST_F(SignInTest, EachGiftKindPaysItsBalanceAndUnknownGiftsAndAmountsPayNothing) {
    PlayerData& p = PlayerData::Instance();
    ASSERT_TRUE(SignInGift::Grant("gold", "1500"));
    ASSERT_TRUE(SignInGift::Grant("AdCard", "2"));
    ASSERT_TRUE(SignInGift::Grant("pop7", "3"));
    EXPECT_EQ(p.Coin, 1500);
    EXPECT_EQ(p.AdCard, 2);
    EXPECT_EQ(p.Population[7], 3);
    EXPECT_FALSE(SignInGift::Grant("gems", "5"));
    EXPECT_FALSE(SignInGift::Grant("gold", "-5"));
    EXPECT_FALSE(SignInGift::Grant("gold", "lots"));
    EXPECT_EQ(p.Coin, 1500);
}

}  // namespace
