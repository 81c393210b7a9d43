// The stage ladders both editions of the achievement stage table are built from.
#pragma once

#include <span>

#include "tables/Table_new_archivement.h"

namespace AchievementStages {

// Rows of the kinds 1 to 16, each with the given number of stages, in kind order and keyed from 0.
TableRows<int, Table_new_archivement::Data> Build(const char* tableName, std::span<const int, 16> stagesPerKind);

}  // namespace AchievementStages
