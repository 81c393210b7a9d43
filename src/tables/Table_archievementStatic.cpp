/*
 * Builds the achievement texts on first use, numbering them by their place in the list.
 */
#include "tables/Table_archievementStatic.h"

const Table_archievementStatic::RowMap& Table_archievementStatic::Rows() {
    static const RowMap rows = [] {
        // Position decides the id: the first text gets 1, the last 16, so inserting or moving one
        // shifts the ids after it.
        static const char* const kTexts[] = {
            "佐比特解锁数量", "试炼通过关卡", "主线通过关卡", "怪物击杀数量", "佐比特进阶次数", "学院升级次数",
            "获取金币总数",   "观看视频次数", "矿场解锁数量", "矿场升级次数", "工位解锁数量",   "矿场每小时收益",
            "试炼阵容输出",   "累计解锁头像", "金矿点击次数", "累计消耗体力",
        };
        RowMap r("Table_archievementStatic");
        r.Reserve(std::size(kTexts));
        int id = 0;
        for (const char* text : kTexts) {
            ++id;
            r.Add(id, Data{id, text});
        }
        return r;
    }();
    return rows;
}
