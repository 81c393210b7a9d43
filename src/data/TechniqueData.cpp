// Technique levels: paying for research and levelling up.
#include "data/TechniqueData.h"

#include "core/EventManager.h"
#include "data/EncryptedData.h"
#include "data/PlayerData.h"
#include "tables/Table_technique.h"

namespace {
constexpr const char* kTechLevelsKey = "techType2Level";
constexpr const char* kBattleLevelsKey = "tmep_techType2Level";

int LevelIn(const std::map<TechniqueType, int>& levels, TechniqueType type) {
    auto it = levels.find(type);
    return it == levels.end() ? 0 : it->second;
}
}

TechniqueData::TechniqueData()
    : m_techLevels(EncryptedData::LoadTechLevels(kTechLevelsKey)),
      m_battleLevels(EncryptedData::LoadTechLevels(kBattleLevelsKey)) {}

int TechniqueData::GetTechLevel(TechniqueType type) const { return LevelIn(m_techLevels, type); }
int TechniqueData::GetBattleTechLevel(TechniqueType type) const { return LevelIn(m_battleLevels, type); }

int TechniqueData::GetTechMaxLevel(TechniqueType type) { return Table_technique::HighestLevel(static_cast<int>(type)); }

bool TechniqueData::PayTechUpgrade(TechniqueType type) {
    const int level = GetTechLevel(type);
    if (level >= GetTechMaxLevel(type)) return false;
    const int cost = Table_technique::Rows().At(Table_technique::KeyOf(static_cast<int>(type), level + 1)).cost;
    PlayerData& player = PlayerData::Instance();
    if (player.TechCoin < cost) return false;
    player.SubTechCoin(cost);
    return true;
}

void TechniqueData::LevelUpTech(TechniqueType type) {
    ++m_techLevels[type];
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::UI_kejiTimeUpOver, type);
    EncryptedData::SaveTechLevels(kTechLevelsKey, m_techLevels);
}
