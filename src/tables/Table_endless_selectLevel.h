// Tier weights of the ranked endless battles' skill offers, by select level.
#pragma once

#include "tables/SelectLevelData.h"
#include "tables/TableRows.h"

struct Table_endless_selectLevel {
    using Data = SelectLevelData;
    ZB_TABLE_ROWS(int, Data)
};
