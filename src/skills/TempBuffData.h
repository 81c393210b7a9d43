// The timed skills carried between levels: names and seconds left of the skill manager's
// running timers, kept in the save store so that a later battle start gets them back.
#pragma once

#include <string>
#include <vector>

#include "skills/SkillManager.h"

// Static only; nothing but the skill manager reads or writes it.
class TempBuffData {
public:

    // Stores the names and seconds left in the timers' order, as two JSON arrays.
    static void CaptureTimers(const std::vector<std::pair<BaseSkill*, SkillManager::Timer>>& timedSkills);
    // Hands every stored timer back to the manager; nothing when a key is missing, when the
    // two arrays differ in length, or when a stored text is not the array this class writes.
    static void RestoreTimers(SkillManager& manager);

    static const std::vector<std::string>& GetNames() { return names; }
    static const std::vector<float>& GetTimeRemain() { return timeRemain; }
    // No timers captured by an earlier run.
    static void Clear() {
        names.clear();
        timeRemain.clear();
    }

private:
    static inline std::vector<std::string> names;
    static inline std::vector<float> timeRemain;
};
