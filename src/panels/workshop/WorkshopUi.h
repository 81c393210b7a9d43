// Small shared steps of the workshop screens: coins per hour and per second as the mine
// shows them, the factory's display name, and a Zorbit's name and picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tables/Table_factory.h"
#include "ui/panels/BaseUI.h"

namespace WorkshopUi {

// "14.4K/h": the whole rate times 3600, as a big number.
std::string PerHour(std::int64_t perSecond);
// "4/s".
std::string PerSecond(std::int64_t perSecond);
// A decimal amount as a big number ("1.2M").
std::string Coins(std::int64_t amount);
// The factory's name from the factory table ("" for an unknown number).
std::string FactoryName(int id);
// The Zorbit kind's name from the unit table ("" for an unknown kind).
std::string ZorbitName(int type);
// "image/tower/3": the Zorbit kind's picture.
std::string ZorbitIcon(int type);
// "image/workshop/factory2".
std::string FactoryIcon(int id);
// The opening argument `i` as an int (0 when absent or of another type).
int IntArg(const UIArgs& args, std::size_t i);
// The factory's row of that level; nullptr beyond the table.
const Table_factory::Data* LevelRow(int id, int level);
// Coins one worker of the kind adds to a factory, per second (0 for an unknown kind).
std::int64_t WorkerOutput(int type);

}  // namespace WorkshopUi
