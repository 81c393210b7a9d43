// World: the lifecycle machinery of the object tree: the creation-ordered component list
// the frame passes walk, hook dispatch with exception guards, and the end-of-frame
// destruction queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Owned by the Application. Game code does not call it; GameObject and Component do.
class World {
public:
    World();
    ~World();

    // --- frame passes (walk a fixed range: components added meanwhile wait a frame) ---
    void RunStartAndUpdate();
    void RunLateUpdate();
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // --- destruction ---
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    // Frees what was destroyed: OnDisable, then OnDestroy, then release. Hooks may destroy
    // more; that is freed in the same flush.
    void FlushDestroyed();
    // Runs the hooks and frees a tree now (scene unload, shutdown). The object must still
    // be owned by its parent or scene.
    void DestroyImmediate(GameObject* object);
    std::size_t pendingDestroyCount() const { return m_destroyQueue.size() + m_componentQueue.size(); }

    // --- lifecycle of components ---
    // A component joined an object (in creation order).
    void OnComponentAdded(Component* component);
    // Brings the hooks of every component in the tree in line with its state: Awake on first
    // activation, OnEnable/OnDisable on changes. Walks a snapshot.
    void SyncTree(GameObject* root);
    void SyncComponent(Component* component);

    std::size_t componentCount() const { return m_components.size() - m_holes; }

private:
    void Compact();
    static void MarkTree(GameObject* object);
    void RunDestroyHooks(GameObject* object);
    void Release(GameObject* object);
    void ReleaseComponent(Component* component);
    // Drops queue entries inside a tree about to be freed.
    void ForgetQueued(GameObject* tree);

    std::vector<Component*> m_components;  // creation order; nullptr where one was freed
    std::size_t m_holes = 0;
    std::vector<GameObject*> m_destroyQueue;
    std::vector<Component*> m_componentQueue;
    int m_walkDepth = 0;
};

}  // namespace engine
