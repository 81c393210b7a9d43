// ResourceManager: loads through the engine's resource store; scene switches.
#include "ui/ResourceManager.h"

#include "engine/assets/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/AsyncOperation.h"

std::shared_ptr<const void> ResourceManager::Load(std::string_view path, std::type_index type) {
    return engine::Resources::Load(path, type);
}

bool ResourceManager::EnterScene(const std::string& sceneName) {
    engine::Application* app = engine::Application::Current();
    if (!app) return false;
    engine::SceneManager& scenes = app->scenes();
    // The battle manager tells a first entry from a repeated one by this answer.
    if (scenes.activeSceneName() == sceneName) return false;
    if (scenes.isLoading() && scenes.loadingSceneName() == sceneName) return false;
    if (!m_loading.Item1.empty() && m_loading.Item1 == sceneName && m_loading.Item2 && !m_loading.Item2->isDone())
        return false;
    auto operation = scenes.LoadSceneAsync(sceneName);
    if (!operation) return false;  // unknown scene, logged by the scene manager
    m_loading = {sceneName, std::move(operation)};
    return true;
}

void ResourceManager::Init() {}

void ResourceManager::Update() {
    if (m_loading.Item2 && m_loading.Item2->isDone()) m_loading.Clear();
}

void ResourceManager::Destroy() { m_loading.Clear(); }
