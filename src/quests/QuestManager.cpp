// The dispatch quests' pickers and stored quests.
#include "quests/QuestManager.h"

#include "data/EncryptedData.h"
#include "tables/Table_task_random.h"

QuestManager::QuestManager() {
    for (const auto& [id, row] : Table_task_random::Rows())
        m_pickers[row.poolType].Add(row.taskGroup, static_cast<float>(row.weight));
    if (std::optional<nlohmann::json> stored = EncryptedData::LoadJson("QuestSaveData")) m_quests = std::move(*stored);
}

const RandomSelect<int>* QuestManager::GroupPicker(int poolType) const {
    auto it = m_pickers.find(poolType);
    return it == m_pickers.end() ? nullptr : &it->second;
}
