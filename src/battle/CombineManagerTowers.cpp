// CombineManager: the board's towers, spawning, the carried grids and their records.
#include "battle/CombineManager.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "battle/BattleScreen.h"
#include "battle/BattleSkillSystem.h"
#include "battle/RankDpsAdds.h"
#include "battle/TowerActor.h"
#include "battle/TowerAttrComponent.h"
#include "battle/TowerBuffComponent.h"
#include "battle/TowerMono.h"
#include "core/EventManager.h"
#include "core/RandomUtils.h"
#include "data/TechniqueData.h"
#include "data/TowerData.h"
#include "data/TowerMiningData.h"
#include "data/TowerRankEndlessData.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"

namespace {

// The record whose carried grids the board takes and stores: the running mode's.
enum class CarriedRecord { RankEndless, Mining, Chapter };

// Creates the towers that stand on the level grid and carries their values between the board and
// the save records. Create lays out the cells, loads the carried grids and rebuilds one tower per
// occupied cell; SpawnRandom fills one more cell, with its tower made at once or by a timer. These
// paths meet in MakeTower, which enters the tower in cellActors, and the getters read the towers'
// current values back through that map. The record is chosen by which mode component exists:
// ranked endless before mining, the chapter record when there is neither.
CarriedRecord RecordOfMode() {
    BattleManager& battle = BattleManager::Instance();
    if (battle.rankEndlessComponent) return CarriedRecord::RankEndless;
    if (battle.miningComponent) return CarriedRecord::Mining;
    return CarriedRecord::Chapter;
}

// Gives null both for an index past the end and for a stored type that is not exactly T, since
// any_cast on a pointer reports a mismatch by null instead of throwing.
template <class T>
const T* ArgAt(const TimerArgs& args, std::size_t index) {
    return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ construction

std::shared_ptr<CombineManager> CombineManager::Create(const std::optional<BoardGrid>& grid, bool restoreCarried) {
    auto board = std::make_shared<CombineManager>(Private{}, grid, true);
    board->skillManager = BattleManager::Instance().skillManager.get();
    engine::Vec2 origin;
    engine::Vec2 cell;
    if (BattleScreen* screen = BattleScreen::GetOpen()) {
        origin = screen->GetGridOrigin();
        cell = screen->GetCellSize();
    } else {
        engine::Log::Error("CombineManager: the battle screen \"MainPanel\" is not open; the board has no layout");
    }
    // Columns grow to the right and rows downward, so y falls as the row rises. With origin (10,
    // 50) and cells of 20 by 20, row 1, column 2 lies at (50, 30).
    for (int row = 0; row < kBoardSize; ++row)
        for (int column = 0; column < kBoardSize; ++column)
            board->cellPositions[row][column] = {origin.x + cell.x * static_cast<float>(column),
                                                 origin.y - cell.y * static_cast<float>(row)};
    // Cell positions and carried grids must both be in place before the rebuild, which puts each
    // tower at its position and hands it its stored values.
    board->LoadCarriedGrids();
    board->RebuildTowers(restoreCarried);
    return board;
}

// Only ranked endless fills dpsAddArray. In the other modes it stays absent, and the swipe code
// and GetDpsAddArray test for that absence.
void CombineManager::LoadCarriedGrids() {
    switch (RecordOfMode()) {
        case CarriedRecord::RankEndless: {
            TowerRankEndlessData& record = TowerRankEndlessData::Instance();
            buffArray = record.GetBuffArray();
            artifactArray = record.GetArtifactArray();
            atkLevelArray = record.GetAtkLevelArray();
            dpsAddArray = RankDpsAdds::FromStored(record.GetDpsAddArray());
            break;
        }
        case CarriedRecord::Mining: {
            TowerMiningData& record = TowerMiningData::Instance();
            buffArray = record.GetBuffArray();
            artifactArray = record.GetArtifactArray();
            atkLevelArray = record.GetAtkLevelArray();
            break;
        }
        case CarriedRecord::Chapter: {
            TowerData& record = TowerData::Instance();
            buffArray = record.GetBuffArray();
            artifactArray = record.GetArtifactArray();
            atkLevelArray = record.GetAtkLevelArray();
            break;
        }
    }
}

// Counterpart of LoadCarriedGrids, choosing the record by the same rule. It writes the grids as
// they stand in memory and does not gather from the towers first; the level grid is not part of
// it.
void CombineManager::StoreCarriedGrids() {
    switch (RecordOfMode()) {
        case CarriedRecord::RankEndless:
            TowerRankEndlessData::Instance().SaveArrays(buffArray, artifactArray, atkLevelArray,
                                                        RankDpsAdds::ToStored(dpsAddArray.value_or(DpsAddArray{})));
            break;
        case CarriedRecord::Mining:
            TowerMiningData::Instance().SaveArrays(buffArray, artifactArray, atkLevelArray);
            break;
        case CarriedRecord::Chapter:
            TowerData::Instance().SaveArrays(buffArray, artifactArray, atkLevelArray);
            break;
    }
}

void CombineManager::RebuildTowers(bool restoreCarried) {
    // The battle's towers are cleared first, or the rebuilt ones would stand beside the old.
    BattleManager::Instance().ClearTowers();
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const int level = levelGrid[row][column];
            if (level <= 0) continue;
            const std::optional<std::vector<int>> skillIds =
                restoreCarried ? buffArray[row][column] : std::optional<std::vector<int>>{};
            const int artifacts = restoreCarried ? artifactArray[row][column] : 0;
            // restoreCarried governs only skill ids and artifact stacks. Damage additions and
            // attack-level stacks are handed over from their grids in either case.
            const std::optional<DpsAddList> dpsAdds =
                dpsAddArray ? (*dpsAddArray)[row][column] : std::optional<DpsAddList>{};
            CreateTower(row, column, level, skillIds, artifacts, atkLevelArray[row][column], dpsAdds);
        }
    }
    // Sent once, after the loop, so listeners find the whole board rebuilt rather than a part of
    // it.
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::Battle_OnTechAffectTowerUpdate>();
    StoreCarriedGrids();
}

// ------------------------------------------------------------------ spawning and creation

void CombineManager::SpawnRandom(int level, bool delayed) {
    std::vector<Cell> empty;
    for (int row = 0; row < kBoardSize; ++row)
        for (int column = 0; column < kBoardSize; ++column)
            if (levelGrid[row][column] == 0) empty.emplace_back(row, column);
    // A full board is left unchanged, and the caller gets no sign of it.
    if (empty.empty()) return;
    const Cell cell = RandomUtils::PickOne(empty);
    // Taking the cell in the grid before the tower exists keeps another spawn within the delay
    // from picking it, and lets a swipe count the tile.
    levelGrid[cell.first][cell.second] = level;
    if (!m_live) return;
    if (delayed) {
        // The empty optionals are spelled out with their types because CreateTowerFromArgs looks
        // for exactly these; a bare nullopt would be stored as another type and rejected.
        TimerArgs args{cell.first,           cell.second, level, std::optional<std::vector<int>>{}, 0, 0,
                       std::optional<DpsAddList>{}};
        TimerManager::Instance().DelayExecByMs(
            kCreateDelayMs,
            [board = weak_from_this()](TimerArgs& a) {
                if (auto self = board.lock()) self->OnSpawnDue(a);
            },
            std::move(args));
        return;
    }
    // The strengthen stacks are given on this immediate path only. A delayed spawn goes through
    // OnSpawnDue to CreateTower with zero attack-level stacks.
    if (BattleManager::Instance().rankEndlessComponent)
        CreateRankEndlessTower(cell.first, cell.second, level, std::nullopt, 0, 0, std::nullopt);
    else
        CreateTower(cell.first, cell.second, level, std::nullopt, 0, 0, std::nullopt);
}

void CombineManager::OnSpawnDue(TimerArgs& args) { CreateTowerFromArgs(args); }

TowerActor* CombineManager::CreateTowerFromArgs(TimerArgs& args) {
    const int* row = ArgAt<int>(args, 0);
    const int* column = ArgAt<int>(args, 1);
    const int* level = ArgAt<int>(args, 2);
    const auto* skillIds = ArgAt<std::optional<std::vector<int>>>(args, 3);
    const int* artifacts = ArgAt<int>(args, 4);
    const int* atkLevels = ArgAt<int>(args, 5);
    const auto* dpsAdds = ArgAt<std::optional<DpsAddList>>(args, 6);
    // A null pointer means the argument is missing or of the wrong type. An absent skill or damage
    // list is different: there the pointer is valid and the optional it points to is empty, which
    // is accepted.
    if (!row || !column || !level || !skillIds || !artifacts || !atkLevels || !dpsAdds) {
        engine::Log::Error("CombineManager: a tower creation was scheduled with malformed arguments");
        return nullptr;
    }
    return CreateTower(*row, *column, *level, *skillIds, *artifacts, *atkLevels, *dpsAdds);
}

TowerActor* CombineManager::CreateTower(int row, int column, int level, const std::optional<std::vector<int>>& skillIds,
                                        int artifactStacks, int atkLevelStacks,
                                        const std::optional<DpsAddList>& dpsAdds) {
    return MakeTower(row, column, level, skillIds, artifactStacks, atkLevelStacks, dpsAdds);
}

TowerActor* CombineManager::CreateRankEndlessTower(int row, int column, int level,
                                                   const std::optional<std::vector<int>>& skillIds, int artifactStacks,
                                                   int, const std::optional<DpsAddList>& dpsAdds) {
    const int strengthen = TechniqueData::Instance().GetRankEndlessTechLevel(RankEndlessTechniqueType::Strengthen);
    // Strengthen level 3 on a level 4 tower gives 3 × 2^3 = 24 stacks; a strengthen level below 1
    // gives 0. The attack-level stacks passed in have no parameter name and are ignored.
    const int stacks =
        strengthen >= 1 ? static_cast<int>(strengthen * std::pow(2.0, static_cast<double>(level - 1))) : 0;
    return MakeTower(row, column, level, skillIds, artifactStacks, stacks, dpsAdds);
}

// Every creation path ends here. Returns null for a cell outside the board or when the battle
// manager makes no tower, and in both cases cellActors keeps what it had.
TowerActor* CombineManager::MakeTower(int row, int column, int level, const std::optional<std::vector<int>>& skillIds,
                                      int artifactStacks, int atkLevelStacks,
                                      const std::optional<DpsAddList>& dpsAdds) {
    if (row < 0 || row >= kBoardSize || column < 0 || column >= kBoardSize) return nullptr;
    TowerParam param;
    param.moveParam->position = cellPositions[row][column];
    param.attrParam->level = level;
    TowerActor* tower = BattleManager::Instance().CreateTower(param);
    if (!tower) return nullptr;
    if (engine::GameObject* view = tower->view())
        if (auto* mono = view->GetComponent<TowerMono>()) mono->SetDebugText("");
    // The pointer is taken once in Create and may be null; the tower then stands on the board
    // without skills or auras.
    if (skillManager) {
        skillManager->AttachTowerSkills(*tower, skillIds, artifactStacks, atkLevelStacks, dpsAdds);
        skillManager->ApplyAurasToTower(*tower);
    }
    // An assignment, so an older handle on this cell is replaced. Swipes, TowerAt and the
    // gathering find the tower through this entry.
    cellActors[{row, column}] = ActorHandle<TowerActor>(tower);
    TowerData::Instance().RecordUnlockedKind(level);
    return tower;
}

TowerActor* CombineManager::TowerAt(int row, int column) const {
    auto it = cellActors.find({row, column});
    return it == cellActors.end() ? nullptr : it->second.Get();
}

// ------------------------------------------------------------------ gathering and level sync

namespace {
// Overwrites only entries whose cell is occupied and has a living tower with a buff component.
// Entries of empty cells are not cleared, so whether an entry counts has to be read from
// levelGrid, as RebuildTowers does.
template <class Grid, class Read>
void Gather(const CombineManager& board, Grid& grid, Read read) {
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            if (board.levelGrid[row][column] <= 0) continue;
            TowerActor* tower = board.TowerAt(row, column);
            auto* buffs = tower ? tower->GetActorComponent<TowerBuffComponent>() : nullptr;
            if (buffs) grid[row][column] = read(*buffs);
        }
    }
}
}  // namespace

BuffGrid CombineManager::GetBuffArray() {
    // Wrapped in an optional, so a tower without skills is recorded as an empty list, which
    // differs from an absent entry.
    Gather(*this, buffArray, [](const TowerBuffComponent& b) { return std::optional<std::vector<int>>(b.buffIds); });
    return buffArray;
}

BoardGrid CombineManager::GetArtifactArray() {
    Gather(*this, artifactArray, [](const TowerBuffComponent& b) { return b.artifactStacks; });
    return artifactArray;
}

BoardGrid CombineManager::GetAtkLevelArray() {
    Gather(*this, atkLevelArray, [](const TowerBuffComponent& b) { return b.atkLevelStacks; });
    return atkLevelArray;
}

CombineManager::DpsAddArray CombineManager::GetDpsAddArray() {
    if (!dpsAddArray) return DpsAddArray{};
    Gather(*this, *dpsAddArray, [](const TowerBuffComponent& b) { return std::optional<DpsAddList>(b.dpsAdds); });
    return *dpsAddArray;
}

// Finds the cell by searching the map for this very actor, then writes its level. A tower without
// an attribute component leaves the grid as it is.
void CombineManager::SyncTowerLevel(const TowerActor& tower) {
    for (const auto& [cell, actor] : cellActors) {
        if (!actor.Is(&tower)) continue;
        if (auto* attr = tower.GetActorComponent<TowerAttrComponent>()) levelGrid[cell.first][cell.second] = attr->GetLevel();
    }
}
