// Scene: a named set of root objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Owns its root objects. The persistent scene holds the roots kept across switches.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    std::size_t rootCount() const { return m_roots.size(); }
    GameObject* GetRoot(std::size_t index) const { return index < m_roots.size() ? m_roots[index].get() : nullptr; }
    // The first root with that exact name that is not destroyed.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class World;

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace engine
