// Feature unlocks: the mask, the unlock points and what an opening feature creates.
#include "data/DataManager.h"

#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"

namespace {
using Core::Events::EventManager;
using Core::Events::EventType;
}  // namespace

const std::map<FunctionType, DataManager::UnlockPoint>& DataManager::UnlockPoints() {
    static const std::map<FunctionType, UnlockPoint> points{
        {FunctionType::mining, {2, 6}},      {FunctionType::Technology, {3, 6}}, {FunctionType::EndlessRank, {4, 6}},
        {FunctionType::MineShop, {5, 6}},    {FunctionType::Quest, {6, 6}},      {FunctionType::Break, {6, 6}},
    };
    return points;
}

DataManager::DataManager() = default;

DataManager::~DataManager() = default;

bool DataManager::IsUnlocked(FunctionType type) const {
    return (m_unlockMask & (1 << static_cast<int>(type))) != 0;
}

void DataManager::TryUnlock(FunctionType type) {
    if (IsUnlocked(type)) return;
    const UnlockPoint point = UnlockPoints().at(type);
    const PlayerData& player = PlayerData::Instance();
    if (player.MaxChapter < point.chapter) return;
    if (player.MaxChapter == point.chapter && player.NowMaxLevel < point.level) return;
    // What the feature needs is made by its own layer, before the mask is stored.
    EventManager::Instance().Dispatch<EventType::FeatureUnlocked>(type);
    m_unlockMask |= 1 << static_cast<int>(type);
    SaveDataManager::SaveInt(SaveKeys::UnlockProgress, m_unlockMask);
}

void DataManager::Init() {
    OldVersionTimeFix = !SaveDataManager::HasKey(SaveKeys::OldVersionTimeFixed);
    if (OldVersionTimeFix) SaveDataManager::SaveInt(SaveKeys::OldVersionTimeFixed, 1);
    m_keji = std::make_unique<kejiLoop>();
    if (SaveDataManager::HasKey(SaveKeys::UnlockProgress)) m_unlockMask = SaveDataManager::LoadInt(SaveKeys::UnlockProgress, 0);
}

void DataManager::OnAllManagerInit() {
    for (FunctionType type : {FunctionType::Technology, FunctionType::EndlessRank, FunctionType::MineShop,
                              FunctionType::Quest, FunctionType::Break})
        TryUnlock(type);
}

void DataManager::Update() {
    // Entries added during the pass wait for the next frame.
    const std::size_t count = m_updates.size();
    for (std::size_t i = 0; i < count && i < m_updates.size(); ++i)
        if (IUpdate* u = m_updates[i]) u->Update();
    std::erase(m_updates, nullptr);
}

void DataManager::Destroy() {}

void DataManager::AddUpdate(IUpdate* updatable) {
    if (updatable && std::find(m_updates.begin(), m_updates.end(), updatable) == m_updates.end())
        m_updates.push_back(updatable);
}

void DataManager::RemoveUpdate(IUpdate* updatable) {
    // Cleared, not erased, so that a removal during the pass does not shift the entries.
    for (IUpdate*& u : m_updates)
        if (u == updatable) u = nullptr;
}
