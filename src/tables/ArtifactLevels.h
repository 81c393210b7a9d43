// The level ladder both artifact tables are built from.
#pragma once

#include "tables/Table_artifact.h"

namespace ArtifactLevels {

// Levels 1..levels, keyed level - 1; both bonuses are percentPerLevel × level. Names run
// through the ten artifacts, and every level past the tenth keeps the last name.
TableRows<int, Table_artifact::Data> Build(const char* tableName, int levels, int percentPerLevel);

}  // namespace ArtifactLevels
