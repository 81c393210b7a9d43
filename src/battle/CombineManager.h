// The merge board: the 4×4 grid of Zorbit levels, the line merge and the four swipes, the
// towers standing on the cells, spawning, and the values towers carry through merges.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle/ActorManager.h"
#include "battle/ActorParams.h"
#include "core/TimerManager.h"
#include "data/BoardGrid.h"
#include "engine/runtime/Math.h"
#include "tables/ConstUnitLevel.h"

class BattleSkillSystem;
class TowerActor;

// Cells are (row, column), row 0 at the top, column 0 at the left; every grid is indexed
// [row][column]. A level of 0 is an empty cell.
//
// A swipe changes the level grid at once; moving towers are re-keyed at once and glide for
// 0.1 s; merging towers leave their cells at once and are destroyed at the end of their glide;
// each merged tower is created 100 ms after the swipe. So between a swipe and its settle a
// merged (or spawned) cell is occupied in the grid before its tower exists; the battle
// manager's swipe lock keeps the next swipe out of that window. The swipe itself stores
// nothing: the battle manager stores the grids afterwards.
//
// A board made by LogicOnly has the same grid and swipes but no towers: no sound, no timer,
// no actor (the swipe rules alone, without the engine).
class CombineManager : public std::enable_shared_from_this<CombineManager> {
public:
    using Cell = std::pair<int, int>;
    using DpsAddList = std::vector<RankDpsAddData>;
    using DpsAddArray = Grid4<std::optional<DpsAddList>>;

    static constexpr float kSlideSeconds = 0.1f;
    static constexpr float kCreateDelayMs = 100.0f;
    static constexpr const char* kMergeSound = "战斗-合成";

    enum class Actiontype : int {
        Move = 1,               // slides to targetSlot
        MoveDestroy = 2,        // slides to targetSlot and is destroyed there: the partner of a merge
        MoveDestroyCreate = 3,  // slides to targetSlot, is destroyed, and newLevel is created there
    };
    struct MergeAction {
        Actiontype type = Actiontype::Move;
        int targetSlot = 0;
        int newLevel = 0;  // MoveDestroyCreate only
        friend bool operator==(const MergeAction&, const MergeAction&) = default;
    };
    // The merged line and one action per source index that moves or merges; walking the
    // actions by ascending source index is their order.
    struct LineMergeResult {
        std::array<int, 4> line{};
        std::array<std::optional<MergeAction>, 4> actions;
        bool HasActions() const;
    };
    // What a destroyed merge partner carried.
    struct Carried {
        std::vector<int> skillIds;
        int artifactStacks = 0;
        int atkLevelStacks = 0;
        DpsAddList dpsAdds;
    };

    // The battle's board over a stored level grid (absent: empty), laid out on the open
    // battle screen, with one tower per occupied cell. The carried grids come from the record
    // of the running mode (ranked endless, mining, otherwise the chapter record); with
    // restoreCarried the towers get their stored skill ids and artifact stacks back.
    static std::shared_ptr<CombineManager> Create(const std::optional<BoardGrid>& grid, bool restoreCarried);
    static std::shared_ptr<CombineManager> LogicOnly(const std::optional<BoardGrid>& grid);

    // Slides a line toward index 0: equal neighbours merge into the next level once per swipe,
    // below the merge cap only.
    static LineMergeResult MergeLine(const std::array<int, 4>& line);
    // The highest level a merge produces: the Zorbit kinds' count (Const::MaxUnitLevel() - 1).
    static int MergeCap();

    // One swipe each; true when any tile moved or merged. Keys A, D, W and S.
    bool SlideRowsToStart();
    bool SlideRowsToEnd();
    bool SlideColumnsToStart();
    bool SlideColumnsToEnd();
    // Some swipe would move or merge a tile (false: the board is stuck). Changes nothing.
    bool CanMove() const;

    // --- towers ---
    // A Zorbit of the level in a random empty cell; the grid changes at once, the tower follows
    // after 100 ms (delayed) or at once. Nothing on a full board.
    void SpawnRandom(int level, bool delayed);
    TowerActor* CreateTower(int row, int column, int level, const std::optional<std::vector<int>>& skillIds,
                            int artifactStacks, int atkLevelStacks,
                            const std::optional<DpsAddList>& dpsAdds);
    // The immediate spawn of the ranked endless mode: the strengthen technique's stacks,
    // L × 2^(level - 1), in place of the given attack-level stacks.
    TowerActor* CreateRankEndlessTower(int row, int column, int level, const std::optional<std::vector<int>>& skillIds,
                                       int artifactStacks, int atkLevelStacks,
                                       const std::optional<DpsAddList>& dpsAdds);
    // The seven timer arguments: row, column, level, skill ids (or absent), artifact stacks,
    // attack-level stacks, damage additions (or absent).
    TowerActor* CreateTowerFromArgs(TimerArgs& args);
    void RebuildTowers(bool restoreCarried);

    // Each refreshes its grid from the towers standing on occupied cells and returns it; a
    // cell whose tower is not created yet keeps its entry.
    BuffGrid GetBuffArray();
    BoardGrid GetArtifactArray();
    BoardGrid GetAtkLevelArray();
    // Ranked endless only (the grid exists only there; elsewhere an empty grid).
    DpsAddArray GetDpsAddArray();

    // Writes the tower's current level into the grid at its cell; nothing when it is not on
    // the board.
    void SyncTowerLevel(const TowerActor& tower);

    // Timer callbacks.
    void OnMergedTowerDue(TimerArgs& args);
    void OnSpawnDue(TimerArgs& args);

    // The tower on a cell, or none (also when it has ended).
    TowerActor* TowerAt(int row, int column) const;
    engine::Vec2 CellPosition(int row, int column) const { return cellPositions[row][column]; }

    BoardGrid levelGrid{};
    Grid4<engine::Vec2> cellPositions{};
    std::map<Cell, ActorHandle<TowerActor>> cellActors;
    BuffGrid buffArray{};
    BoardGrid artifactArray{};
    BoardGrid atkLevelArray{};
    std::optional<DpsAddArray> dpsAddArray;
    BattleSkillSystem* skillManager = nullptr;

    struct Private {};
    CombineManager(Private, const std::optional<BoardGrid>& grid, bool live);

private:
    // The cells of line `line` of a swipe, index 0 at the edge the tiles slide to.
    static std::array<Cell, 4> LineCells(bool rows, bool toEnd, int line);
    bool Slide(bool rows, bool toEnd);
    void ApplyActions(const std::array<Cell, 4>& cells, const LineMergeResult& merged);
    void MoveTower(Cell from, Cell to);
    Carried MoveAndDestroyTower(Cell from, Cell to);
    void LoadCarriedGrids();
    void StoreCarriedGrids();
    TowerActor* MakeTower(int row, int column, int level, const std::optional<std::vector<int>>& skillIds,
                          int artifactStacks, int atkLevelStacks, const std::optional<DpsAddList>& dpsAdds);

    bool m_live = false;
    // The line being applied: partners' skill ids and damage additions by target slot, and
    // the sums of their stacks.
    std::map<int, std::vector<int>> m_partnerSkillIds;
    std::map<int, DpsAddList> m_partnerDpsAdds;
    int m_artifactSum = 0;
    int m_atkLevelSum = 0;
};
