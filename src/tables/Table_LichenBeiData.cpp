/*
 * Builds the milestone table on first use and keeps it for later calls.
 */
#include "tables/Table_LichenBeiData.h"

const Table_LichenBeiData::RowMap& Table_LichenBeiData::Rows() {
    static const RowMap rows = [] {
        RowMap built("Table_LichenBeiData");
        // 101 splits into chapter 1, level 1; the absent lists mean no advert reward.
        built.Add(1, Data{1, 101, {1, 2}, {"500", "5"}, std::nullopt, std::nullopt});
        return built;
    }();
    return rows;
}
