// SceneManager: scenes registered by name with a builder, loaded (held back or not) at the
// end of a frame; the persistent scene that survives switches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AsyncOperation;
class Scene;
class World;

class SceneManager {
public:
    using Builder = std::function<void()>;

    SceneManager();
    ~SceneManager();

    // A builder creates the scene's root objects with GameObject::Create (they land in the
    // scene being built). Registering a name again replaces its builder.
    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // Switches at the end of the current frame (or of the next one, between frames): every
    // root of the active scene that is not persistent is destroyed (hooks run), then the
    // builder runs and the new scene becomes the active one. An unknown name is logged and
    // returns nullptr.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // The same switch, without an operation to watch.
    void LoadScene(std::string_view name);
    // Builds the scene at once, between frames: the start-up's first scene, so that the first
    // frame already draws it (a switch at the first end of frame leaves that frame empty).
    // An unknown name is logged.
    void OpenFirstScene(std::string_view name);

    // The active scene (an empty unnamed one until a scene is loaded).
    Scene& activeScene() { return *m_active; }
    const std::string& activeSceneName() const;
    Scene& persistentScene() { return *m_persistent; }
    // True while a load waits for its activation.
    bool isLoading() const { return !m_pending.empty(); }
    // The name of the scene being loaded, or empty.
    const std::string& loadingSceneName() const;

    // End of frame: advances pending loads and activates the first one that is allowed.
    void ProcessPendingLoads();
    // Roots of the loaded scenes, persistent first.
    std::vector<Scene*> loadedScenes();
    // Tears everything down (shutdown): hooks run.
    void UnloadAll();

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        bool loaded = false;
    };
    void Activate(const std::string& name);
    static void DestroyRoots(Scene& scene, World& world);

    std::unordered_map<std::string, Builder> m_builders;
    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Scene> m_active;
    std::vector<Pending> m_pending;
};

}  // namespace engine
