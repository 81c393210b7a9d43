// BaseActor: components, per-actor events and pooled views.
#include "battle/BaseActor.h"

#include <algorithm>

#include "battle/ActorManager.h"
#include "battle/BattleScreen.h"
#include "core/Pool.h"
#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "ui/ResourceManager.h"

namespace {
// Both monster templates are placed under one layer, so LayerFor asks this instead of comparing a
// single path.
bool IsMonsterTemplate(const std::string& path) {
    return path == BaseActor::kMonsterTemplate || path == BaseActor::kInfiniteMonsterTemplate;
}
}  // namespace

BaseActor::BaseActor(int id) : uid(id) {
    // Min and Max are bounds that name no list themselves. Making each list up front means a
    // failed lookup later is either a type outside the bounds or a destroyed actor.
    for (int type = static_cast<int>(ComponentEventType::Min) + 1; type < static_cast<int>(ComponentEventType::Max); ++type)
        events.emplace(static_cast<ComponentEventType>(type), std::make_unique<EventList>());
}

BaseActor::~BaseActor() = default;

// Built at first use and shared by all actors. A std::map does not move its entries, so a Pool
// reference taken in LoadView survives the adding of other paths.
std::map<std::string, Pool>& BaseActor::pools() {
    static std::map<std::string, Pool> all;
    return all;
}

std::map<std::string, std::shared_ptr<const engine::Template>>& BaseActor::templates() {
    static std::map<std::string, std::shared_ptr<const engine::Template>> all;
    return all;
}

void BaseActor::ClearPools() {
    // The map entries stay, so references to the pools remain valid. The loaded templates are left
    // alone and the next LoadView does not load them again.
    for (auto& [path, pool] : pools()) pool.Clear();
}

// ------------------------------------------------------------------ components

void BaseActor::Attach(const std::shared_ptr<BaseComponent>& component) {
    // Needed although AddComponent checks too: a component queued during a pass can be added
    // directly before the next one, and its queue entry must then do nothing.
    if (std::find(components.begin(), components.end(), component) != components.end()) return;
    components.push_back(component);
    // The owner is set first so that OnAdd can already reach the actor.
    component->owner = this;
    component->OnAdd();
}

void BaseActor::AddComponent(std::shared_ptr<BaseComponent> component) {
    if (!component) return;
    if (std::find(components.begin(), components.end(), component) != components.end()) return;
    // Appending here would let the running loop reach the newcomer in the same pass.
    if (iterating) {
        for (const auto& [add, queued] : pending)
            if (queued == component) return;
        pending.emplace_back(true, std::move(component));
        return;
    }
    Attach(component);
}

void BaseActor::Update() {
    // Moved into a local so that nothing an OnAdd does to `pending` disturbs this loop.
    auto queued = std::move(pending);
    pending.clear();
    for (auto& [add, component] : queued)
        if (add) Attach(component);

    // A component is never freed during the pass (Destroy keeps the detached ones with the
    // actor, which the actor manager frees only at the start of a pass), so the list is read by index without taking references.
    iterating = true;
    // The size is read again at each step: a component that destroys the actor empties the list,
    // and the loop then ends.
    for (std::size_t i = 0; i < components.size(); ++i) components[i].get()->Update();
    iterating = false;
}

void BaseActor::LateUpdate() {
    // `iterating` stays false here, so a component added by a late update is attached at once and
    // this same loop still reaches it.
    for (std::size_t i = 0; i < components.size(); ++i) components[i].get()->LateUpdate();
}

// ------------------------------------------------------------------ events

bool BaseActor::AddEventListener(ComponentEventType type, const EventListener& handler) {
    auto it = events.find(type);
    return it != events.end() && it->second->AddListener(handler);
}

void BaseActor::RemoveEventListener(ComponentEventType type, const EventListener& handler) {
    if (auto it = events.find(type); it != events.end()) it->second->RemoveListener(handler);
}

// Destroy empties the table, so a raise on a destroyed actor finds no list and does nothing.
void BaseActor::RaiseEvent(ComponentEventType type, const ComponentEventParam& payload) {
    if (auto it = events.find(type); it != events.end()) it->second->Dispatch(payload);
}

// ------------------------------------------------------------------ view

engine::GameObject* BaseActor::LayerFor(const std::string& path) {
    // The bullet layer is the default for a path that is neither a monster's nor the tower's.
    engine::Ref<engine::GameObject>* cache = &bulletLayer;
    if (IsMonsterTemplate(path)) cache = &monsterLayer;
    else if (path == kTowerTemplate) cache = &towerLayer;
    // Without an open battle screen the result is null and nothing is cached, so the next call
    // looks again.
    if (!cache->Get()) {
        if (BattleScreen* screen = BattleScreen::GetOpen()) {
            if (cache == &monsterLayer) *cache = engine::Ref<engine::GameObject>(screen->MonsterLayer());
            else if (cache == &towerLayer) *cache = engine::Ref<engine::GameObject>(screen->TowerLayer());
            else *cache = engine::Ref<engine::GameObject>(screen->BulletLayer());
        }
    }
    return cache->Get();
}

void BaseActor::LoadView(const std::string& path) {
    engine::GameObject* parent = LayerFor(path);
    auto& known = templates();
    auto found = known.find(path);
    // An empty result is stored too, so a path that failed to load is not tried again.
    if (found == known.end())
        found = known.emplace(path, ResourceManager::Instance().Load<engine::Template>(path)).first;
    Pool& pool = pools()[path];

    // A reused view keeps the parent it was made under; `parent` matters just for a new one.
    engine::GameObject* object = pool.GetInactive();
    if (!object && found->second) {
        object = engine::Instantiate(*found->second, parent);
        if (object) pool.Add(object);
    }
    // Set even when null, so that a failed load does not leave the previous view in place.
    m_view = object;
    if (!object) return;
    object->SetActive(true);
    // An actor loading its view from its own constructor is not kept yet; the factory
    // registers that view.
    if (m_generation != 0) ActorManager::Instance().RegisterView(object, this);
}

// ------------------------------------------------------------------ destruction

void BaseActor::Destroy() {
    // Set before the hooks run: an ActorHandle made from this actor during OnRemove then comes out
    // empty.
    destroyed = true;
    auto detached = std::move(components);
    components.clear();
    for (const auto& component : detached) {
        component->OnRemove();
        component->owner = nullptr;
    }
    // The lists stay allocated until the actor goes: a raise may be walking one of them.
    for (auto& [type, list] : events) list->Clear();
    for (auto& [type, list] : events) m_droppedEvents.push_back(std::move(list));
    events.clear();
    pending.clear();
    // Freed with the actor: a detached component may be the one whose call led here.
    m_detached.insert(m_detached.end(), detached.begin(), detached.end());
    if (engine::GameObject* object = m_view.Get()) object->SetActive(false);
    ActorManager& manager = ActorManager::Instance();
    manager.RemoveActor(this);
    manager.End(*this);
}
