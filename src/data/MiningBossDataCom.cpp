// MiningBossDataCom: the mining bosses met and their storage.
#include "data/MiningBossDataCom.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "data/SaveDataManager.h"
#include "engine/runtime/Log.h"

// Holds the list of mining bosses and stores it as one JSON array, rewritten whole on every Save.
// The constructor reads it back, dropping single entries that fail and starting empty when the
// text itself is unusable. Bosses are looked up by cell; GetOrCreateBoss adds one where none is
// found. A beaten boss is flagged and stays in the list.
MiningBossDataCom::MiningBossDataCom() {
    if (!SaveDataManager::HasKey(SaveKeys::MiningBossDataCom_ListData)) return;
    try {
        const nlohmann::json list = nlohmann::json::parse(SaveDataManager::LoadString(SaveKeys::MiningBossDataCom_ListData, "[]"));
        if (!list.is_array()) throw std::invalid_argument("not a JSON array");
        for (const auto& entry : list) {
            // Caught per entry, so that one unreadable boss does not cost the others.
            try {
                m_bosses.push_back(entry.get<MiningBossData>());
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("a stored mining boss cannot be read and is dropped: ") + e.what());
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("stored \"MiningBossDataCom_ListData\" cannot be read, no bosses are known: ") +
                           e.what());
        m_bosses.clear();
    }
}

MiningBossData* MiningBossDataCom::FindBossAt(int x, int y) {
    for (auto& boss : m_bosses)
        if (boss.position == MiningCell{x, y}) return &boss;
    return nullptr;
}

MiningBossData* MiningBossDataCom::GetOrCreateBoss(int x, int y, const std::string& type) {
    if (MiningBossData* boss = FindBossAt(x, y)) return boss;
    // With an empty type the call is a pure lookup, and nothing is created or stored.
    if (type.empty()) return nullptr;
    MiningBossData boss;
    // Set up before Add, so a type that makes setData throw changes neither the list nor the
    // store.
    boss.setData(type, x, y);
    Add(boss);
    return &m_bosses.back();
}

void MiningBossDataCom::Add(const MiningBossData& boss) {
    m_bosses.push_back(boss);
    Save();
}

void MiningBossDataCom::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& boss : m_bosses) list.push_back(boss);
    SaveDataManager::SaveString(SaveKeys::MiningBossDataCom_ListData, list.dump());
}

void MiningBossDataCom::ClearSkillChoice(int x, int y) {
    if (MiningBossData* boss = FindBossAt(x, y)) boss->hpAndisSelectedSkillData.isSelectedSkill = false;
    Save();
}

void MiningBossDataCom::RemoveBossAt(int x, int y) {
    for (auto it = m_bosses.rbegin(); it != m_bosses.rend(); ++it)
        if (it->position == MiningCell{x, y}) it->hpAndisSelectedSkillData.isDie = true;
    Save();
}

void MiningBossDataCom::Clear() {
    m_bosses.clear();
    SaveDataManager::DeleteKey(SaveKeys::MiningBossDataCom_ListData);
}
