// The old upgrade table look-ups of CommonMethod, apart so that code which never reads them
// does not pull in the generated unit level tables.
#include "core/CommonMethod.h"

#include "tables/Table_oldUpLv1.h"
#include "tables/Table_oldUpLv2.h"

namespace {
constexpr int kLastIdOfFirstTable = 100300;
constexpr int kLastIdOfSecondTable = 200300;
}  // namespace

OldLvData CommonMethod::GetOldLvData(int id) {
    return id > kLastIdOfFirstTable ? Table_oldUpLv2::Rows().Get(id) : Table_oldUpLv1::Rows().Get(id);
}

bool CommonMethod::HasOldLvData(int id) {
    if (id > kLastIdOfSecondTable) return false;
    return Table_oldUpLv1::Rows().Contains(id) || Table_oldUpLv2::Rows().Contains(id);
}
