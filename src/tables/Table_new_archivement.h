// Achievement stages: for each of the sixteen kinds a ladder of targets and rewards. The rows of
// a kind are contiguous and their level runs 1..n, so stage L of kind K is row first(K) + L - 1.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_new_archivement {
    struct Data {
        int id = 0;
        int type = 0;        // Achieve value
        std::string target;  // decimal progress completing the stage (a level key for NORMAL_LEVEL_PASS)
        std::string coin;    // decimal coins paid on claiming
        int zorbit = 0;      // level of the Zorbits paid
        int num = 0;         // how many of them; below 1 means none
        int level = 0;       // stage within the kind, from 1
        int flag = 0;        // 1 everywhere; nothing reads it
    };
    ZB_TABLE_ROWS(int, Data)
};
