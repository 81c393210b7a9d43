/*
 * Registers the group's settings and decides whether widgets may be used, climbing from the object
 * until a group settles it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/object/ComponentDescriptor.h"

namespace engine {

void CanvasGroup::Describe(ComponentDescriptor& d) {
    d.Field("alpha", &CanvasGroup::m_alpha)
        .Field("interactable", &CanvasGroup::m_interactable)
        .Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            // Tested before ignoreParentGroups, so a group cut off from its parents still applies
            // its own refusal.
            if (!g->interactable()) return false;
            if (g->ignoreParentGroups()) return true;
        }
    return true;
}

}  // namespace engine
