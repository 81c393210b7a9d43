// The game's manager table: every registry manager, from every layer, in pass order.
#pragma once

#include <vector>

#include "core/RootManager.h"

// The managers of the game in registry order (defined beside the managers it names).
std::vector<ManagerSlot> FixedManagerTable();

// The seam's binding: the registry's game table is the fixed one.
class FixedManagers final : public ManagerTable {
public:
    std::vector<ManagerSlot> Slots() const override { return FixedManagerTable(); }
};
