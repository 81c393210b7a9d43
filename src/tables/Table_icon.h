// The player avatars: avatar id and picture name ("image/tx/" + name). Avatars 1 to 20 are
// the Zorbit portraits, 101 to 147 the others (each offered once as a score reward).
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_icon {
    struct Data {
        int id = 0;
        int photoId = 0;   // avatar id
        std::string name;  // picture name, one-to-one with the avatar id
    };
    ZB_TABLE_ROWS(int, Data)
};
