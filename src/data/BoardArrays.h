// The board of one battle mode and the per-cell grids stored beside it (buff lists, artifact
// stacks, attack-level stacks), each under the mode's own save key. Shared by the chapter,
// mining and ranked endless board records.
#pragma once

#include <optional>
#include <string>

#include "core/SaveKeys.h"
#include "data/BoardGrid.h"

class BoardArrays {
public:
    struct Keys {
        SaveKeys::StringKey board;
        SaveKeys::StringKey buff;
        SaveKeys::StringKey artifact;
        SaveKeys::StringKey atkLevel;
    };

    // Loads every grid whose key is stored. A stored grid that cannot be read is logged and
    // left absent, so one damaged value never stops a start.
    explicit BoardArrays(const Keys& keys);

    // The stored grid, or a new empty grid that this record does not keep.
    BuffGrid GetBuffArray() const { return buffs ? *buffs : BuffGrid{}; }
    BoardGrid GetArtifactArray() const { return artifacts ? *artifacts : BoardGrid{}; }
    BoardGrid GetAtkLevelArray() const { return atkLevels ? *atkLevels : BoardGrid{}; }

    // Replaces the three grids (any may be none) and stores each, none as null.
    void SaveArrays(std::optional<BuffGrid> buff, std::optional<BoardGrid> artifact, std::optional<BoardGrid> atkLevel);
    void SaveBoard() const;
    // Takes `grid` as the board with every non-empty cell below `floor` raised to it, and
    // stores it. The caller's grid is not changed.
    void StoreFloored(const BoardGrid& grid, int floor);

    // Sorts the Zorbits by kind into a snake: the smallest fill row 0 from column 3 leftward,
    // the next row 1 from column 0 rightward, and so on. Buff lists and artifact stacks move
    // with their Zorbits; attack-level stacks stay with the cell. Stores the board and both
    // moved grids. Nothing happens without a board.
    void SnakeReorder();

    // Copy of `grid` where every non-empty cell below `floor` becomes `floor`.
    static BoardGrid RaisedTo(const BoardGrid& grid, int floor);
    // A new grid holding `kind` in one cell drawn uniformly from the 16.
    static BoardGrid WithOneAtRandom(int kind);
    // Reads a stored grid; none when the key is absent, holds null or (logged) cannot be read.
    static std::optional<BoardGrid> LoadBoardKey(const SaveKeys::StringKey& key);
    // The same for a board of kinds: a cell outside 0 to the highest Zorbit kind counts as
    // unreadable, so that no damaged board reaches the table look-ups of a battle.
    static std::optional<BoardGrid> LoadKindsKey(const SaveKeys::StringKey& key);
    static std::optional<BuffGrid> LoadBuffKey(const SaveKeys::StringKey& key);

    const Keys keys;
    std::optional<BoardGrid> board;
    std::optional<BuffGrid> buffs;
    std::optional<BoardGrid> artifacts;
    std::optional<BoardGrid> atkLevels;
};

// The grid access every board record offers its battle mode: the merge board reads the grids
// when it is made and hands its own back through SaveArrays.
class BoardRecord {
public:
    const std::optional<BoardGrid>& GetBoard() const { return m_arrays.board; }
    BuffGrid GetBuffArray() const { return m_arrays.GetBuffArray(); }
    BoardGrid GetArtifactArray() const { return m_arrays.GetArtifactArray(); }
    BoardGrid GetAtkLevelArray() const { return m_arrays.GetAtkLevelArray(); }
    void SaveArrays(std::optional<BuffGrid> buff, std::optional<BoardGrid> artifact, std::optional<BoardGrid> atkLevel) {
        m_arrays.SaveArrays(std::move(buff), std::move(artifact), std::move(atkLevel));
    }

protected:
    explicit BoardRecord(const BoardArrays::Keys& keys) : m_arrays(keys) {}
    ~BoardRecord() = default;

    BoardArrays m_arrays;
};
