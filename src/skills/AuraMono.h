// The aura countdown strip of the battle screen.
#pragma once

#include <string>

class AuraMono {
public:
    void Init();
    void AddAuraItem(const std::string& name, float duration, int skillId);
    void UpdateAuraItem(const std::string& name, float remaining);
    void Clear();
};
