/*
 * Registers the skill views under their template names and ties the animation event "over" to the
 * upBuffMono method that handles it.
 */
#include "skills/SkillComponents.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/object/ComponentType.h"
#include "skills/AuraMono.h"
#include "skills/Card.h"
#include "skills/SkillAquiredDialog.h"
#include "skills/SkillIcon.h"
#include "skills/SkillSelectDialog.h"
#include "skills/upBuffMono.h"

void SkillComponents::RegisterAll() {
    // A function-local static is initialised once, even when threads arrive together, so the
    // registrations inside the lambda are not repeated.
    static const bool done = [] {
        using engine::RegisterComponent;
        RegisterComponent<Card>("Card");
        RegisterComponent<SkillSelectDialog>("SkillSelectDialog");
        RegisterComponent<SkillAquiredDialog>("SkillAquiredDialog");
        RegisterComponent<SkillIcon>("SkillIcon");
        RegisterComponent<AuraItemMono>("AuraItemMono");
        RegisterComponent<upBuffMono>("upBuffMono");
        engine::AnimationEvents::Register<upBuffMono>("over", &upBuffMono::over);
        return true;
    }();
    (void)done;
}
