/*
 * Numbers 67 avatars in one pass: 20 portraits, 46 boss pictures from the runs and one closing
 * picture. The row id counts on without gaps, while the avatar id jumps from 20 to 101.
 */
#include "tables/Table_icon.h"

#include <cstdio>

namespace {

// Pads the number to two digits, so 'Z' and 1 give "TX-Z01". The 16 bytes hold even the longest
// 32-bit int.
std::string PictureName(char letter, int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "TX-%c%02d", letter, number);
    return buf;
}

// The other avatars follow the boss pictures: runs of codes counting up in their last digit.
struct CodeRun {
    char letter;
    int first;
    int count;
};
// The order fixes the avatar ids: a run put in the middle would shift all the later ones.
constexpr CodeRun kBossRuns[] = {{'A', 1, 6},  {'A', 11, 6}, {'A', 21, 6}, {'B', 1, 3}, {'B', 11, 3},
                                 {'B', 21, 3}, {'C', 1, 7},  {'C', 11, 6}, {'C', 21, 6}};

}  // namespace

const Table_icon::RowMap& Table_icon::Rows() {
    static const RowMap rows = [] {
        RowMap r("Table_icon");
        r.Reserve(67);
        int id = 0;
        for (int kind = 1; kind <= 20; ++kind) {
            ++id;
            r.Add(id, Data{id, kind, PictureName('Z', kind)});
        }
        for (const CodeRun& run : kBossRuns) {
            for (int n = run.first; n < run.first + run.count; ++n) {
                ++id;
                // Rows 21 to 66 become avatars 101 to 146, from "TX-A01" to "TX-C26".
                r.Add(id, Data{id, id + 80, PictureName(run.letter, n)});
            }
        }
        ++id;
        r.Add(id, Data{id, 147, PictureName('Z', 0)});
        return r;
    }();
    return rows;
}
