// The first edition of the achievement stages, kept only to read achievement lists saved by
// older versions of the game: their stored keys are keys of this table. Each kind holds the
// first stages of the current edition with the same targets and rewards.
#pragma once

#include "tables/Table_new_archivement.h"

struct Table_archivement {
    using Data = Table_new_archivement::Data;
    ZB_TABLE_ROWS(int, Data)
};
