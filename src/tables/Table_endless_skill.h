// The skills of the ranked endless battles.
#pragma once

#include <string_view>

#include "tables/SkillTableData.h"
#include "tables/TableRows.h"

struct Table_endless_skill {
    using Data = SkillTableData;
    ZB_TABLE_ROWS(int, Data)

    // The first row whose name is `name`, or null.
    static const Data* FindByName(std::string_view name) { return FindSkillByName(Rows(), name); }
};
