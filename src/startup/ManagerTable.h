// The game's manager table: every registry manager, from every layer, in pass order.
#pragma once

#include <vector>

#include "core/RootManager.h"

// The fifteen managers of the game in registry order (defined beside the managers it names).
std::vector<ManagerSlot> FixedManagerTable();
