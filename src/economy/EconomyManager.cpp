// The mine's and the shop's life with the feature unlocks.
#include "economy/EconomyManager.h"

#include "data/DataManager.h"
#include "economy/Mining.h"
#include "economy/Shop.h"

using Core::Events::EventManager;
using Core::Events::EventType;

EconomyManager::EconomyManager() = default;
EconomyManager::~EconomyManager() = default;

std::optional<std::int64_t> EconomyManager::MineOutputPerSecond() const {
    if (!m_mining) return std::nullopt;
    return m_mining->GetTotalOutput();
}

void EconomyManager::Init() {
    m_onUnlock = EventManager::Instance().AddListener<EventType::FeatureUnlocked>([this](FunctionType type) { OnFeatureUnlocked(type); });
    const DataManager& features = DataManager::Instance();
    if (features.IsUnlocked(FunctionType::mining)) CreateMining();
    // At start-up the shop data follows EndlessRank; at unlock time it comes with MineShop.
    if (features.IsUnlocked(FunctionType::EndlessRank)) Shop::InitShopData();
}

void EconomyManager::Destroy() {
    m_onUnlock.Disconnect();
    m_mining.reset();
}

void EconomyManager::OnFeatureUnlocked(FunctionType type) {
    if (type == FunctionType::mining) CreateMining();
    else if (type == FunctionType::MineShop) Shop::InitShopData();
}

void EconomyManager::CreateMining() {
    // Mining opens once: a second unlock (a replayed event, a reached level raising it again)
    // keeps the running mine, its workers and its coins.
    if (m_mining) return;
    m_mining = std::make_unique<Mining>();
}
