// CanvasGroup: fades a whole UI subtree and decides whether it takes touches and whether
// its widgets can be used.
#pragma once

#include "engine/runtime/PictureChanges.h"

#include "engine/object/Component.h"

namespace engine {

class ComponentDescriptor;

// The settings multiply down the tree (alpha) or combine by "and" (interactable,
// blocksRaycasts), unless ignoreParentGroups starts afresh at this group.
class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float a) { Change(m_alpha, a < 0 ? 0 : (a > 1 ? 1 : a)); }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v) { Change(m_interactable, v); }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { Change(m_blocksRaycasts, v); }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { Change(m_ignoreParentGroups, v); }

    // Whether widgets under `object` may be used: every group above it agrees.
    static bool AllowsInteraction(const class GameObject* object);

    static void Describe(ComponentDescriptor& d);

private:
    template <class T>
    static void Change(T& field, T v) {
        if (field == v) return;
        field = v;
        PictureChanges::Note();
    }
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
