/*
 * Holds four weeks of seven sign-in days and steps from one day to the next. Rows() builds the map
 * once, and NextDay() asks it whether the next week exists, so a fifth week of rows would lengthen
 * the cycle without a change to the stepping code.
 */
#include "tables/Table_everyday.h"

#include <initializer_list>

const Table_everyday::RowMap& Table_everyday::Rows() {
    static const RowMap rows = [] {
        RowMap r("everyday");
        // id, index, day, type, count, adCount
        const std::initializer_list<Data> days = {
            {1001, 1, 1, {"pop2"}, {"1"}, {"2"}},
            {1002, 1, 2, {"MopUpCrad"}, {"2"}, {"4"}},
            {1003, 1, 3, {"FS"}, {"10"}, {"20"}},
            {1004, 1, 4, {"pop3"}, {"1"}, {"2"}},
            {1005, 1, 5, {"FS"}, {"15"}, {"30"}},
            {1006, 1, 6, {"MopUpCrad"}, {"2"}, {"4"}},
            {1007, 1, 7, {"pop2", "pop3"}, {"5", "2"}, {"10", "4"}},
            {2001, 2, 1, {"MopUpCrad"}, {"2"}, {"4"}},
            {2002, 2, 2, {"pop3"}, {"1"}, {"2"}},
            {2003, 2, 3, {"FS"}, {"20"}, {"40"}},
            {2004, 2, 4, {"pop4"}, {"1"}, {"2"}},
            {2005, 2, 5, {"FS"}, {"20"}, {"40"}},
            {2006, 2, 6, {"MopUpCrad"}, {"2"}, {"4"}},
            {2007, 2, 7, {"pop3", "pop4"}, {"5", "2"}, {"10", "4"}},
            {3001, 3, 1, {"MopUpCrad"}, {"2"}, {"4"}},
            {3002, 3, 2, {"pop4"}, {"1"}, {"2"}},
            {3003, 3, 3, {"FS"}, {"25"}, {"50"}},
            {3004, 3, 4, {"pop5"}, {"1"}, {"2"}},
            {3005, 3, 5, {"MopUpCrad"}, {"2"}, {"4"}},
            {3006, 3, 6, {"pop5"}, {"1"}, {"2"}},
            {3007, 3, 7, {"pop4", "pop5"}, {"5", "2"}, {"10", "4"}},
            {4001, 4, 1, {"MopUpCrad"}, {"2"}, {"4"}},
            {4002, 4, 2, {"pop5"}, {"1"}, {"2"}},
            {4003, 4, 3, {"FS"}, {"30"}, {"60"}},
            {4004, 4, 4, {"pop6"}, {"1"}, {"2"}},
            {4005, 4, 5, {"MopUpCrad"}, {"2"}, {"4"}},
            {4006, 4, 6, {"pop4"}, {"5"}, {"10"}},
            {4007, 4, 7, {"pop5", "pop6"}, {"5", "2"}, {"10", "4"}},
        };
        // The three lists of a day match by position: row 1007 gives 5 pop2 and 2 pop3, or 10 and
        // 4 with the advert claim.
        for (const auto& d : days) r.Add(d.id, d);
        return r;
    }();
    return rows;
}

// Expects a day from 1 to 7 and a loop the table has. Day 3 of loop 1 leads to day 4 of loop 1,
// and day 7 of loop 1 to day 1 of loop 2.
Table_everyday::SignInDay Table_everyday::NextDay(int day, int loop) {
    SignInDay next{day + 1, loop, false};
    if (next.day > 7) {
        next.day = 1;
        ++next.loop;
        next.weekRestarted = true;
    }
    // After day 7 of loop 4 the key 5001 is missing, so the loop drops back to 4 while day 1 and
    // weekRestarted stay set. Only one step is taken back, which is enough as long as the loop
    // passed in exists.
    if (!Rows().Contains(KeyOf(next.loop, next.day))) --next.loop;
    return next;
}
