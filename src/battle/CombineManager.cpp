// CombineManager: the level grid, the line merge, the swipes and their tower moves.
#include "battle/CombineManager.h"

#include "battle/MoveComponent.h"
#include "battle/ShootBulletComponent.h"
#include "battle/TowerActor.h"
#include "battle/TowerBuffComponent.h"
#include "core/EventManager.h"
#include "tables/ConstUnitLevel.h"
#include "ui/SoundManager.h"

// Turns a swipe into level changes on the grid and matching moves of the towers. Slide cuts the
// board into four lines, each listed from the edge the tiles slide to, so the one MergeLine serves
// every direction. The grid is written first; on a live board ApplyActions then replays the
// returned actions on the towers by ascending source index, and the m_partner maps and the two
// sums hold what a merge partner carried until the creating tile picks it up. The merged tower is
// made later, by a timer that ends in OnMergedTowerDue.
bool CombineManager::LineMergeResult::HasActions() const {
    for (const auto& action : actions)
        if (action) return true;
    return false;
}

CombineManager::CombineManager(Private, const std::optional<BoardGrid>& grid, bool live) : m_live(live) {
    if (grid) levelGrid = *grid;
}

std::shared_ptr<CombineManager> CombineManager::LogicOnly(const std::optional<BoardGrid>& grid) {
    return std::make_shared<CombineManager>(Private{}, grid, false);
}

int CombineManager::MergeCap() { return Const::MaxUnitLevel() - 1; }

// ------------------------------------------------------------------ line merge

CombineManager::LineMergeResult CombineManager::MergeLine(const std::array<int, 4>& line) {
    const int cap = MergeCap();
    LineMergeResult result;
    int length = 0;
    int pending = -1;  // source index of the last tile appended and not merged
    for (int i = 0; i < 4; ++i) {
        const int v = line[i];
        if (v == 0) continue;
        // A merge resets pending, so a tile made in this swipe cannot merge again: 2 2 3 0 becomes
        // 3 3 0 0, not 4 0 0 0. Equal tiles at the cap stay side by side.
        if (pending >= 0 && v == line[pending] && v < cap) {
            const int slot = length - 1;
            // Replaces the Move the pending tile may already have. For 0 1 0 1, source 1 first
            // gets a Move to slot 0; when source 3 matches, source 1 becomes MoveDestroy and
            // source 3 MoveDestroyCreate with level 2, both to slot 0.
            result.actions[pending] = MergeAction{Actiontype::MoveDestroy, slot, 0};
            result.actions[i] = MergeAction{Actiontype::MoveDestroyCreate, slot, v + 1};
            result.line[slot] = v + 1;
            pending = -1;
            continue;
        }
        const int slot = length;
        // A tile already in its slot gets no action, so an unchanged line has none and HasActions
        // is false.
        if (i != slot) result.actions[i] = MergeAction{Actiontype::Move, slot, 0};
        result.line[length++] = v;
        pending = i;
    }
    return result;  // the rest of the line is already 0
}

// ------------------------------------------------------------------ swipes

std::array<CombineManager::Cell, 4> CombineManager::LineCells(bool rows, bool toEnd, int line) {
    std::array<Cell, 4> cells;
    for (int k = 0; k < 4; ++k) {
        // Row 1 with toEnd gives (1,3), (1,2), (1,1), (1,0): sliding toward index 0 then means
        // sliding to the right edge.
        const int along = toEnd ? 3 - k : k;
        cells[k] = rows ? Cell{line, along} : Cell{along, line};
    }
    return cells;
}

bool CombineManager::SlideRowsToStart() { return Slide(true, false); }
bool CombineManager::SlideRowsToEnd() { return Slide(true, true); }
bool CombineManager::SlideColumnsToStart() { return Slide(false, false); }
bool CombineManager::SlideColumnsToEnd() { return Slide(false, true); }

bool CombineManager::Slide(bool rows, bool toEnd) {
    // Kept alive for the whole swipe: a tower's end of slide or a sound cannot drop it, but a
    // listener reached from here might replace the battle's board.
    std::shared_ptr<CombineManager> self = weak_from_this().lock();
    bool moved = false;
    for (int line = 0; line < 4; ++line) {
        const std::array<Cell, 4> cells = LineCells(rows, toEnd, line);
        std::array<int, 4> levels;
        for (int k = 0; k < 4; ++k) levels[k] = levelGrid[cells[k].first][cells[k].second];
        const LineMergeResult merged = MergeLine(levels);
        // The grid holds the final levels before any tower moves; a board without towers needs
        // nothing more than this.
        for (int k = 0; k < 4; ++k) levelGrid[cells[k].first][cells[k].second] = merged.line[k];
        if (m_live) {
            for (const auto& action : merged.actions)
                if (action && action->type == Actiontype::MoveDestroyCreate) SoundManager::Instance().PlaySound(kMergeSound);
        }
        // Target slots 0 to 3 repeat in every line, so values left from one line would end up in a
        // tower of the next.
        m_partnerSkillIds.clear();
        m_partnerDpsAdds.clear();
        m_artifactSum = 0;
        m_atkLevelSum = 0;
        if (merged.HasActions()) moved = true;
        if (m_live) ApplyActions(cells, merged);
    }
    return moved;
}

// Runs MergeLine on copies of all rows and columns in both directions. A full board without equal
// neighbours below the cap gives false, and so does an empty one.
bool CombineManager::CanMove() const {
    for (int line = 0; line < 4; ++line) {
        for (bool rows : {true, false}) {
            for (bool toEnd : {false, true}) {
                const std::array<Cell, 4> cells = LineCells(rows, toEnd, line);
                std::array<int, 4> levels;
                for (int k = 0; k < 4; ++k) levels[k] = levelGrid[cells[k].first][cells[k].second];
                if (MergeLine(levels).HasActions()) return true;
            }
        }
    }
    return false;
}

// The ascending order matters twice. A tile's target slot is never past its source, so the tower
// that stood there has already left when the next one is keyed to it; and a merge partner is
// handled before the tile that creates the new level.
void CombineManager::ApplyActions(const std::array<Cell, 4>& cells, const LineMergeResult& merged) {
    for (int source = 0; source < 4; ++source) {
        const auto& action = merged.actions[source];
        if (!action) continue;
        const Cell from = cells[source];
        const Cell to = cells[action->targetSlot];
        switch (action->type) {
            case Actiontype::Move:
                MoveTower(from, to);
                break;
            case Actiontype::MoveDestroy: {
                Carried partner = MoveAndDestroyTower(from, to);
                m_partnerSkillIds[action->targetSlot] = std::move(partner.skillIds);
                m_partnerDpsAdds[action->targetSlot] = std::move(partner.dpsAdds);
                m_artifactSum += partner.artifactStacks;
                m_atkLevelSum += partner.atkLevelStacks;
                break;
            }
            case Actiontype::MoveDestroyCreate: {
                Carried own = MoveAndDestroyTower(from, to);
                // The partner's entries come first, then this tile's own; duplicates are kept, not
                // folded together.
                std::vector<int> skillIds = m_partnerSkillIds[action->targetSlot];
                skillIds.insert(skillIds.end(), own.skillIds.begin(), own.skillIds.end());
                DpsAddList dpsAdds = m_partnerDpsAdds[action->targetSlot];
                dpsAdds.insert(dpsAdds.end(), own.dpsAdds.begin(), own.dpsAdds.end());
                // Order and exact types must match what CreateTowerFromArgs reads, which is why
                // the lists are wrapped in optionals here. Stacks add up: artifact stacks of 2 and
                // 3 give the new tower 5.
                TimerArgs args{to.first,
                               to.second,
                               action->newLevel,
                               std::optional<std::vector<int>>(std::move(skillIds)),
                               m_artifactSum + own.artifactStacks,
                               m_atkLevelSum + own.atkLevelStacks,
                               std::optional<DpsAddList>(std::move(dpsAdds))};
                // The timer holds only a weak pointer, so it does not keep a replaced board alive,
                // and it does nothing once the board is gone.
                TimerManager::Instance().DelayExecByMs(
                    kCreateDelayMs,
                    [board = weak_from_this()](TimerArgs& a) {
                        if (auto self = board.lock()) self->OnMergedTowerDue(a);
                    },
                    std::move(args));
                // One line can merge twice: 1 1 1 1 gives 2 2 0 0. The sums are not keyed by slot,
                // so without this reset the second tower would also receive the stacks of the
                // first pair.
                m_partnerSkillIds.clear();
                m_partnerDpsAdds.clear();
                m_artifactSum = 0;
                m_atkLevelSum = 0;
                break;
            }
        }
    }
}

void CombineManager::MoveTower(Cell from, Cell to) {
    auto it = cellActors.find(from);
    // Emptied even when no tower is found. The destination's entry is not written here;
    // GetDpsAddArray refreshes it from the tower.
    if (dpsAddArray) (*dpsAddArray)[from.first][from.second] = DpsAddList{};
    // Only a broken swipe lock leaves an occupied cell without its tower; the grid moves on.
    if (it == cellActors.end()) return;
    // A copy, because erasing the map entry below ends the handle it refers to.
    const ActorHandle<TowerActor> tower = it->second;
    if (auto* move = tower ? tower->GetActorComponent<MoveComponent>() : nullptr)
        move->StartMove(CellPosition(from.first, from.second), CellPosition(to.first, to.second), kSlideSeconds, false);
    cellActors.erase(it);
    cellActors[to] = tower;
}

// Reads the carried values before the glide that ends in the tower's destruction. A missing or
// ended tower yields empty lists and zero stacks, so the merge still goes on to create its next
// level.
CombineManager::Carried CombineManager::MoveAndDestroyTower(Cell from, Cell to) {
    Carried carried;
    auto it = cellActors.find(from);
    if (it == cellActors.end()) {
        if (dpsAddArray) (*dpsAddArray)[from.first][from.second] = DpsAddList{};
        return carried;
    }
    TowerActor* tower = it->second.Get();
    // The tower is not keyed to the target cell, so TowerAt finds nothing there until the timer
    // has created the merged tower.
    cellActors.erase(it);
    if (dpsAddArray) (*dpsAddArray)[from.first][from.second] = DpsAddList{};
    if (!tower) return carried;
    if (auto* buffs = tower->GetActorComponent<TowerBuffComponent>()) {
        carried.skillIds = buffs->buffIds;
        carried.artifactStacks = buffs->artifactStacks;
        carried.atkLevelStacks = buffs->atkLevelStacks;
        carried.dpsAdds = buffs->dpsAdds;
    }
    if (auto* move = tower->GetActorComponent<MoveComponent>())
        move->StartMove(CellPosition(from.first, from.second), CellPosition(to.first, to.second), kSlideSeconds, true);
    return carried;
}

void CombineManager::OnMergedTowerDue(TimerArgs& args) {
    std::shared_ptr<CombineManager> self = weak_from_this().lock();
    TowerActor* tower = CreateTowerFromArgs(args);
    if (tower)
        if (auto* shooter = tower->GetActorComponent<ShootBulletComponent>()) shooter->MergeShot();
    // Sent even when no tower could be created; only the merge shot depends on the tower.
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::TowerCompose>();
}
