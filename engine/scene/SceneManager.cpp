#include "engine/scene/SceneManager.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Scene.h"
#include "engine/task/AsyncOperation.h"

namespace engine {
namespace {

const std::string kEmpty;

// Destroys the roots present now, first to last (roots made by their hooks wait).
void DestroyRoots(Scene& scene, World& world, std::vector<std::unique_ptr<GameObject>>& roots) {
    std::vector<Ref<GameObject>> snapshot;
    for (const auto& root : roots) snapshot.emplace_back(root.get());
    for (const auto& ref : snapshot) {
        if (GameObject* root = ref.Get()) world.DestroyImmediate(root);
    }
}

}  // namespace

SceneManager::SceneManager()
    : m_persistent(std::make_unique<Scene>("DontDestroyOnLoad")), m_active(std::make_unique<Scene>("")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) { m_builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return m_builders.count(std::string(name)) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("LoadScene: no scene named \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    m_pending.push_back({std::string(name), op, false});
    return op;
}

void SceneManager::LoadScene(std::string_view name) { LoadSceneAsync(name); }

void SceneManager::OpenFirstScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("SceneManager: no scene \"" + std::string(name) + "\" is registered");
        return;
    }
    Activate(std::string(name));
}

const std::string& SceneManager::activeSceneName() const { return m_active->name(); }

const std::string& SceneManager::loadingSceneName() const { return m_pending.empty() ? kEmpty : m_pending.front().name; }

void SceneManager::ProcessPendingLoads() {
    // One switch per frame, in the order asked. A load is "ready" (0.9) at the first end of
    // frame after the request and switches then, or later once its activation is allowed.
    if (m_pending.empty()) return;
    Pending& front = m_pending.front();
    if (!front.loaded) {
        front.loaded = true;
        front.operation->SetProgress(0.9f);
    }
    if (!front.operation->allowSceneActivation) return;
    Pending done = std::move(front);
    m_pending.erase(m_pending.begin());
    Activate(done.name);
    done.operation->Complete();
}

void SceneManager::Activate(const std::string& name) {
    Application* app = Application::Current();
    // The old scene goes first, hooks and all, so that the new one starts from a clean tree.
    auto old = std::move(m_active);
    m_active = std::make_unique<Scene>(name);
    if (app) {
        for (int pass = 0; pass < 4 && !old->m_roots.empty(); ++pass) {
            DestroyRoots(*old, app->world());
            app->world().FlushDestroyed();
        }
        // A hook that keeps re-rooting objects into the old scene loses them to the new one
        // rather than leaving them to be freed behind the engine's back.
        for (auto& root : old->m_roots) {
            root->m_scene = m_active.get();
            m_active->m_roots.push_back(std::move(root));
        }
        old->m_roots.clear();
    }
    auto it = m_builders.find(name);
    if (it == m_builders.end()) return;
    try {
        it->second();
    } catch (const std::exception& e) {
        Log::Exception(e, "scene \"" + name + "\" builder");
    } catch (...) {
        Log::Exception("unknown exception", "scene \"" + name + "\" builder");
    }
}

void SceneManager::DestroyRoots(Scene& scene, World& world) {
    engine::DestroyRoots(scene, world, scene.m_roots);
}

std::vector<Scene*> SceneManager::loadedScenes() { return {m_persistent.get(), m_active.get()}; }

void SceneManager::UnloadAll() {
    Application* app = Application::Current();
    if (!app) return;
    // Hooks of the teardown may make objects; a few passes take those too, and whatever a
    // hook keeps making beyond that is freed without hooks with its scene.
    for (int pass = 0; pass < 4; ++pass) {
        DestroyRoots(*m_active, app->world());
        DestroyRoots(*m_persistent, app->world());
        app->world().FlushDestroyed();
    }
}

}  // namespace engine
