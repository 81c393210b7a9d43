// The old upgrade table look-ups of CommonMethod, apart so that code which never reads them
// does not pull in the generated unit level tables.

#include "tables/CommonMethodTables.h"
#include "tables/UnitLevelLookup.h"

OldLvData CommonMethod::GetOldLvData(int id) { return UnitLevelLookup::GetOldLvData(id); }

bool CommonMethod::HasOldLvData(int id) { return UnitLevelLookup::HasOldLvData(id); }
