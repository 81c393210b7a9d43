/*
 * Crosses 20 types with 10 stars into 200 rows; the chances depend on the star alone, while the
 * stone cost also grows with the type.
 */
#include "tables/Table_star_data.h"

namespace {

constexpr int kTypeCount = 20;
constexpr int kStarCount = 10;

// Per star 1 to 10: the attempt's first chance, its gain per failure, and the price multiple.
constexpr int kSuccessRate[kStarCount] = {100, 80, 60, 50, 40, 30, 20, 15, 10, 5};
constexpr int kFailRateGain[kStarCount] = {10, 10, 5, 5, 5, 5, 3, 3, 2, 1};
constexpr int kPriceMultiple[kStarCount] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18};

Table_star_data::RowMap Build() {
    Table_star_data::RowMap rows("star_data");
    rows.Reserve(kTypeCount * kStarCount);
    for (int type = 1; type <= kTypeCount; ++type) {
        for (int star = 1; star <= kStarCount; ++star) {
            // Ids run without gaps: type 3, star 4 gives 2 × 10 + 4 = 24.
            const int id = (type - 1) * kStarCount + star;
            // Stars start at 1 and the arrays at 0, hence star - 1. The last figure is the cost:
            // type 3, star 4 takes (90 + 30) × 6 = 720.
            rows.Add(id, {id, type, star, 10 * star, 30 * star, kSuccessRate[star - 1], kFailRateGain[star - 1],
                          (90 + 10 * type) * kPriceMultiple[star - 1]});
        }
    }
    return rows;
}

}  // namespace

const Table_star_data::RowMap& Table_star_data::Rows() {
    static const RowMap rows = Build();
    return rows;
}
