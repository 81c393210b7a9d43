// The chapter board record: the board and its per-cell grids, the upgrade level of every Zorbit
// kind, the chapter's base towers (one is used by each swipe that moves tiles) and the highest
// kind met.
#pragma once

#include <map>
#include <optional>

#include "core/TSingleton.h"
#include "data/BoardArrays.h"

// The chapter board is built by the battle manager in this order: make sure the formation
// exists; NewBoard; SetBoard with the formation grid; Reorder when the player asked for a
// sorted start; SaveArrays with three absent grids; ApplyRebornFloor; then the merge board
// is made from the stored board.
class TowerData : public TSingleton<TowerData>, public BoardRecord {
    friend class TSingleton<TowerData>;

public:
    using CellEntry = ::CellEntry;
    static constexpr BoardArrays::Keys kKeys{SaveKeys::towerArray, SaveKeys::buffArray,
                                             SaveKeys::artifactArray, SaveKeys::atkLevelArray};
    // Kinds 1 to this count start at level 1 while nothing is stored.
    static constexpr int kDefaultLevelKinds = 16;

    int GetUnitLevel(int kind) const;
    // Buys one upgrade level of the kind for coins; false (nothing paid) when the coins do not
    // cover it or the kind is at its highest level.
    bool UpgradeUnit(int kind);

    void SetBaseTowerCount(int n);
    void AddBaseTowerCount(int n);
    int GetBaseTowersLeft() const { return m_granted - m_used; }
    bool HasBaseTowerLeft() const { return m_used < m_granted; }
    void UseBaseTower();

    // Store floor: every Zorbit below the battle's Reborn level + 1 is raised to it; the
    // caller's grid is not changed.
    void SetBoard(const BoardGrid& grid);
    // Load floor: every Zorbit below the battle's Reborn level is raised to it (not stored).
    void ApplyRebornFloor();
    // A fresh chapter board: one kind-2 Zorbit in a random cell, no carried grids, no base
    // towers (the counts are not stored).
    void NewBoard();
    void Reorder() { m_arrays.SnakeReorder(); }
    void RecordUnlockedKind(int kind);
    // Drops the board and its stored keys; the counts and the other grids stay in memory.
    void Clear();


    const std::map<int, int>& UnitLevels() const { return m_unitLevels; }
    int GetGranted() const { return m_granted; }
    int GetUsed() const { return m_used; }
    int GetHighestKind() const { return m_highestKind; }

private:
    TowerData();
    void RaiseTouchCount() const;

    std::map<int, int> m_unitLevels;
    int m_granted = 0;
    int m_used = 0;
    int m_highestKind = 0;
};
