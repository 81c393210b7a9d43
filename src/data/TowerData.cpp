// TowerData: the chapter board, unit levels and base towers.
#include "data/TowerData.h"

#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/EncryptedData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {
}  // namespace

// Loads the unit levels, the base tower counts and the highest kind met, after which the methods
// answer from memory and write upgrades, counts and new kinds back to the save. A board set
// through SetBoard gets the store floor, while the board already in m_arrays here gets the lower
// load floor.
TowerData::TowerData() : BoardRecord(kKeys) {
    if (SaveDataManager::HasKey(SaveKeys::towerUid2Level)) {
        m_unitLevels = EncryptedData::LoadUnitLevels();
    } else {
        for (int kind = 1; kind <= kDefaultLevelKinds; ++kind) m_unitLevels[kind] = 1;
    }
    m_granted = SaveDataManager::LoadInt(SaveKeys::HavebaseTowerCount, 0);
    m_used = SaveDataManager::LoadInt(SaveKeys::clearbaseTowerCount, 0);
    if (m_arrays.board) ApplyRebornFloor();
    // With nothing stored the Reborn level is the starting mark, so RecordUnlockedKind ignores
    // kinds up to it.
    m_highestKind = SaveDataManager::LoadInt(SaveKeys::unlockedTowerId, TechniqueData::Instance().GetRebornLevel());
}

int TowerData::GetUnitLevel(int kind) const {
    auto it = m_unitLevels.find(kind);
    return it == m_unitLevels.end() ? 1 : it->second;
}

bool TowerData::UpgradeUnit(int kind) {
    const std::int64_t cost = BattleFormular::GetTowerUpgradeCost(kind);
    // At the highest level the cost is -1: it would pass the coin test and SubCoin(-1) would
    // pay the player a coin for a level past the table.
    if (cost < 0) return false;
    PlayerData& player = PlayerData::Instance();
    if (player.Coin < cost) return false;
    // A kind missing from the map counts as level 1, so its first upgrade stores 2.
    m_unitLevels[kind] = GetUnitLevel(kind) + 1;
    EncryptedData::SaveUnitLevels(m_unitLevels);
    EventManager::Instance().Dispatch<EventType::Battle_OnTowerLevelUp>();
    player.SubCoin(cost);
    return true;
}

void TowerData::RaiseTouchCount() const {
    EventManager::Instance().Dispatch<EventType::UI_UpDataTouchCnt>(GetBaseTowersLeft());
}

void TowerData::SetBaseTowerCount(int n) {
    m_granted = n;
    SaveDataManager::SaveInt(SaveKeys::HavebaseTowerCount, m_granted);
    RaiseTouchCount();
}

void TowerData::AddBaseTowerCount(int n) {
    m_granted += n;
    SaveDataManager::SaveInt(SaveKeys::HavebaseTowerCount, m_granted);
    RaiseTouchCount();
}

void TowerData::UseBaseTower() {
    // Uses are counted up beside the grant instead of lowering it: 5 granted and 2 used leave 3.
    // No touch-count event is raised from here.
    if (!HasBaseTowerLeft()) return;
    ++m_used;
    SaveDataManager::SaveInt(SaveKeys::clearbaseTowerCount, m_used);
}

void TowerData::SetBoard(const BoardGrid& grid) {
    // At Reborn level 3 a kind-2 Zorbit is stored as kind 4.
    m_arrays.StoreFloored(grid, TechniqueData::Instance().GetRebornLevel() + 1);
}

void TowerData::ApplyRebornFloor() {
    if (m_arrays.board) m_arrays.board = BoardArrays::RaisedTo(*m_arrays.board, TechniqueData::Instance().GetRebornLevel());
}

void TowerData::NewBoard() {
    // Going through SetBoard applies the store floor too, so the kind 2 is raised once the Reborn
    // level reaches 2.
    SetBoard(BoardArrays::WithOneAtRandom(2));
    m_arrays.SaveArrays(std::nullopt, std::nullopt, std::nullopt);
    m_used = 0;
    m_granted = 0;
}

void TowerData::RecordUnlockedKind(int kind) {
    if (kind <= m_highestKind) return;
    m_highestKind = kind;
    SaveDataManager::SaveInt(SaveKeys::unlockedTowerId, m_highestKind);
}

void TowerData::Clear() {
    m_arrays.board.reset();
    for (const SaveKeys::StringKey& key : {kKeys.board, SaveKeys::baseTowerCount, kKeys.buff}) SaveDataManager::DeleteKey(key);
    // The key types differ, so the integer keys need a loop of their own.
    for (const SaveKeys::IntKey& key : {SaveKeys::clearbaseTowerCount, SaveKeys::HavebaseTowerCount})
        SaveDataManager::DeleteKey(key);
}
