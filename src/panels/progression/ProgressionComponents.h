// Registers the progression screens' component types under the names their templates use,
// with the animation events they answer.
#pragma once

#include <vector>

class ProgressionComponents {
public:
    // Safe to call again. Runs at start-up (static registration from the profile panel's
    // file, which the loading scene links in); tests may call it themselves.
    static void RegisterAll();
    // The screens built on the progression screens (the milestones, achievements, quests and
    // the workshop) sit above them and add their own registration here, from their own code;
    // RegisterAll runs it too. Adding one twice adds it once.
    static void AddScreens(void (*registerScreens)());

private:
    static std::vector<void (*)()>& MoreScreens();
    static inline bool s_registered = false;
};
