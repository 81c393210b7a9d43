/*
 * Carries running skill timers through two parallel arrays, in which one index describes one
 * timer, and through the save store as JSON text. Capturing replaces the arrays and both stored
 * texts; restoring refills the arrays from the store and hands the pairs to the manager.
 */
#include "skills/TempBuffData.h"

#include <nlohmann/json.hpp>

#include "data/SaveDataManager.h"
#include "engine/runtime/Log.h"
#include "skills/BaseSkill.h"

void TempBuffData::CaptureTimers(const std::vector<std::pair<BaseSkill*, SkillManager::Timer>>& timedSkills) {
    // The arrays are static and still hold the last capture or restore; without clearing, old
    // timers would be stored again.
    names.clear();
    timeRemain.clear();
    for (const auto& [skill, timer] : timedSkills) {
        names.push_back(skill->data.name);
        timeRemain.push_back(timer.remaining);
    }
    SaveDataManager::SaveString(SaveKeys::names, nlohmann::json(names).dump());
    SaveDataManager::SaveString(SaveKeys::timeRemain, nlohmann::json(timeRemain).dump());
}

void TempBuffData::RestoreTimers(SkillManager& manager) {
    if (!SaveDataManager::HasKey(SaveKeys::names) || !SaveDataManager::HasKey(SaveKeys::timeRemain)) return;
    // A damaged save file must not stop the battle from starting: the timers are then lost,
    // nothing else is.
    try {
        // The caught base type covers both malformed text from parse and wrong element types from
        // get.
        names = nlohmann::json::parse(SaveDataManager::LoadString(SaveKeys::names, "")).get<std::vector<std::string>>();
        timeRemain = nlohmann::json::parse(SaveDataManager::LoadString(SaveKeys::timeRemain, "")).get<std::vector<float>>();
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error(std::string("TempBuffData: stored timed skills unreadable: ") + e.what());
        return;
    }
    if (names.size() != timeRemain.size()) return;
    for (std::size_t i = 0; i < names.size(); ++i) manager.RestoreTimedSkill(names[i], timeRemain[i]);
}
