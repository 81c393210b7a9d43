// The research loop.
#include "data/kejiLoop.h"

#include "core/EventManager.h"
#include "data/EncryptedData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"

namespace {
constexpr const char* kOlderResearchKey = "kejiLoopData";

void LevelUp(TechniqueType type) {
    TechniqueData::Instance().LevelUpTech(type);
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::UI_kejiTimeUp>(type, 0);
}
}  // namespace

kejiLoop::kejiLoop() {
    if (!SaveDataManager::HasKey(kOlderResearchKey)) return;
    m_pending = EncryptedData::LoadTechLevels(kOlderResearchKey);
    for (const auto& [type, value] : m_pending) LevelUp(type);
    m_pending.clear();
    SaveDataManager::DeleteKey(kOlderResearchKey);
}

void kejiLoop::OnTechTimerDone(TechniqueType type, int level, int value) {
    if (!TechniqueData::Instance().PayTechUpgrade(type)) return;
    LevelUp(type);
    SaveDataManager::Checkpoint();
}
