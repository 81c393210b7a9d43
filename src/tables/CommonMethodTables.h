// CommonMethod's look-ups of the old upgrade tables, beside the tables they read.
#pragma once

struct OldLvData;

namespace CommonMethod {

// The old upgrade row of an id: ids above 100300 from the second table, the others from
// the first. An id its table lacks throws TableKeyNotFound.
OldLvData GetOldLvData(int id);
// False above 200300; otherwise whether either table holds the id.
bool HasOldLvData(int id);

}  // namespace CommonMethod
