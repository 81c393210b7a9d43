/*
 * Keeps the tree of game objects: creating, moving, finding, switching and destroying them. An
 * attached object is owned by one list, its parent's children or its scene's roots, and changing
 * owner means DetachFromOwner followed by AttachTo, which keep the parent and scene pointers in
 * step. Each object caches whether it is active in the hierarchy; SetActive and SetParent refresh
 * that for the whole branch and call SyncTree only when the object's own result changed. Destroy
 * merely queues, so the lists can hold objects that are already destroyed.
 */
#include "engine/object/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/object/Component.h"
#include "engine/object/RectTransform.h"
#include "engine/object/World.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/PictureChanges.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

Application& App(const char* what) {
    Application* app = Application::Current();
    if (!app) throw std::logic_error(std::string(what) + ": no running Application");
    return *app;
}

}  // namespace

GameObject::GameObject(std::string name, bool rect) : m_name(std::move(name)) {
    if (rect) m_transform = std::make_unique<RectTransform>(this);
    else m_transform = std::make_unique<Transform>(this);
}

GameObject::~GameObject() {
    // Children first, then components: a component's destructor may still look at its object.
    m_children.clear();
    // m_transform is declared before both lists and so is destroyed after them: components can
    // still reach it while they are torn down.
    m_components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) { return CreateIn(std::move(name), parent, false, false); }

GameObject* GameObject::CreateUI(std::string name, GameObject* parent) { return CreateIn(std::move(name), parent, true, false); }

// The active flag can be worked out only once the parent is known, so the refresh follows
// AttachTo. With building set the object stays inactive, and so does all below it, until
// m_building is cleared and the flag refreshed.
GameObject* GameObject::CreateIn(std::string name, GameObject* parent, bool rect, bool building) {
    Application& app = App("GameObject::Create");
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), rect));
    GameObject* raw = object.get();
    raw->m_building = building;
    AttachTo(parent, parent ? nullptr : &app.scenes().activeScene(), std::move(object));
    raw->RefreshActiveInHierarchy();
    // An object made under one already destroyed goes with it.
    if (parent && parent->IsDestroyed()) Destroy(raw);
    return raw;
}

// Hands ownership to the parent or, for a root, to the scene, which must then not be null. The
// cached active flag is left alone, so a caller that changes the parent has to refresh it.
void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self) {
    GameObject* raw = self.get();
    raw->m_parent = parent;
    raw->m_scene = parent ? nullptr : scene;
    raw->m_transform->ParentChanged();
    PictureChanges::Note();
    PictureChanges::NoteTouchCatchersMayGrow();
    if (parent) parent->m_children.push_back(std::move(self));
    else scene->m_roots.push_back(std::move(self));
}

// Needs an attached object: between DetachFromOwner and AttachTo both pointers are null.
std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() {
    if (m_parent) return m_parent->m_children;
    return m_scene->m_roots;
}

// The caller becomes the owner, and dropping the result frees the object with its subtree. The
// object must be in its owner's list, as the search result is dereferenced directly.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // Take the pointer out before erasing; erasing a slot that still owned the object would delete
    // it.
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    m_parent = nullptr;
    m_scene = nullptr;
    return self;
}

// Works from the top down, because each object reads its parent's cached flag. The parent's flag
// must therefore be right before the call. One inactive object switches off all below it, whatever
// their own m_activeSelf says.
void GameObject::RefreshActiveInHierarchy() {
    const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
    m_activeInHierarchy = m_activeSelf && !m_building && parentActive;
    for (auto& child : m_children) child->RefreshActiveInHierarchy();
}

bool GameObject::MayPlaceTouches() const {
    const std::uint64_t epoch = PictureChanges::CatchersEpoch();
    if (m_transform->m_catcherFreeAt == epoch) return false;
    // Destroyed ones and those switched off count too: cheaper than knowing when they come back.
    for (const auto& c : m_components)
        if (c->placesTouches()) return true;
    for (const auto& child : m_children)
        if (child->MayPlaceTouches()) return true;
    // Only a "no" is cached, and it holds while the epoch stays the same. A "yes" is searched for
    // again on each call, but that search ends at the first hit.
    m_transform->m_catcherFreeAt = epoch;
    return false;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // Switching what holds nothing that catches or places touches moves no touch.
    PictureChanges::NoteLooks();
    if (MayPlaceTouches()) PictureChanges::NoteTouches();
    const bool before = m_activeInHierarchy;
    RefreshActiveInHierarchy();
    // Switching on an object under an inactive parent changes m_activeSelf but leaves
    // m_activeInHierarchy false, so there is nothing to sync.
    if (before != m_activeInHierarchy) App("SetActive").world().SyncTree(this);
}

std::string GameObject::Path() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = this; o; o = o->m_parent) chain.push_back(o);
    std::string path;
    // Names were collected from the leaf up, so they are joined in reverse: Icon, Panel, Main
    // becomes "Main/Panel/Icon".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->m_name;
    }
    return path;
}

// m_scene is set on roots only, hence the climb.
Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o->m_scene;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

RectTransform* GameObject::rectTransform() const { return m_transform->AsRect(); }

RectTransform& GameObject::EnsureRectTransform() {
    if (auto* r = m_transform->AsRect()) return *r;
    auto rect = std::make_unique<RectTransform>(this);
    // Values are read now because the assignment to m_transform frees the old transform.
    // References to it obtained earlier dangle from then on.
    const Vec2 local = m_transform->localPosition();
    rect->SetLocalRotation(m_transform->localRotation());
    rect->SetLocalScale(m_transform->localScale());
    m_transform = std::move(rect);
    m_transform->ParentChanged();  // those below now sit in a rect
    m_transform->SetLocalPosition(local);
    return *m_transform->AsRect();
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (IsDestroyed()) return;
    // A null m_parent alone does not prove the object is a root in place; m_scene must be set as
    // well.
    if (parent == m_parent && (parent || m_scene)) return;
    // IsChildOf counts the object itself too, so this refuses both itself and its descendants.
    // Either would make an ownership cycle.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: \"" + Path() + "\" cannot go under its own descendant \"" + parent->Path() + "\"");
        return;
    }
    // World values and the scene must be read while the old ancestors are still linked, since
    // detaching clears m_parent and m_scene.
    const Vec2 worldPos = m_transform->position();
    const float worldRot = m_transform->rotation();
    const Vec2 worldScale = m_transform->lossyScale();
    Scene* sceneNow = scene();
    const bool before = m_activeInHierarchy;

    auto self = DetachFromOwner();
    AttachTo(parent, parent ? nullptr : sceneNow, std::move(self));

    if (worldPositionStays) {
        m_transform->SetRotation(worldRot);
        const Vec2 parentScale = parent ? parent->m_transform->lossyScale() : Vec2{1, 1};
        // Divides the old world scale by the new parent's: 3 under a parent of 2 gives a local
        // 1.5. On an axis where the parent's scale is 0, the world value is used as it is to avoid
        // dividing by zero.
        m_transform->SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                    parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y});
        m_transform->SetPosition(worldPos);
    }
    RefreshActiveInHierarchy();
    // As in CreateIn, an object placed under a destroyed parent is destroyed too.
    if (parent && parent->IsDestroyed()) {
        Destroy(this);
        return;
    }
    if (before != m_activeInHierarchy) App("SetParent").world().SyncTree(this);
}

int GameObject::GetSiblingIndex() const {
    auto& list = const_cast<GameObject*>(this)->OwnerList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = OwnerList();
    const int from = GetSiblingIndex();
    const int last = static_cast<int>(list.size()) - 1;
    // The target is the final position, counted after removal, and is clamped into the list. In A,
    // B, C, D, moving B to 3 leaves A, C, D and inserts at 3, giving A, C, D, B; an index of 10
    // does the same.
    const int to = std::clamp(index, 0, last);
    if (from < 0 || from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    PictureChanges::Note();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(OwnerList().size()) - 1); }

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Descends one segment at a time and returns this object for an empty path. The first live child
// with a matching name is taken without going back: if two children are called "a" and only the
// second holds "b", "a/b" gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    std::size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        const GameObject* next = nullptr;
        for (const auto& child : current->m_children) {
            if (!child->IsDestroyed() && child->m_name == segment) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindRequired(std::string_view path) const {
    GameObject* found = Find(path);
    if (!found) Log::Error("Find: \"" + std::string(path) + "\" not found (relative to \"" + Path() + "\")");
    return found;
}

GameObject* GameObject::FindGlobal(std::string_view path) {
    Application* app = Application::Current();
    if (!app || path.empty()) return nullptr;
    // One leading slash is optional: "/Main/Panel/Icon" and "Main/Panel/Icon" both split into root
    // "Main" and rest "Panel/Icon".
    if (path.front() == '/') path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* scene : app->scenes().loadedScenes()) {
        for (const auto& root : scene->m_roots) {
            if (root->IsDestroyed() || root->m_name != rootName) continue;
            // When the rest is not found under this root, the loop goes on to further roots of the
            // same name, in this scene and the next ones.
            if (GameObject* found = rest.empty() ? root.get() : root->Find(rest)) return found;
        }
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType* type) {
    Component* raw = component.get();
    // The owner and type are set before the World hears of the component, because its hooks may
    // run inside OnComponentAdded.
    raw->m_gameObject = this;
    raw->m_type = type;
    m_components.push_back(std::move(component));
    PictureChanges::Note();
    PictureChanges::NoteTouchCatchersMayGrow();
    App("AddComponent").world().OnComponentAdded(raw);
}

Component* GameObject::AddComponentOfType(const ComponentType& type) {
    if (!type.create) {
        Log::Error("AddComponent: type " + type.DisplayName() + " cannot be made without arguments");
        return nullptr;
    }
    auto component = type.create();
    Component* raw = component.get();
    Attach(std::move(component), &type);
    return raw;
}

bool GameObject::IsGone(const Component* c) { return c->IsDestroyed(); }

void Destroy(GameObject* object) {
    // Something already destroyed is skipped, so repeated calls do not queue it again.
    if (!object || object->IsDestroyed()) return;
    App("Destroy").world().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    App("Destroy").world().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (object->parent()) {
        Log::Warning("DontDestroyOnLoad: \"" + object->Path() + "\" is not a root object; only roots are kept");
        return;
    }
    Scene& persistent = App("DontDestroyOnLoad").scenes().persistentScene();
    if (object->scene() == &persistent) return;
    // A root's active flag does not depend on its scene, so this change of owner needs neither a
    // refresh nor a SyncTree.
    auto self = object->DetachFromOwner();
    GameObject::AttachTo(nullptr, &persistent, std::move(self));
}

}  // namespace engine
