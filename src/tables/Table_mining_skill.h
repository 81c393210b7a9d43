// The skills a mining fight offers (drawn uniformly, tiers play no part there).
#pragma once

#include "tables/SkillTableData.h"
#include "tables/TableRows.h"

struct Table_mining_skill {
    ZB_TABLE_ROWS(int, SkillTableData)
};
