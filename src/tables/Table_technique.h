// Every level of every technique, the permanent upgrades bought with tech coins.
// Keyed by "type|level", e.g. "1|1", "5|17".
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_technique {
    struct Data {
        std::string techKey;  // the row's key
        std::string name;     // display name (a text key for the unused offline technique, type 4)
        std::string desc;     // description with a colour tag around the number
        int topCount = 0;     // towers (or best-save cells) that receive value; 0 where unused
        float value = 0.0f;   // effect of the level; its meaning depends on the type
        int cost = 0;         // tech coins this level costs
        std::string icon;     // sprite "image/kejiUI/" + icon
        int upgradeTime = 0;
        int unlockLevel = 0;  // progress chapter * 1000 + level needed to buy it; 0 = never locked
    };
    ZB_TABLE_ROWS(std::string, Data)

    // The key of level `level` of technique type `type`.
    static std::string KeyOf(int type, int level);
    // The greatest level among the type's keys; 0 when the type has none.
    static int HighestLevel(int type);
};
