// The base of the battle's actors (towers, monsters, bullets): an id, an ordered list of
// components, a small per-actor event table and one pooled view made from a template.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "battle/ActorManager.h"
#include "battle/BaseComponent.h"
#include "battle/ComponentEvents.h"
#include "core/IManager.h"
#include "core/TinyEvent.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Template;
}  // namespace engine
class Pool;

// Actors are made by ActorFactory into the actor manager, their one owner; the battle
// manager's lists, the board and a shot's target keep an ActorHandle, and everybody else a raw
// pointer for the length of a call.
//
// Lifecycle: constructed (uid, empty tables) → view loaded → components attached → added to
// the actor manager and to the battle manager's list of its kind → updated once per frame →
// Destroy (components detached, tables emptied, view deactivated and so returned to its pool,
// removed from both managers; freed by the actor manager at its next pass). A destroyed actor
// is never reused; only its view is.
class BaseActor : public IUpdate, public IDestroy, public ILateUpdate {
public:
    // Template paths of the views (design data of the battle).
    static constexpr const char* kBulletTemplatePrefix = "prefab/battle/Bullet";  // + the bullet kind
    static constexpr const char* kTowerTemplate = "prefab/battle/Tower";
    static constexpr const char* kInfiniteMonsterTemplate = "prefab/battle/InfiniteMonster";
    static constexpr const char* kMonsterTemplate = "prefab/battle/Monster";

    using EventListener = Core::Events::EventHandler<void(ComponentEventParam)>;
    using EventList = Core::Events::TinyEvent<void(ComponentEventParam)>;

    explicit BaseActor(int uid);
    ~BaseActor() override;
    BaseActor(const BaseActor&) = delete;
    BaseActor& operator=(const BaseActor&) = delete;

    // The update pass: attaches the components queued during the last pass, then updates
    // every component in attach order (a component attached meanwhile waits for the next pass).
    void Update() override;
    // Detaches every component (OnRemove, then the owner cleared), empties the tables,
    // deactivates the view and leaves the actor manager. The kinds first leave their battle
    // list. Safe to call twice and from inside the actor's own pass.
    void Destroy() override;
    void LateUpdate() override;

    // The first component whose exact class is T (a subclass of T does not count), or none.
    template <class T>
    T* GetActorComponent() const {
        for (const auto& component : components)
            if (component && typeid(*component) == typeid(T)) return static_cast<T*>(component.get());
        return nullptr;
    }
    // Attaches a component once: outside the actor's pass its OnAdd runs at once, during the
    // pass it is queued for the start of the next pass. A component already attached or
    // already queued changes nothing.
    void AddComponent(std::shared_ptr<BaseComponent> component);
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponent(std::shared_ptr<BaseComponent>(std::move(component)));
        return raw;
    }

    // Listener lists exist for the kinds 1 to 5; other kinds are ignored.
    bool AddEventListener(ComponentEventType type, const EventListener& handler);
    void RemoveEventListener(ComponentEventType type, const EventListener& handler);
    void RaiseEvent(ComponentEventType type, const ComponentEventParam& payload);

    // Takes a free view of the template from its pool, or makes one under the battle screen's
    // layer for the template, and registers it with the actor manager. A path that loads no
    // template leaves the actor without a view.
    void LoadView(const std::string& path);
    engine::GameObject* view() const { return m_view.Get(); }
    bool IsDestroyed() const { return destroyed; }
    bool IsIterating() const { return iterating; }
    std::size_t ComponentCount() const { return components.size(); }

    // Forgets the objects of every pool; the views stay in the scene as they are.
    static void ClearPools();
    // Pools and loaded templates by path.
    static std::map<std::string, Pool>& pools();
    static std::map<std::string, std::shared_ptr<const engine::Template>>& templates();

    const int uid;

protected:
    bool destroyed = false;
    bool iterating = false;
    std::vector<std::shared_ptr<BaseComponent>> components;
    std::vector<std::pair<bool, std::shared_ptr<BaseComponent>>> pending;
    std::map<ComponentEventType, std::unique_ptr<EventList>> events;

private:
    void Attach(const std::shared_ptr<BaseComponent>& component);
    engine::GameObject* LayerFor(const std::string& path);

    friend class ActorManager;
    template <class>
    friend class ActorHandle;

    // Where the actor manager keeps it (generation 0: not kept).
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
    engine::Ref<engine::GameObject> m_view;
    engine::Ref<engine::GameObject> bulletLayer;
    engine::Ref<engine::GameObject> monsterLayer;
    engine::Ref<engine::GameObject> towerLayer;
    // Detached components and dropped listener lists live on until the actor goes: the call
    // that destroyed the actor may be running inside one of them.
    std::vector<std::shared_ptr<BaseComponent>> m_detached;
    std::vector<std::unique_ptr<EventList>> m_droppedEvents;
};

template <class T>
ActorHandle<T>::ActorHandle(T* actor) {
    const BaseActor* base = actor;
    if (!base || base->IsDestroyed()) return;
    m_slot = base->m_slot;
    m_generation = base->m_generation;
}

template <class T>
bool ActorHandle<T>::Is(const BaseActor* actor) const {
    return actor && m_generation != 0 && actor->m_slot == m_slot && actor->m_generation == m_generation;
}
