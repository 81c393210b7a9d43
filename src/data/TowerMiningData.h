// The mining fight's board record: the board and its per-cell grids, the base towers left and
// whether a fight is under way.
#pragma once

#include <optional>

#include "core/TSingleton.h"
#include "data/BoardArrays.h"

class TowerMiningData : public TSingleton<TowerMiningData>, public BoardRecord {
    friend class TSingleton<TowerMiningData>;

public:
    using CellEntry = ::CellEntry;
    static constexpr BoardArrays::Keys kKeys{SaveKeys::TowerMiningData_towerArray, SaveKeys::TowerMiningData_buffArray,
                                             SaveKeys::TowerMiningData_artifactArray, SaveKeys::TowerMiningData_atkLevelArray};

    // Store floor of the chapter board (the battle's Reborn level + 1).
    void SetBoard(const BoardGrid& grid);
    void Reorder() { m_arrays.SnakeReorder(); }

    // False, nothing stored, when none is left.
    bool UseBaseTower();
    void AddBaseTowers(int n);
    bool HasBaseTowerLeft() const { return m_towersLeft > 0; }
    int GetBaseTowersLeft() const { return m_towersLeft; }

    bool IsInUse() const { return m_inUse; }
    void SetInUse(bool inUse);
    // Ends the fight's board: not in use, no board, the grid keys deleted; the base towers
    // left stay.
    void Clear();


private:
    TowerMiningData();

    int m_towersLeft = 0;
    bool m_inUse = false;
};
