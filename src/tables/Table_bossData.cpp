/*
 * Keeps the monster names in a constant list, copies them into a keyed map on the first read and
 * answers name look-ups from that map. DisplayName fetches the map through Rows, so it needs no
 * earlier set-up call.
 */
#include "tables/Table_bossData.h"

#include <iterator>

namespace {

struct BossRow {
    const char* code;
    const char* name;
};

// Codes must stay unique, since Add throws on a repeat and the first call of Rows would then fail.
// Row order in the map is the order here.
constexpr BossRow kBosses[] = {
    {"A01", "深潜者"},
    {"A02", "食蝇"},
    {"A03", "石像鬼"},
    {"A04", "蛇蜥"},
    {"A05", "无头蝠"},
    {"A06", "伊斯目精"},
    {"A11", "炼狱恶龙"},
    {"A12", "暴龙怪"},
    {"A13", "大头蛛"},
    {"A14", "利爪狐"},
    {"A15", "巨臂兽"},
    {"A16", "番茄魔人"},
    {"A21", "人面笼"},
    {"A22", "蓝鬼"},
    {"A23", "狮子猿"},
    {"A24", "河怪"},
    {"A25", "红魔"},
    {"A26", "座敷恶灵"},
    {"B01", "食尸鬼"},
    {"B02", "古格巨人"},
    {"B03", "钻地魔虫"},
    {"B11", "锯齿鱼人"},
    {"B12", "噬人花妖"},
    {"B13", "炎魂巨人"},
    {"B21", "巨尾红魔"},
    {"B22", "幽灵守卫"},
    {"B23", "紫魔人"},
    {"C01", "奈亚拉托提普"},
    {"C02", "莎布尼古拉丝"},
    {"C03", "昌格纳方庚"},
    {"C04", "克苏鲁"},
    {"C05", "洒脱古雅"},
    {"C06", "哈斯塔"},
    {"C07", "伊德海拉"},
    {"C11", "尤格索托斯"},
    {"C12", "兰提戈斯"},
    {"C13", "尼约格达"},
    {"C14", "熔岩魔人"},
    {"C15", "森林兽人"},
    {"C16", "炎魔巨龙"},
    {"C21", "魔刃武士"},
    {"C22", "天狗"},
    {"C23", "般若"},
    {"C24", "红鬼"},
    {"C25", "狐妖"},
    {"C26", "织野之魂"},
};

Table_bossData::RowMap Build() {
    Table_bossData::RowMap rows("bossData");
    rows.Reserve(std::size(kBosses));
    for (const auto& r : kBosses) rows.Add(r.code, {r.code, r.name});
    return rows;
}

}  // namespace

const Table_bossData::RowMap& Table_bossData::Rows() {
    static const RowMap rows = Build();
    return rows;
}

std::string Table_bossData::DisplayName(const std::string& code) {
    // Find gives null for an unknown id where Get would throw, so a code such as "Z99" comes back
    // unchanged.
    const Data* row = Rows().Find(code);
    return row ? row->name : code;
}
