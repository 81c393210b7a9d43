// Sign-in: the day advances through the week and into the next loop, and every gift of the
// table can be paid.
#include <gtest/gtest.h>

#include "quests/QuestsFixture.h"
#include "quests/SignInGift.h"
#include "tables/Table_everyday.h"

namespace {

class SignInTest : public QuestsFixture {};

TEST_F(SignInTest, DaysAdvanceAcrossTheWeekAndLoopsAndEveryGiftPays) {
    PlayerData& p = PlayerData::Instance();
    ASSERT_EQ(p.Day, 1);
    ASSERT_EQ(p.DayLoopCnt, 1);
    for (int step = 0; step < 15; ++step) {
        const auto* row = Table_everyday::Rows().Find(Table_everyday::KeyOf(p.DayLoopCnt, p.Day));
        if (row) {
            for (std::size_t i = 0; i < row->type.size() && i < row->count.size(); ++i) {
                SCOPED_TRACE(row->type[i]);
                EXPECT_TRUE(SignInGift::Grant(row->type[i], row->count[i]));
                if (i < row->adCount.size()) {
                    EXPECT_TRUE(SignInGift::Grant(row->type[i], row->adCount[i]));
                }
            }
        }
        p.AddDayGetCount(1);
        p.AdvanceDay();
        now = now.AddDays(1);
    }
    // Fifteen days on: the third week's second day (weeks the table lacks repeat the last).
    EXPECT_EQ(p.Day, 2);
    EXPECT_GE(p.DayLoopCnt, 2);
    Restart();
    EXPECT_EQ(PlayerData::Instance().Day, 2);
}

TEST_F(SignInTest, UnknownGiftsAndAmountsPayNothing) {
    EXPECT_FALSE(SignInGift::Grant("gems", "5"));
    EXPECT_FALSE(SignInGift::Grant("gold", "-5"));
    EXPECT_FALSE(SignInGift::Grant("gold", "lots"));
}

}  // namespace
