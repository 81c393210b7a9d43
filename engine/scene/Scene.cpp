/*
 * Finds live roots by name.
 */
#include "engine/scene/Scene.h"

#include "engine/object/GameObject.h"

namespace engine {

// Defined here because deleting the roots needs GameObject's full type.
Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : m_roots)
        if (!root->IsDestroyed() && root->name() == name) return root.get();
    return nullptr;
}

}  // namespace engine
