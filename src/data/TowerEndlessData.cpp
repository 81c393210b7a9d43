// TowerEndlessData: the endless board, its supply, the formation and the star levels.
#include "data/TowerEndlessData.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/BoardArrays.h"
#include "data/EncryptedData.h"
#include "data/Notify.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tables/ConstUnitLevel.h"
#include "tables/Table_zorbitStatic.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Keeps the endless trial's state in memory and in the save. StartBoard fills the board and the
// supply, TakeBaseTower and SetBoard record a move, and Undo takes it back through the snapshot.
// SaveFormation copies the running board and its used counts into the formation, from which
// RecalcAttack derives the damage. Star levels are loaded once and changed by TryBreakthrough
// alone. Kinds run from 1 to one less than MaxUnitLevel, because the per-kind arrays are indexed
// by kind and leave slot 0 empty.
int KindCount() { return Const::MaxUnitLevel() - 1; }

std::vector<int> PopulationCopy() {
    std::vector<int> owned = PlayerData::Instance().Population;
    // Brings the copy to one slot per kind plus slot 0, so a shorter population reads as 0 for the
    // absent kinds and indexing by kind stays in range.
    owned.resize(static_cast<std::size_t>(Const::MaxUnitLevel()), 0);
    return owned;
}

}  // namespace

// ------------------------------------------------------------------ construction

TowerEndlessData::TowerEndlessData() {
    for (const auto& [id, row] : Table_star_data::Rows()) m_starRows[row.zorbitType].push_back(row);

    m_board = BoardArrays::LoadKindsKey(SaveKeys::Endless_towerArray);
    // Without a stored board m_owned and m_used stay empty until StartBoard, which is why the
    // supply methods bound their loops by the vector sizes.
    if (m_board) {
        // The snapshot itself is not stored. Starting it equal to the board means a loaded run has
        // nothing to undo.
        m_snapshot = m_board;
        m_owned = PopulationCopy();
        m_used.assign(static_cast<std::size_t>(Const::MaxUnitLevel()), 0);
        for (int kind = 1; kind <= KindCount(); ++kind) m_used[kind] = SaveDataManager::LoadInt(SaveKeys::clear_EndlessBaseTowerCount_lv(kind), 0);
    }

    EnsureFormation();
    // Read after EnsureFormation, so that a formation made just now is counted too.
    if (auto formation = LoadFormation()) formationWorth = WorthOf(*formation);

    nowOverUse = SaveDataManager::LoadInt(SaveKeys::TowerEndlessData_nowOverUse, 0) != 0;
    // The damage is kept as decimal text because a BigInteger may not fit the integer types.
    const std::string dps = SaveDataManager::LoadString(SaveKeys::bestSaveDps, "1");
    if (!BigInteger::TryParse(dps, bestSaveDps)) {
        engine::Log::Error("stored \"bestSaveDps\" is not a decimal number, the formation damage starts at 1");
        bestSaveDps = 1;
    }

    LoadStars();
}


void TowerEndlessData::SaveUsed(int kind) const { SaveDataManager::SaveInt(SaveKeys::clear_EndlessBaseTowerCount_lv(kind), m_used[kind]); }

void TowerEndlessData::SaveBoard() const { SaveDataManager::SaveString(SaveKeys::Endless_towerArray, BoardGrids::ToJson(m_board)); }

int TowerEndlessData::WorthOf(const BoardGrid& grid) {
    int worth = 0;
    for (const auto& row : grid)
        for (int kind : row) {
            if (kind <= 0) continue;
            // Worth is text in the table: cells worth 3, 3 and 10 add up to 16. A kind without a
            // row adds nothing, but std::stoi throws on text that is no number or does not fit an
            // int.
            if (const auto* data = Table_zorbitStatic::Rows().Find(kind)) worth += std::stoi(data->worth);
        }
    return worth;
}

// ------------------------------------------------------------------ the running board

void TowerEndlessData::StartBoard(bool continueFromFormation) {
    // The supply is fixed at the start of the run: Zorbits gained during it count from the next
    // StartBoard or reload.
    m_owned = PopulationCopy();
    if (continueFromFormation) {
        // LoadFormation returns nothing when the stored grid is absent or unreadable, so a
        // formation has to be ensured first.
        EnsureFormation();
        m_board = LoadFormation();
        m_snapshot = m_board;
        m_used = EncryptedData::LoadIntArray(SaveKeys::Endless_BaseTowerCount_BestSave_arr);
        // An array saved with fewer kinds is filled up with zeros before the loop indexes it by
        // kind.
        m_used.resize(static_cast<std::size_t>(Const::MaxUnitLevel()), 0);
        // The constructor resumes a run from the per-kind keys, so they must take over the
        // formation's counts here.
        for (int kind = 1; kind <= KindCount(); ++kind) SaveUsed(kind);
    } else {
        m_used.assign(static_cast<std::size_t>(Const::MaxUnitLevel()), 0);
        for (int kind = 1; kind <= KindCount(); ++kind) SaveUsed(kind);
        // The loop goes upward and the last match wins, so this ends as the largest owned kind. It
        // stays 0 when the player owns none, and then nothing is taken from the supply.
        int largest = 0;
        for (int kind = 1; kind <= KindCount(); ++kind)
            if (m_owned[kind] >= 1) largest = kind;
        const BoardGrid grid = BoardArrays::WithOneAtRandom(largest);
        if (largest >= 1) {
            // The starting Zorbit comes out of the supply: with 2 owned of that kind, 1 is left.
            ++m_used[largest];
            SaveUsed(largest);
        }
        // SetBoard copies the current board into the snapshot, so the previous run's grid is
        // cleared away first.
        m_board = BoardGrid{};
        m_snapshot = BoardGrid{};
        SetBoard(grid);
        // SetBoard has just left the empty grid as the snapshot. Making it equal to the board
        // keeps Undo from emptying a fresh run.
        TakeSnapshot();
    }
    SaveBoard();
}

void TowerEndlessData::SetBoard(const BoardGrid& grid) {
    // The first board has no predecessor, so it becomes its own snapshot and cannot be undone.
    m_snapshot = m_board ? m_board : grid;
    m_board = grid;
    SaveBoard();
}

void TowerEndlessData::TakeSnapshot() { m_snapshot = m_board; }
void TowerEndlessData::RestoreSnapshot() { m_board = m_snapshot; }
bool TowerEndlessData::IsBoardUnchanged() const { return m_board == m_snapshot; }

bool TowerEndlessData::Undo() {
    if (IsBoardUnchanged()) return false;
    RestoreSnapshot();
    // lastTakenKind is 0 until TakeBaseTower has handed one out. The range test keeps that 0, and
    // kinds beyond the array, from changing a count.
    if (lastTakenKind >= 1 && lastTakenKind < static_cast<int>(m_used.size())) {
        --m_used[lastTakenKind];
        SaveUsed(lastTakenKind);
    }
    SaveBoard();
    return true;
}

int TowerEndlessData::GetBaseTowersLeft() const {
    int left = 0;
    // Owning 3 and 1 of two kinds with 1 used of each leaves 2 + 0 = 2.
    for (int kind = 1; kind < static_cast<int>(std::min(m_owned.size(), m_used.size())); ++kind)
        left += m_owned[kind] - m_used[kind];
    return left;
}

bool TowerEndlessData::HasBaseTowerLeft() const {
    for (int kind = 1; kind < static_cast<int>(std::min(m_owned.size(), m_used.size())); ++kind)
        if (m_used[kind] < m_owned[kind]) return true;
    return false;
}

int TowerEndlessData::TakeBaseTower() {
    if (!HasBaseTowerLeft()) return -1;
    // Searches from the top down: if the single kind-5 Zorbit is used and a kind-3 one is spare, 3
    // is returned.
    for (int kind = static_cast<int>(std::min(m_owned.size(), m_used.size())) - 1; kind >= 1; --kind) {
        if (m_used[kind] < m_owned[kind]) {
            // Remembered so that Undo knows which kind to give back.
            lastTakenKind = kind;
            ++m_used[kind];
            SaveUsed(kind);
            return kind;
        }
    }
    return -1;
}

void TowerEndlessData::Reorder() {
    if (!m_board) return;
    const std::vector<CellEntry> sorted = BoardGrids::SortedCells(*m_board);
    // Turns the list position into row and column: on a board 4 wide, n = 6 lands in [1][2].
    for (int n = 0; n < kBoardSize * kBoardSize; ++n) (*m_board)[n / kBoardSize][n % kBoardSize] = sorted[n].level;
    // The snapshot follows the sorted board, so sorting cannot be undone and does not count as a
    // change.
    m_snapshot = m_board;
    SaveBoard();
}

std::int64_t TowerEndlessData::GetBoardScore() const { return m_board ? BoardGrids::PowerScore(*m_board) : 0; }

bool TowerEndlessData::MarkHandbookDots() {
    // Without a board this is 1, which the stored value's default of 1 already covers, so the
    // method ends at the next test.
    const int largest = std::max(1, m_board ? BoardGrids::LargestKind(*m_board) : 0);
    if (SaveDataManager::LoadInt(SaveKeys::BaseTowerLv, 1) >= largest) return false;
    PlayerData& player = PlayerData::Instance();
    bool added = false;
    for (int kind = 1; kind < largest; ++kind) {
        const std::string name = "HandbookItem_" + std::to_string(kind);
        // Dots already present are skipped, so the result is true only when a new one appears.
        // "BaseTowerLv" is not moved here; GetBaseTowerLevel raises it.
        if (player.RedPot.find(name) != player.RedPot.end()) continue;
        player.IncRedDot(name);
        added = true;
    }
    return added;
}

void TowerEndlessData::Clear() {
    // The supply vectors and their per-kind keys are left as they are, since StartBoard rewrites
    // them for the next run.
    m_board.reset();
    m_snapshot.reset();
    SaveDataManager::DeleteKey(SaveKeys::Endless_towerArray);
    SaveDataManager::DeleteKey(SaveKeys::Endless_BaseTowerCount);
    // The undo offer belongs to the run: left standing, the next synthesis start would skip
    // its continue-or-restart question.
    nowOverUse = false;
    SaveDataManager::SaveInt(SaveKeys::TowerEndlessData_nowOverUse, 0);
}

// ------------------------------------------------------------------ the formation

std::optional<BoardGrid> TowerEndlessData::LoadFormation() { return BoardArrays::LoadKindsKey(SaveKeys::Endless_towerArray_BestSave); }

std::int64_t TowerEndlessData::GetFormationScore() const {
    auto formation = LoadFormation();
    return formation ? BoardGrids::PowerScore(*formation) : 0;
}

void TowerEndlessData::SaveFormation() {
    if (!m_board) return;
    SaveDataManager::SaveInt(SaveKeys::TowerEndlessData_isContinue, 0);
    // The grid must be stored before RecalcAttack, which reads the formation back from the save
    // and not from m_board.
    SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(m_board));
    // The padding is done on a copy, so the running supply keeps its own array.
    std::vector<int> used = m_used;
    used.resize(static_cast<std::size_t>(Const::MaxUnitLevel()), 0);
    EncryptedData::SaveIntArray(SaveKeys::Endless_BaseTowerCount_BestSave_arr, used);
    RecalcAttack();
    formationWorth = WorthOf(*m_board);
    Notify::Achievement(Achieve::UNLOCK_ZORBIT, std::to_string(BoardGrids::LargestKind(*m_board)));
}

void TowerEndlessData::EnsureFormation() {
    // Having the key is not enough: a stored grid that cannot be read is replaced as well.
    if (SaveDataManager::HasKey(SaveKeys::Endless_towerArray_BestSave) && LoadFormation()) return;
    for (int kind = 1; kind <= KindCount(); ++kind) SaveDataManager::SaveInt(SaveKeys::clear_EndlessBaseTowerCount_lv(kind), 0);
    const std::vector<int> owned = PopulationCopy();
    int largest = 0;
    for (int kind = 1; kind <= KindCount(); ++kind)
        if (owned[kind] >= 1) largest = kind;
    // The grid holds a kind-1 Zorbit while the count names the largest kind: the first
    // continued trial then draws its supply from the larger kinds the player owns.
    const BoardGrid grid = BoardArrays::WithOneAtRandom(1);
    std::vector<int> counts(static_cast<std::size_t>(Const::MaxUnitLevel()), 0);
    // When the player owns no Zorbit the count goes to slot 0, which the loops over these counts
    // pass over.
    counts[largest] += 1;
    SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(std::optional<BoardGrid>(grid)));
    EncryptedData::SaveIntArray(SaveKeys::Endless_BaseTowerCount_BestSave_arr, counts);
}

void TowerEndlessData::RecalcAttack() {
    int percent = 100;
    int boosted = 0;
    const int atkLevel = TechniqueData::Instance().GetTechLevel(TechniqueType::Atk);
    if (atkLevel >= 1) {
        const Table_technique::Data row = TechniqueData::GetTechRow(TechniqueType::Atk, atkLevel);
        // A value of 0.25 becomes 1.25, then 125 percent. The cast cuts off any fraction of a
        // percent.
        const float withBonus = row.value + 1.0f;
        const float scaled = withBonus * 100.0f;
        percent = static_cast<int>(scaled);
        boosted = row.topCount;
    }

    BigInteger total = 0;
    if (auto formation = LoadFormation()) {
        std::vector<CellEntry> cells = BoardGrids::SortedCells(*formation);
        // SortedCells goes from smallest to largest. Reversed, the strongest Zorbits come first
        // and position n alone decides who gets the bonus, while empty cells fall to the end and
        // use up none of it.
        std::reverse(cells.begin(), cells.end());
        for (int n = 0; n < static_cast<int>(cells.size()); ++n) {
            if (cells[n].level <= 0) continue;
            const std::int64_t attack = BattleFormular::GetTowerAttack(cells[n].level);
            // Multiplying before dividing keeps the precision of whole numbers: an attack of 7 at
            // 125 percent gives 875 / 100 = 8. Without the technique boosted is 0 and the plain
            // attack is added.
            total += n < boosted ? attack * percent / 100 : attack;
        }
    }

    // The new total replaces the old one even when it is lower, so this follows the current
    // formation and is not a record.
    bestSaveDps = total;
    Notify::Achievement(Achieve::DPS_REACH, total.ToString());
    EventManager::Instance().Dispatch<EventType::UI_UpDpsData>(total);
    SaveDataManager::SaveString(SaveKeys::bestSaveDps, total.ToString());
}

int TowerEndlessData::GetFormationZorbitCount() const {
    if (!SaveDataManager::HasKey(SaveKeys::Endless_BaseTowerCount_BestSave_arr)) return 0;
    const std::vector<int> counts = EncryptedData::LoadIntArray(SaveKeys::Endless_BaseTowerCount_BestSave_arr);
    int total = 0;
    for (std::size_t kind = 1; kind < counts.size(); ++kind) total += counts[kind];
    return total;
}

bool TowerEndlessData::HasUnusedZorbits() const {
    const std::vector<int> counts = EncryptedData::LoadIntArray(SaveKeys::Endless_BaseTowerCount_BestSave_arr);
    const std::vector<int> owned = PopulationCopy();
    for (int kind = 1; kind <= KindCount() && kind < static_cast<int>(counts.size()); ++kind)
        if (counts[kind] < owned[kind]) return true;
    return false;
}

bool TowerEndlessData::IsFormationAffordable() const {
    const std::vector<int> counts = EncryptedData::LoadIntArray(SaveKeys::Endless_BaseTowerCount_BestSave_arr);
    const std::vector<int> owned = PopulationCopy();
    // A formation that counts 3 of a kind fails when the player owns 2. Kinds it does not use are
    // not compared.
    for (int kind = 1; kind <= KindCount() && kind < static_cast<int>(counts.size()); ++kind)
        if (counts[kind] != 0 && owned[kind] < counts[kind]) return false;
    return true;
}

int TowerEndlessData::GetBaseTowerLevel() {
    auto formation = LoadFormation();
    if (!formation) return 1;
    const int largest = std::max(1, BoardGrids::LargestKind(*formation));
    const int stored = SaveDataManager::LoadInt(SaveKeys::BaseTowerLv, 1);
    // The stored level never drops: after a formation reaching kind 5, one reaching only kind 4
    // still gives 5.
    if (stored >= largest) return stored;
    SaveDataManager::SaveInt(SaveKeys::BaseTowerLv, largest);
    return largest;
}

// ------------------------------------------------------------------ star levels

const std::vector<Table_star_data::Data>& TowerEndlessData::StarRows(int kind) const {
    auto it = m_starRows.find(kind);
    if (it == m_starRows.end()) throw TableKeyNotFound("Table_star_data", "kind " + std::to_string(kind));
    return it->second;
}

Table_star_data::Data TowerEndlessData::GetStarData(int kind, int starLevel) const {
    for (const auto& row : StarRows(kind))
        if (row.starLevel == starLevel) return row;
    return Table_star_data::Data{};
}

// The row count serves as the highest star, so each kind's rows must cover star 1 upward without
// gaps and without a star 0 row.
int TowerEndlessData::GetStarCount(int kind) const { return static_cast<int>(StarRows(kind).size()); }

void TowerEndlessData::LoadStars() {
    const int kinds = KindCount();
    auto firstChance = [this](int kind) {
        auto it = m_starRows.find(kind);
        // Gives 0 for a kind without star rows where StarRows would throw, so that loading can
        // finish for the other kinds.
        if (it == m_starRows.end()) return 0;
        for (const auto& row : it->second)
            if (row.starLevel == 1) return row.successRate;
        return 0;
    };

    bool stored = false;
    if (SaveDataManager::HasKey(SaveKeys::TowerStarLevel)) {
        try {
            nlohmann::json::parse(SaveDataManager::LoadString(SaveKeys::TowerStarLevel, "")).get_to(m_star);
            // Reached only when both parsing and conversion succeed. A throw in either leaves it
            // false, and the defaults below replace whatever was read.
            stored = true;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("stored \"TowerStarLevel\" cannot be read, star levels start over: ") + e.what());
        }
    }
    if (!stored) {
        m_star = StarData(kinds);
        for (int kind = 1; kind <= kinds; ++kind) m_star.SuccessRateData[kind - 1] = firstChance(kind);
        // The defaults are written only when no record existed. An unreadable one stays in the
        // save until TryBreakthrough stores over it.
        if (!SaveDataManager::HasKey(SaveKeys::TowerStarLevel)) SaveDataManager::SaveString(SaveKeys::TowerStarLevel, nlohmann::json(m_star).dump());
        return;
    }

    // A record written when there were fewer Zorbit kinds: the new kinds start at star 0
    // with their first chance instead of every attack look-up failing on them.
    std::vector<int> levels = m_star.LevelData.Values();
    std::vector<int> rates = m_star.SuccessRateData.Values();
    // Records that are long enough, or longer, are kept as they are.
    if (static_cast<int>(levels.size()) >= kinds && static_cast<int>(rates.size()) >= kinds) return;
    // With 14 levels stored and 16 kinds, entries for kinds 15 and 16 are added. Levels and
    // chances are filled up separately because their lengths may differ, and the longer lists
    // reach the save with the next breakthrough.
    for (int kind = static_cast<int>(levels.size()) + 1; kind <= kinds; ++kind) levels.push_back(0);
    for (int kind = static_cast<int>(rates.size()) + 1; kind <= kinds; ++kind) rates.push_back(firstChance(kind));
    m_star.LevelData = StoredIntList(std::move(levels));
    m_star.SuccessRateData = StoredIntList(std::move(rates));
}

bool TowerEndlessData::TryBreakthrough(int kind, bool& success) {
    success = false;
    const int star = GetStarLevel(kind);
    const int count = GetStarCount(kind);
    if (star >= count) return false;
    const Table_star_data::Data next = GetStarData(kind, star + 1);
    PlayerData& player = PlayerData::Instance();
    if (player.BreakStone < next.stoneCost) return false;
    // Paid before the roll, so a failed try costs the same as a successful one.
    player.SubBreakStone(next.stoneCost);

    const float roll = engine::Random::Range(0.0f, 100.0f);
    const int chance = GetSuccessRate(kind);
    // A roll equal to the chance succeeds, and a chance of 100 cannot fail. After a failure at
    // chance 30 with a gain of 5, the next try has 35, capped at 100.
    if (roll > static_cast<float>(chance)) {
        m_star.SuccessRateData[kind - 1] = std::min(chance + next.failRateGain, 100);
    } else {
        m_star.LevelData[kind - 1] = star + 1;
        // The stored chance belongs to the next try: rising from star 2 to 3 loads the rate of the
        // star 4 row and drops what failures had added. At the highest star there is no further
        // row, so the old chance stays.
        if (star + 1 < count) m_star.SuccessRateData[kind - 1] = GetStarData(kind, star + 2).successRate;
        success = true;
    }
    SaveDataManager::SaveString(SaveKeys::TowerStarLevel, nlohmann::json(m_star).dump());
    SaveDataManager::Checkpoint();
    return true;
}
