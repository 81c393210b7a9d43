// The bound of the Zorbit kinds, read off the unit static table.
#pragma once

namespace Const {

// The unit table's row count plus one (21): kinds run from 1 to MaxUnitLevel() - 1,
// arrays indexed by kind have MaxUnitLevel() slots with slot 0 left empty, and two Zorbits
// merge only below kind MaxUnitLevel() - 1.
int MaxUnitLevel();

}  // namespace Const
