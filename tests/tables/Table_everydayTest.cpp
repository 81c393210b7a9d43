// The seven-day sign-in: four weeks of gifts and the advance from day to day.
#include "tables/Table_everyday.h"

#include <gtest/gtest.h>

#include <string>

// Checks the 28 sign-in rows and the step from one day to the next. A row's key is loop * 1000 +
// day, so 4006 is day 6 of week 4. NextDay moves through the week, starts the following week after
// day 7, and repeats the fourth week when no further one exists, so that its result can always be
// looked up.
TEST(Table_everyday, MatchesItsTranscription) {
    const auto& rows = Table_everyday::Rows();
    ASSERT_EQ(rows.Count(), 28u);
    int counts = 0;
    int adCounts = 0;
    std::size_t typeBytes = 0;
    std::size_t i = 0;
    for (int loop = 1; loop <= 4; ++loop) {
        // The position i advances with the day, so the rows must lie week by week and day by day.
        for (int day = 1; day <= 7; ++day, ++i) {
            const auto& [key, row] = rows[i];
            ASSERT_EQ(key, Table_everyday::KeyOf(loop, day));
            EXPECT_EQ(row.index, loop);
            EXPECT_EQ(row.day, day);
            const std::size_t gifts = day == 7 ? 2 : 1;
            // The three lists are parallel, and their sizes must hold before the loop below
            // indexes them.
            ASSERT_EQ(row.type.size(), gifts) << key;
            ASSERT_EQ(row.count.size(), gifts) << key;
            ASSERT_EQ(row.adCount.size(), gifts) << key;
            for (std::size_t g = 0; g < gifts; ++g) {
                // The advert gift is double the normal one, which is why the totals below are 178
                // and 356.
                EXPECT_EQ(std::stoi(row.adCount[g]), 2 * std::stoi(row.count[g])) << key;
                counts += std::stoi(row.count[g]);
                adCounts += std::stoi(row.adCount[g]);
                typeBytes += row.type[g].size();
            }
        }
    }
    EXPECT_EQ(counts, 178);
    EXPECT_EQ(adCounts, 356);
    EXPECT_EQ(typeBytes, 156u);
    EXPECT_EQ(rows.At(4006).type[0], "pop4");
    EXPECT_EQ(rows.At(4006).count[0], "5");
    EXPECT_EQ(rows.At(1007).type, (std::vector<std::string>{"pop2", "pop3"}));
}

TEST(Table_everyday, NextDayWalksTheWeeksAndRepeatsTheLast) {
    struct Case {
        int day, loop;
        int nextDay, nextLoop;
        bool restarted;
    };
    const Case cases[] = {
        {1, 1, 2, 1, false},  // a new player starts at 1001
        {6, 1, 7, 1, false},
        {7, 1, 1, 2, true},
        {7, 3, 1, 4, true},
        {3, 4, 4, 4, false},
        {7, 4, 1, 4, true},  // 5001 is missing: the fourth week repeats
    };
    for (const auto& c : cases) {
        // NextDay takes the day first, while KeyOf takes the week first; both are plain ints, so a
        // swap would compile unnoticed.
        const auto next = Table_everyday::NextDay(c.day, c.loop);
        EXPECT_EQ(next.day, c.nextDay) << c.day << "/" << c.loop;
        EXPECT_EQ(next.loop, c.nextLoop) << c.day << "/" << c.loop;
        // The flag is set whenever day 7 rolls over to day 1, also when the week number stays at
        // 4.
        EXPECT_EQ(next.weekRestarted, c.restarted) << c.day << "/" << c.loop;
        EXPECT_TRUE(Table_everyday::Rows().Contains(Table_everyday::KeyOf(next.loop, next.day)));
    }
}
