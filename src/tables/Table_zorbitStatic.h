// The twenty Zorbit kinds (a kind is also the merge level): names, handbook texts, worth, speech lines.
// The row count fixes how many kinds exist in the whole game.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_zorbitStatic {
    struct Data {
        int id = 0;               // the Zorbit kind, 1 to 20
        std::string name;
        std::string desc;         // handbook description
        std::string form;         // shown after "形态："
        std::string profession;   // shown after "职业："
        std::string worth;        // decimal: worth counted in kind-1 Zorbits, 2^(kind-1)
        std::string attackName;   // nothing shows it
        std::string unlockPrice;  // decimal: diamonds to unlock the handbook picture, 50 × (kind + 1)
        std::string line1;        // speech lines of the synthesis panel
        std::string line2;
    };
    ZB_TABLE_ROWS(int, Data)
};
