// Registers the skill views' component types under the names their templates use.
#pragma once

class SkillComponents {
public:
    // Card, SkillSelectDialog, SkillAquiredDialog, SkillIcon, AuraItemMono, upBuffMono.
    // Called by the start-up wiring; calling it again changes nothing.
    static void RegisterAll();
};
