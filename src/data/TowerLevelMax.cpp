// TowerLevelMax: highest upgrade levels by kind.
#include "data/TowerLevelMax.h"

#include <string>

#include "tables/UnitLevelLookup.h"

// Takes the highest levels from the look-up once, after which GetMaxLevel answers from that map or
// throws for unknown kinds.
TowerLevelMax::TowerLevelMax() : m_levels(UnitLevelLookup::MaxLevels()) {}

int TowerLevelMax::GetMaxLevel(int kind) const {
    auto it = m_levels.find(kind);
    if (it == m_levels.end()) throw TableKeyNotFound("TowerLevelMax", std::to_string(kind));
    return it->second;
}
