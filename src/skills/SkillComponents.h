// Registers the skill views' component types under the names their templates use.
#pragma once

class SkillComponents {
public:
    // Card, SkillSelectDialog, SkillAquiredDialog, SkillIcon, AuraItemMono, upBuffMono.
    // Safe to call again; the skill manager calls it when it is made.
    static void RegisterAll();
};
