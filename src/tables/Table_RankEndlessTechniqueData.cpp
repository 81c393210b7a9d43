#include "tables/Table_RankEndlessTechniqueData.h"

namespace {

constexpr int kLevels = 20;

// The techniques acting on the strongest Zorbits reach one more of them every fourth level.
int StrongestCount(int level) { return (level + 3) / 4; }

// Percent of the merge technique: 4 points a level, 6 from level 18 on.
int MergePercent(int level) { return level <= 17 ? 10 + 4 * (level - 1) : 74 + 6 * (level - 17); }

struct TechniqueKind {
    int type;
    const char* name;
    const char* iconName;
    int percentPerLevel;        // 0: the merge technique's own ladder
    const char* infoBeforeCount;
    const char* infoAfterCount;  // followed by the percentage
    const char* infoEnd;
};

// Row order: Atk, Crit, kj_hc, then doubleShoot.
constexpr TechniqueKind kKinds[] = {
    {1, "战力", "kj_gj", 6, "最高阶的", "个佐比特战力提升", "%"},
    {2, "暴击", "jn_bj", 4, "最高阶的", "个佐比特暴击几率提升", "%"},
    {5, "合体伤害", "kj_hc", 0, "每次合体后，额外造成阵容伤害的", nullptr, "%"},
    {3, "连击", "kj_gs", 4, "最高阶的", "个佐比特有", "%几率攻击两次"},
};

}  // namespace

const Table_RankEndlessTechniqueData::RowMap& Table_RankEndlessTechniqueData::Rows() {
    static const RowMap rows = [] {
        RowMap r("Table_RankEndlessTechniqueData");
        r.Reserve(std::size(kKinds) * kLevels);
        for (const TechniqueKind& kind : kKinds) {
            for (int level = 1; level <= kLevels; ++level) {
                const bool merge = kind.percentPerLevel == 0;
                const int count = merge ? 0 : StrongestCount(level);
                const int percent = merge ? MergePercent(level) : kind.percentPerLevel * level;
                std::string info = kind.infoBeforeCount;
                if (!merge) info += std::to_string(count) + kind.infoAfterCount;
                info += std::to_string(percent) + kind.infoEnd;
                // The float nearest the decimal fraction percent / 100, not a float product.
                const float value = static_cast<float>(percent / 100.0);
                std::string key = std::to_string(kind.type) + "|" + std::to_string(level);
                r.Add(key, Data{key, kind.name, count, value, kind.iconName, std::move(info)});
            }
        }
        return r;
    }();
    return rows;
}
