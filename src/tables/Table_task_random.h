// The weights with which each quest group is drawn, per quest pool (free or advert).
#pragma once

#include "tables/TableRows.h"

struct Table_task_random {
    struct Data {
        int id = 0;
        int poolType = 0;   // QuestPoolType: FREE_TYPE 1, ADV_TYPE 2
        int taskGroup = 0;  // the quest group this row makes drawable
        int weight = 0;     // relative weight within the pool
    };
    ZB_TABLE_ROWS(int, Data)
};
