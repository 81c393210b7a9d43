// The techniques of the ranked endless trial, levels 1 to 20 of the types Atk (1), Crit (2),
// kj_hc (5) and doubleShoot (3), in that order; Strengthen (4) has no rows. Key "type|level".
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_RankEndlessTechniqueData {
    struct Data {
        std::string key;       // the row's own key, "1|1" .. "3|20"
        std::string name;
        int count = 0;         // how many Zorbits from the front of the tower list it acts on; 0 = not limited
        float value = 0.0f;    // strength as a fraction (0.06 is 6 %)
        std::string iconName;  // image "image/kejiUI/" + iconName
        std::string info;      // description shown to the player
    };
    ZB_TABLE_ROWS(std::string, Data)
};
