/*
 * Keeps twelve quests, four themes at three qualities each, and maps a stored quest number onto
 * one of them. Within a theme, a higher quality brings a longer duration and larger rewards.
 */
#include "tables/Table_task_data.h"

#include <initializer_list>

const Table_task_data::RowMap& Table_task_data::Rows() {
    // The match rates let a full team of recommended Zorbits reach 100 percent: 1 × 100 at quality
    // 1, 2 × 50 at quality 2 and 3 × 34 = 102 at quality 3, where 33 would stop at 99.
    static const RowMap rows = [] {
        RowMap r("task_data");
        // id, questName, group, duration, questDesc, quality, baseRewardType, baseRewardAmount,
        // extraRewardType, extraRewardAmount, baseDoubleRate, missDoubleRate, matchDoubleRate
        const std::initializer_list<Data> quests = {
            {1, "矿场寻宝", 1, 10800, "探索宝物丰富的矿洞", 1, "tupo", "5", "coin", "1", 0, 20, 100},
            {2, "矿场寻宝", 2, 21600, "探索宝物丰富的矿洞", 2, "tupo", "10", "coin", "2", 0, 10, 50},
            {3, "矿场寻宝", 3, 32400, "探索宝物丰富的矿洞", 3, "tupo", "20", "coin", "4", 0, 5, 34},
            {4, "科技研发", 4, 10800, "潜心钻研佐比特科技", 1, "tupo", "5", "fs", "5", 0, 20, 100},
            {5, "科技研发", 5, 21600, "潜心钻研佐比特科技", 2, "tupo", "10", "fs", "10", 0, 10, 50},
            {6, "科技研发", 6, 32400, "潜心钻研佐比特科技", 3, "tupo", "20", "fs", "20", 0, 5, 34},
            {7, "学院学习", 7, 10800, "学习突破的技巧", 1, "tupo", "5", "tupo", "5", 0, 20, 100},
            {8, "学院学习", 8, 21600, "学习突破的技巧", 2, "tupo", "10", "tupo", "10", 0, 10, 50},
            {9, "学院学习", 9, 32400, "学习突破的技巧", 3, "tupo", "20", "tupo", "20", 0, 5, 34},
            {10, "征兵入伍", 10, 10800, "征集新兵入伍", 1, "tupo", "5", "pop1", "1", 0, 20, 100},
            {11, "征兵入伍", 11, 21600, "征集新兵入伍", 2, "tupo", "10", "pop1", "2", 0, 10, 50},
            {12, "征兵入伍", 12, 32400, "征集新兵入伍", 3, "tupo", "20", "pop1", "4", 0, 5, 34},
        };
        for (const auto& q : quests) r.Add(q.id, q);
        return r;
    }();
    return rows;
}

int Table_task_data::QuestNumberForStored(int stored) {
    const int count = static_cast<int>(Rows().Count());
    // The row count doubles as the last quest number, so ids must run from 1 without gaps. With 12
    // rows, 15 becomes 12 and -3 becomes 1.
    if (stored >= count) return count;
    if (stored < 1) return 1;
    return stored;
}
