// The highest upgrade level of every Zorbit kind, from the keys of both unit level tables.
#pragma once

#include <map>

#include "core/TSingleton.h"

class TowerLevelMax : public TSingleton<TowerLevelMax> {
    friend class TSingleton<TowerLevelMax>;

public:
    // A kind without unit level rows throws TableKeyNotFound.
    int GetMaxLevel(int kind) const;
    const std::map<int, int>& Levels() const { return m_levels; }

private:
    TowerLevelMax();

    std::map<int, int> m_levels;
};
