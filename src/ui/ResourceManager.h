// Resource and scene loading: one asset by path and type from the resource store, and the
// switch to another scene by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "core/CTuple.h"
#include "core/IManager.h"
#include "core/TSingleton.h"

namespace engine {
class AsyncOperation;
class Template;
}

// A manager of the registry; takes part in the passes Init, Update, Destroy.
//
//   auto panel = ResourceManager::Instance().Load<engine::Template>("ui_prefab/panel/MainPanel");
//   auto icon  = ResourceManager::Instance().Load<engine::Sprite>("image/tower/05");
// Paths are relative, "/"-separated and without extension; asking a path as the wrong type
// gives nothing. Loads are synchronous and logged by nobody: each caller decides what a
// missing asset means.
class ResourceManager : public TSingleton<ResourceManager>,
                        public IManager,
                        public IInit,
                        public IUpdate,
                        public IDestroy {
    friend class TSingleton<ResourceManager>;

public:
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(Load(path, typeid(T)));
    }
    std::shared_ptr<const void> Load(std::string_view path, std::type_index type);

    // Switches to the named scene (the engine completes it at the end of the frame). False,
    // and nothing changes, when that scene is already the current one or is being loaded,
    // or when no scene of that name is registered.
    bool EnterScene(const std::string& sceneName);
    // The scene being entered (empty name when none).
    const CTuple2<std::string, std::shared_ptr<engine::AsyncOperation>>& loading() const { return m_loading; }

    void Init() override;
    // Forgets the scene load once it is done.
    void Update() override;
    void Destroy() override;

private:
    ResourceManager() = default;

    CTuple2<std::string, std::shared_ptr<engine::AsyncOperation>> m_loading;
};
