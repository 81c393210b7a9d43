// The research loop.
#include "data/kejiLoop.h"

#include "core/EventManager.h"
#include "data/EncryptedData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"

namespace {

// Grants technique levels and announces each with UI_kejiTimeUp: entries found in the store are
// completed once at construction, while upgrades asked for later must first be paid.
void LevelUp(TechniqueType type) {
    TechniqueData::Instance().LevelUpTech(type);
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::UI_kejiTimeUp>(type, 0);
}
}  // namespace

kejiLoop::kejiLoop() {
    if (!SaveDataManager::HasKey(SaveKeys::kejiLoopData)) return;
    m_pending = EncryptedData::LoadTechLevels(SaveKeys::kejiLoopData);
    for (const auto& [type, value] : m_pending) LevelUp(type);
    m_pending.clear();
    // Without the key, the next construction cannot grant the same levels again.
    SaveDataManager::DeleteKey(SaveKeys::kejiLoopData);
}

void kejiLoop::OnTechTimerDone(TechniqueType type, int level, int value) {
    // A refused payment leaves the level unchanged and raises no event.
    if (!TechniqueData::Instance().PayTechUpgrade(type)) return;
    LevelUp(type);
    SaveDataManager::Checkpoint();
}
