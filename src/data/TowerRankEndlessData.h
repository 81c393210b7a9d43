// The ranked endless trial's board record: the board, its per-cell grids and the damage
// bonuses its Zorbits carry.
#pragma once

#include <cstdint>
#include <optional>

#include "core/TSingleton.h"
#include "data/BoardArrays.h"
#include "data/EncryptedData.h"

class TowerRankEndlessData : public TSingleton<TowerRankEndlessData>, public BoardRecord {
    friend class TSingleton<TowerRankEndlessData>;

public:
    static constexpr BoardArrays::Keys kKeys{SaveKeys::RankEndless_towerArray, SaveKeys::RankEndless_buffArray,
                                             SaveKeys::RankEndless_artifactArray, SaveKeys::RankEndless_atkLevelArray};

    // Copies the grid into the board (no floor) and stores it.
    void SetBoard(const BoardGrid& grid);
    // A fresh ranked board: one kind-1 Zorbit in a random cell and no carried grids.
    void NewBoard();
    // The ranked score: the sum over the non-empty cells of 2 to the power of the kind.
    std::int64_t GetGridTotal() const;
    // Drops the board; deletes the board and buff keys.
    void Clear();

    DpsAddGrid GetDpsAddArray() const { return m_dpsAdds ? *m_dpsAdds : DpsAddGrid{}; }
    // Replaces the four grids (any may be none) and stores them; a damage-bonus grid of none
    // leaves its stored value as it is.
    void SaveArrays(std::optional<BuffGrid> buff, std::optional<BoardGrid> artifact, std::optional<BoardGrid> atkLevel,
                    std::optional<DpsAddGrid> dpsAdd);

private:
    TowerRankEndlessData();

    std::optional<DpsAddGrid> m_dpsAdds;
};
