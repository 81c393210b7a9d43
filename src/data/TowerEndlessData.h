// The endless trial's record: the running board with a one-step undo, the supply of owned
// Zorbits still available to the trial, the saved formation every chapter board starts from
// (with its damage per second and worth), and the star levels of every Zorbit kind.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/TSingleton.h"
#include "data/BoardGrid.h"
#include "tables/ConstUnitLevel.h"
#include "tables/StarData.h"
#include "tables/Table_star_data.h"

// Per-kind arrays have Const::MaxUnitLevel() slots; slot 0 holds nothing.
class TowerEndlessData : public TSingleton<TowerEndlessData> {
    friend class TSingleton<TowerEndlessData>;

public:

    // --- the running board ---
    // Continue: the board and its supply come from the formation. Restart: a fresh supply
    // and one Zorbit of the largest owned kind in a random cell.
    void StartBoard(bool continueFromFormation);
    // Snapshot = the board, board = the grid; stored.
    void SetBoard(const BoardGrid& grid);
    void TakeSnapshot();
    void RestoreSnapshot();
    bool IsBoardUnchanged() const;
    // Puts back the board before the last swipe and gives its Zorbit back to the supply;
    // false when there is nothing to undo (only one step can be undone).
    bool Undo();
    int GetBaseTowersLeft() const;
    bool HasBaseTowerLeft() const;
    // The largest kind still in the supply, taken from it; -1 when none is left.
    int TakeBaseTower();
    // The 16 cells sorted ascending row by row: [0][0] smallest, [3][3] largest.
    void Reorder();
    const std::optional<BoardGrid>& GetBoard() const { return m_board; }
    // 2^kind summed over the non-empty cells; 0 without a board.
    std::int64_t GetBoardScore() const;
    // Sets the handbook red dots of the kinds below the board's largest when that passes
    // the stored "BaseTowerLv"; true when any dot was added. Run when a trial ends.
    bool MarkHandbookDots();
    void Clear();

    // --- the formation ---
    std::int64_t GetFormationScore() const;
    // The running board becomes the formation, with its supply count.
    void SaveFormation();
    // Makes a formation when none is stored: one kind-1 Zorbit, counted as one Zorbit of the
    // largest kind the player owns.
    void EnsureFormation();
    // The formation's damage per second: every Zorbit's attack, the strongest ones (as many
    // as the Atk technique's count) with that technique's bonus.
    void RecalcAttack();
    int GetFormationZorbitCount() const;
    bool HasUnusedZorbits() const;
    bool IsFormationAffordable() const;
    // The highest kind ever found on the formation (at least 1), kept under "BaseTowerLv".
    int GetBaseTowerLevel();
    // The stored formation, none when absent (or unreadable, logged).
    static std::optional<BoardGrid> LoadFormation();

    // --- star levels ---
    // The kind's star row at that star level; a row of zeros when there is none. A kind
    // without star rows throws TableKeyNotFound.
    Table_star_data::Data GetStarData(int kind, int starLevel) const;
    // The kind's highest star level.
    int GetStarCount(int kind) const;
    int GetStarLevel(int kind) const { return m_star.LevelData[kind - 1]; }
    int GetSuccessRate(int kind) const { return m_star.SuccessRateData[kind - 1]; }
    const StarData& GetStar() const { return m_star; }
    // One breakthrough of the kind: false when there is nothing to try (highest star, or
    // stones below the cost); else the stones are paid, a roll in [0, 100] at or below the
    // stored chance raises the star, a higher roll raises the chance, and `success` says
    // which.
    bool TryBreakthrough(int kind, bool& success);

    // Read by the screens and the battle.
    int formationWorth = 0;
    BigInteger bestSaveDps = 1;
    bool nowOverUse = false;
    int lastTakenKind = 0;
    const std::vector<int>& Owned() const { return m_owned; }
    const std::vector<int>& Used() const { return m_used; }

private:
    TowerEndlessData();

    static int WorthOf(const BoardGrid& grid);
    void SaveUsed(int kind) const;
    void SaveBoard() const;
    void LoadStars();
    const std::vector<Table_star_data::Data>& StarRows(int kind) const;

    std::optional<BoardGrid> m_board;
    std::optional<BoardGrid> m_snapshot;
    std::vector<int> m_owned;
    std::vector<int> m_used;
    std::map<int, std::vector<Table_star_data::Data>> m_starRows;
    StarData m_star;
};
