#include "tables/Table_MiningFighting_bossData.h"

namespace {

// Bosses come in runs that share kind, grade and background; each boss has its own picture.
// Constant-initialised, so a table read during another file's start-up still finds it filled.
struct BossRun {
    const char* bossType;
    const char* grade;
    const char* bg;
    const char* monsters[7];  // up to the first null
};

constexpr BossRun kRuns[] = {
    {"boss_1", "A", "G1", {"A01", "A02", "A03"}},
    {"boss_1", "A", "G2", {"A04", "A05", "A06"}},
    {"boss_1", "A", "G5", {"A11", "A12", "A13"}},
    {"boss_1", "A", "G6", {"A14", "A15", "A16"}},
    {"boss_1", "A", "G9", {"A21", "A22", "A23"}},
    {"boss_1", "A", "G10", {"A24", "A25", "A26"}},
    {"boss_2", "B", "G3", {"B01", "B02", "B03"}},
    {"boss_2", "B", "G7", {"B11", "B12", "B13"}},
    {"boss_2", "B", "G11", {"B21", "B22", "B23"}},
    {"boss_3", "C", "G4", {"C01", "C02", "C03", "C04", "C05", "C06", "C07"}},
    {"boss_3", "C", "G8", {"C11", "C12", "C13", "C14", "C15", "C16"}},
    {"boss_3", "C", "G12", {"C21", "C22", "C23", "C24", "C25", "C26"}},
};

}  // namespace

const Table_MiningFighting_bossData::RowMap& Table_MiningFighting_bossData::Rows() {
    static const RowMap rows = [] {
        RowMap r("Table_MiningFighting_bossData");
        r.Reserve(46);
        int id = 0;
        for (const BossRun& run : kRuns) {
            for (const char* monster : run.monsters) {
                if (!monster) break;
                ++id;
                Data d{id, run.bossType, run.grade, {run.bg}, {monster}, {}, {}, 0, "", ""};
                // Only the first row carries rewards, hit points and a time limit.
                if (id == 1) {
                    d.rewardGoods = {"Gold", "Population", "Rap"};
                    d.rewardAmounts = {"10", "10", "1"};
                    d.monsterHp = "5";
                    d.fightTime = "20";
                }
                r.Add(id, std::move(d));
            }
        }
        return r;
    }();
    return rows;
}
