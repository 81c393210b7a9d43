/*
 * Drives component hooks from creation to release. Components enter one creation-ordered list,
 * SyncComponent brings Awake, OnEnable and OnDisable in line with their state, and the frame
 * passes walk the list by index. Destruction has two phases: queueing marks the objects at once,
 * so weak handles stop resolving, while FlushDestroyed later runs the final hooks and frees
 * memory. Freed components leave null holes in the list, which are closed only when no pass is
 * walking it.
 */
#include "engine/object/World.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Scene.h"
#include "engine/task/TaskScheduler.h"

namespace engine {
namespace {

// Every hook goes through here: an exception ends that one call and is logged with the
// object's path and the component's type.
template <class F>
void Guarded(Component* c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        // The name is read after the hook has failed, so the component must still be allocated at
        // this point, even if it has been marked destroyed.
        Log::Exception(e, c->DebugName() + "." + hook);
    } catch (...) {
        Log::Exception("unknown exception", c->DebugName() + "." + hook);
    }
}

void CollectComponents(GameObject* object, std::vector<Ref<Component>>& out) {
    for (const auto& c : object->components()) out.emplace_back(c.get());
    for (std::size_t i = 0; i < object->childCount(); ++i) CollectComponents(object->GetChild(i), out);
}

// Destruction needs raw pointers: a Ref to a component already marked destroyed would resolve to
// null and its final hooks would be missed.
void CollectRaw(GameObject* object, std::vector<Component*>& out) {
    for (const auto& c : object->components()) out.push_back(c.get());
    for (std::size_t i = 0; i < object->childCount(); ++i) CollectRaw(object->GetChild(i), out);
}

}  // namespace

World::World() { m_components.reserve(1024); }

World::~World() = default;

// ---------------------------------------------------------------------------------------
// Frame passes
// ---------------------------------------------------------------------------------------

void World::RunStartAndUpdate() {
    // A nonzero depth keeps FlushDestroyed from compacting the list, which would shift entries
    // under the running index.
    ++m_walkDepth;
    // Hooks may append components and reallocate the vector, so the loops index it afresh and stop
    // at the old size.
    const std::size_t n = m_components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || c->m_started || !c->m_enabledNotified || c->IsDestroyed()) continue;
        // Set before the call, so a Start that throws is not tried again next frame.
        c->m_started = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
    // A separate loop, so the Start calls of this pass are over before its first Update. A
    // component enabled too late for the loop above is still unstarted and is skipped here until
    // the next frame.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_started || !c->m_enabledNotified || c->IsDestroyed()) continue;
        Guarded(c, "Update", [c] { c->Update(); });
    }
    --m_walkDepth;
}

void World::RunLateUpdate() {
    ++m_walkDepth;
    const std::size_t n = m_components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_started || !c->m_enabledNotified || c->IsDestroyed()) continue;
        Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    --m_walkDepth;
}

template <class F>
static void Broadcast(std::vector<Component*>& list, int& depth, const char* hook, F&& call) {
    ++depth;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Nothing here asks for m_started, so a component can receive a broadcast before its
        // Start.
        if (!c || !c->isActiveAndEnabled()) continue;
        Guarded(c, hook, [&] { call(c); });
    }
    --depth;
}

void World::BroadcastFocus(bool hasFocus) {
    Broadcast(m_components, m_walkDepth, "OnApplicationFocus", [&](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void World::BroadcastPause(bool paused) {
    Broadcast(m_components, m_walkDepth, "OnApplicationPause", [&](Component* c) { c->OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
    Broadcast(m_components, m_walkDepth, "OnApplicationQuit", [&](Component* c) { c->OnApplicationQuit(); });
}

// ---------------------------------------------------------------------------------------
// Lifecycle of components
// ---------------------------------------------------------------------------------------

void World::OnComponentAdded(Component* component) {
    // The stored index lets a release find the list entry without a search; Compact has to keep it
    // current.
    component->m_worldIndex = m_components.size();
    m_components.push_back(component);
    // A component added to a destroyed object gets no Awake, and so no OnDestroy either. It stays
    // listed until that object is released.
    if (component->m_gameObject->IsDestroyed()) {
        component->MarkDestroyed();
        return;
    }
    SyncComponent(component);
}

void World::SyncComponent(Component* c) {
    if (c->IsDestroyed()) return;
    GameObject* object = c->m_gameObject;
    // Awake depends on the object being active, not on the component being enabled. The flag is
    // set first so that a nested sync from inside Awake cannot run it twice.
    if (object->m_activeInHierarchy && !c->m_awoken) {
        c->m_awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        if (c->IsDestroyed()) return;
    }
    // Hooks may change the state again; each turn re-reads it so OnEnable and OnDisable stay
    // paired whatever they do.
    for (int turn = 0; turn < 8; ++turn) {
        const bool want = c->m_awoken && c->m_enabled && object->m_activeInHierarchy && !c->IsDestroyed();
        if (want == c->m_enabledNotified) return;
        // Recorded before the hook runs, so a nested sync compares against the new state. If
        // OnEnable clears m_enabled without a nested sync, the next turn sees want false against
        // true and calls OnDisable.
        c->m_enabledNotified = want;
        if (want) Guarded(c, "OnEnable", [c] { c->OnEnable(); });
        else Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void World::SyncTree(GameObject* root) {
    // Tasks stop the moment their object leaves the active hierarchy.
    if (Application* app = Application::Current()) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->m_activeInHierarchy && o->m_taskCount > 0) app->tasks().StopOwnedBy(o);
            for (auto& child : o->m_children) stack.push_back(child.get());
        }
    }
    // Weak handles let a hook destroy components further along the snapshot; those resolve to null
    // and are passed over. Components added by a hook are not in it, but OnComponentAdded syncs
    // them itself.
    std::vector<Ref<Component>> snapshot;
    CollectComponents(root, snapshot);
    for (const auto& ref : snapshot)
        if (Component* c = ref.Get()) SyncComponent(c);
}

// ---------------------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------------------

void World::MarkTree(GameObject* object) {
    // Marking twice does nothing, so this can run again over a tree that is partly marked.
    object->MarkDestroyed();
    for (auto& c : object->m_components) c->MarkDestroyed();
    for (auto& child : object->m_children) MarkTree(child.get());
}

void World::QueueDestroy(GameObject* object) {
    MarkTree(object);
    m_destroyQueue.push_back(object);
}

void World::QueueDestroy(Component* component) {
    component->MarkDestroyed();
    m_componentQueue.push_back(component);
}

void World::RunDestroyHooks(GameObject* object) {
    std::vector<Component*> list;
    CollectRaw(object, list);
    for (Component* c : list) {
        // The whole tree gets OnDisable before any OnDestroy in the list below. Both flags change
        // before their hooks, so when Release repeats this walk only components that joined since
        // then have hooks left to run.
        if (c->m_enabledNotified) {
            c->m_enabledNotified = false;
            Guarded(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    for (Component* c : list) {
        if (c->m_destroyHooksDone) continue;
        c->m_destroyHooksDone = true;
        if (c->m_awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
}

void World::Release(GameObject* object) {
    // Anything moved into the tree by a hook meanwhile goes the same way, hooks first.
    MarkTree(object);
    RunDestroyHooks(object);
    std::vector<Component*> list;
    CollectRaw(object, list);
    for (Component* c : list) {
        // The entry is cleared instead of erased, because erasing would shift later components
        // away from their stored indices and disturb a pass in progress.
        if (c->m_worldIndex < m_components.size() && m_components[c->m_worldIndex] == c) {
            m_components[c->m_worldIndex] = nullptr;
            ++m_holes;
        }
    }
    // Hooks may have queued objects or components inside this tree; their entries would dangle
    // once it is freed.
    if (!m_destroyQueue.empty() || !m_componentQueue.empty()) ForgetQueued(object);
    std::unique_ptr<GameObject> self = object->DetachFromOwner();
    self.reset();
}

void World::ForgetQueued(GameObject* tree) {
    std::erase_if(m_destroyQueue, [tree](GameObject* o) { return o->IsChildOf(tree); });
    std::erase_if(m_componentQueue, [tree](Component* c) { return c->m_gameObject->IsChildOf(tree); });
}

void World::ReleaseComponent(Component* c) {
    if (c->m_enabledNotified) {
        c->m_enabledNotified = false;
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (!c->m_destroyHooksDone) {
        c->m_destroyHooksDone = true;
        if (c->m_awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    if (c->m_worldIndex < m_components.size() && m_components[c->m_worldIndex] == c) {
        m_components[c->m_worldIndex] = nullptr;
        ++m_holes;
    }
    auto& owned = c->m_gameObject->m_components;
    // Looked up after the hooks, since they may add components to the same object and move the
    // array. The erase comes last because c must not be used after it.
    auto it = std::find_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; });
    if (it != owned.end()) owned.erase(it);
}

void World::FlushDestroyed() {
    // Hooks may destroy more objects; those go in the same flush. The bound stops a hook that
    // destroys forever from hanging the frame.
    for (int round = 0; round < 64 && (!m_destroyQueue.empty() || !m_componentQueue.empty()); ++round) {
        // The batch is moved out so that whatever hooks destroy lands in empty queues and waits
        // for the next round.
        auto objects = std::move(m_destroyQueue);
        auto components = std::move(m_componentQueue);
        m_destroyQueue.clear();
        m_componentQueue.clear();

        // Components first: their objects are all still alive here.
        for (Component* c : components)
            if (!c->m_gameObject->IsDestroyed()) ReleaseComponent(c);

        // Only the top of each destroyed tree is released; its subtree goes with it. All
        // pointers are still valid while the tops are picked.
        std::vector<GameObject*> tops;
        // If a parent and its child were both queued, in either order, the child's parent is
        // marked destroyed, so only the parent is picked.
        for (GameObject* o : objects)
            if (!o->m_parent || !o->m_parent->IsDestroyed()) tops.push_back(o);
        // The hooks of all picked trees run before the first release, so a hook in one tree can
        // still reach objects in another.
        for (GameObject* o : tops) RunDestroyHooks(o);
        for (GameObject* o : tops) Release(o);
    }
    if (!m_destroyQueue.empty() || !m_componentQueue.empty())
        Log::Error("Destroy: objects kept destroying others while being freed; the rest waits a frame");
    // Compaction waits until holes number more than 64 and exceed a quarter of the list: 65 holes
    // compact a list of 200 (260 > 200) but not one of 400.
    if (m_walkDepth == 0 && m_holes > 64 && m_holes * 4 > m_components.size()) Compact();
}

void World::DestroyImmediate(GameObject* object) {
    MarkTree(object);
    RunDestroyHooks(object);
    Release(object);
}

void World::Compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i];
        if (!c) continue;
        // Entries slide down in order, so creation order survives. The write position never passes
        // the read position, which makes working in place possible.
        c->m_worldIndex = out;
        m_components[out++] = c;
    }
    m_components.resize(out);
    m_holes = 0;
}

}  // namespace engine
