// The object-tree look-up of CommonMethod, apart so that the time helpers need no engine run.
#include "core/CommonMethod.h"

#include <deque>

#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

// The queue arrives filled with the starting objects in search order. None may be null, since each
// is dereferenced at once; children are checked before they are queued.
engine::GameObject* BreadthFirst(std::deque<engine::GameObject*> queue, const std::string& name, bool activeOnly) {
    while (!queue.empty()) {
        engine::GameObject* object = queue.front();
        queue.pop_front();
        if (object->name() == name && (!activeOnly || object->activeInHierarchy())) return object;
        for (std::size_t i = 0; i < object->childCount(); ++i) {
            engine::GameObject* child = object->GetChild(i);
            if (child && !child->IsDestroyed()) queue.push_back(child);
        }
    }
    return nullptr;
}

}  // namespace

engine::GameObject* CommonMethod::FindChildByName(engine::GameObject* root, const std::string& name) {
    if (name.empty()) return nullptr;
    std::deque<engine::GameObject*> queue;
    if (root) {
        // A destroyed root ends the search with no result; it does not fall back to the loaded
        // scenes.
        if (root->IsDestroyed()) return nullptr;
        queue.push_back(root);
        return BreadthFirst(std::move(queue), name, false);
    }
    engine::Application* app = engine::Application::Current();
    if (!app) return nullptr;
    for (engine::Scene* scene : app->scenes().loadedScenes()) {
        // The roots of all loaded scenes share one queue, so depth counts before scene order: a
        // matching root in a later scene is found before a matching child in the first.
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            engine::GameObject* r = scene->GetRoot(i);
            if (r && !r->IsDestroyed()) queue.push_back(r);
        }
    }
    return BreadthFirst(std::move(queue), name, true);
}
