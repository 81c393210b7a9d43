// Tier weights of the chapter battles' skill offers, by select level.
#pragma once

#include "tables/SelectLevelData.h"
#include "tables/TableRows.h"

struct Table_selectLevel {
    using Data = SelectLevelData;
    ZB_TABLE_ROWS(int, Data)
};
