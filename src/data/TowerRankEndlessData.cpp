// TowerRankEndlessData: the ranked endless board and its damage bonuses.
#include "data/TowerRankEndlessData.h"

#include "data/SaveDataManager.h"

TowerRankEndlessData::TowerRankEndlessData() : BoardRecord(kKeys) {
    if (SaveDataManager::HasKey(SaveKeys::RankEndless_addDpsArray)) m_dpsAdds = EncryptedData::LoadDpsAddGrid();
}

void TowerRankEndlessData::SetBoard(const BoardGrid& grid) {
    // A board set before one was made starts from the grid rather than failing on the
    // missing board.
    m_arrays.board = grid;
    m_arrays.SaveBoard();
}

void TowerRankEndlessData::NewBoard() {
    m_arrays.board = BoardArrays::WithOneAtRandom(1);
    SaveArrays(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    m_arrays.SaveBoard();
}

std::int64_t TowerRankEndlessData::GetGridTotal() const {
    return m_arrays.board ? BoardGrids::PowerScore(*m_arrays.board) : 0;
}

void TowerRankEndlessData::Clear() {
    m_arrays.board.reset();
    SaveDataManager::DeleteKey(kKeys.board);
    SaveDataManager::DeleteKey(kKeys.buff);
}

void TowerRankEndlessData::SaveArrays(std::optional<BuffGrid> buff, std::optional<BoardGrid> artifact,
                                      std::optional<BoardGrid> atkLevel, std::optional<DpsAddGrid> dpsAdd) {
    m_arrays.SaveArrays(std::move(buff), std::move(artifact), std::move(atkLevel));
    m_dpsAdds = std::move(dpsAdd);
    EncryptedData::SaveDpsAddGrid(m_dpsAdds ? &*m_dpsAdds : nullptr);
}
