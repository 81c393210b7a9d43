// TowerMiningData: the mining fight's board and base towers.
#include "data/TowerMiningData.h"

#include "core/EventManager.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// Restores the mining fight's base towers and its in-use flag, and the methods write each change
// of them straight to the save. The towers are one remaining count that goes down with use, and a
// board passes the Reborn floor before it is stored.
TowerMiningData::TowerMiningData()
    : BoardRecord(kKeys),
      m_towersLeft(SaveDataManager::LoadInt(SaveKeys::TowerMiningData_haveTowerCnt, 0)),
      m_inUse(SaveDataManager::HasKey(SaveKeys::TowerMiningData_isUse) && SaveDataManager::LoadInt(SaveKeys::TowerMiningData_isUse, 0) > 0) {}

void TowerMiningData::SetBoard(const BoardGrid& grid) {
    m_arrays.StoreFloored(grid, TechniqueData::Instance().GetRebornLevel() + 1);
}

bool TowerMiningData::UseBaseTower() {
    if (m_towersLeft < 1) return false;
    --m_towersLeft;
    SaveDataManager::SaveInt(SaveKeys::TowerMiningData_haveTowerCnt, m_towersLeft);
    return true;
}

void TowerMiningData::AddBaseTowers(int n) {
    m_towersLeft += n;
    SaveDataManager::SaveInt(SaveKeys::TowerMiningData_haveTowerCnt, m_towersLeft);
    // Sends the new remaining count, not the number added. UseBaseTower raises no such event.
    EventManager::Instance().Dispatch<EventType::UI_UpDataTouchCnt>(m_towersLeft);
}

void TowerMiningData::SetInUse(bool inUse) {
    m_inUse = inUse;
    // Stored as 1 or 0; the constructor takes a value above 0 as in use.
    SaveDataManager::SaveInt(SaveKeys::TowerMiningData_isUse, inUse ? 1 : 0);
}

void TowerMiningData::Clear() {
    SetInUse(false);
    m_arrays.board.reset();
    for (const SaveKeys::StringKey& key : {kKeys.board, kKeys.buff, kKeys.artifact, kKeys.atkLevel}) SaveDataManager::DeleteKey(key);
}
