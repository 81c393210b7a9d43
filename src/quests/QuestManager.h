// The dispatch quests: the weighted pickers that draw a quest group per pool, and the quests
// kept under "QuestSaveData".
// Warning: the share the feature-unlock manager relies on (construction); offering, sending
// and paying quests build on it.
#pragma once

#include <map>

#include <nlohmann/json.hpp>

#include "core/RandomSelect.h"

class QuestManager {
public:
    // Builds one picker per pool type (free 1, advert 2) from the quest random table and
    // loads the stored quests (a stored text that is not JSON is logged and ignored).
    QuestManager();

    // The quest group picker of a pool type; nullptr for a pool the table does not have.
    const RandomSelect<int>* GroupPicker(int poolType) const;
    // The stored quests as read: a JSON value, null when none are stored.
    const nlohmann::json& Quests() const { return m_quests; }

private:
    std::map<int, RandomSelect<int>> m_pickers;
    nlohmann::json m_quests;
};
