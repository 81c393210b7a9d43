// Copies of live objects: the tree, the transforms, and the declared fields of components.
#include <exception>
#include <stdexcept>

#include "engine/object/Component.h"
#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

namespace engine {

// Copies in two passes: CopyNode builds the whole tree and records which copy belongs to which
// original, then CopyFields fills the components using that record.
struct ComponentCloner {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // Runs over the whole tree before anything is created, so a refusal leaves no partial copy
    // behind. It also lets CopyNode call create without testing it.
    static bool Check(const GameObject& o) {
        for (const auto& c : o.m_components) {
            if (c->IsDestroyed()) continue;
            if (!c->m_type || !c->m_type->create) {
                Log::Error("Instantiate: " + c->DebugName() + " cannot be copied (no constructor without arguments)");
                return false;
            }
        }
        for (const auto& child : o.m_children)
            if (!child->IsDestroyed() && !Check(*child)) return false;
        return true;
    }

    // Fills map with objects and components, but pairs with components only. An object with two
    // components and one bare child adds four map entries and two pairs.
    void CopyNode(const GameObject& from, GameObject& to) {
        map[&from] = &to;
        to.m_transform->CopyFrom(*from.m_transform);
        to.m_activeSelf = from.m_activeSelf;
        for (const auto& c : from.m_components) {
            if (c->IsDestroyed()) continue;
            auto copy = c->m_type->create();
            Component* raw = copy.get();
            // Set before Attach, so the World already sees the right enabled state when the
            // component is announced.
            raw->m_enabled = c->m_enabled;
            to.Attach(std::move(copy), c->m_type);
            map[c.get()] = raw;
            pairs.emplace_back(c.get(), raw);
        }
        for (const auto& child : from.m_children) {
            if (child->IsDestroyed()) continue;
            // Children need no building flag of their own: the root's keeps them inactive through
            // their parent's cached flag.
            GameObject* copy = GameObject::CreateIn(child->m_name, &to, child->m_transform->isRect(), false);
            CopyNode(*child, *copy);
        }
    }

    static GameObject* Instantiate(const GameObject& original, GameObject* parent);

    // Must wait until the tree is complete, since a ref may point to an object that is copied
    // later. OnCloned comes last for each component, and an exception from it is logged without
    // stopping the others.
    void CopyFields() {
        for (auto [from, to] : pairs) {
            const ComponentType& type = *from->m_type;
            for (const auto& f : type.fields) f.copy(*to, *from);
            for (const auto& r : type.refs) r.copy(*to, *from, map);
            try {
                to->OnCloned(*from);
            } catch (const std::exception& e) {
                Log::Exception(e, to->DebugName() + ".OnCloned");
            }
        }
    }
};

GameObject* Instantiate(const GameObject& original, GameObject* parent) { return ComponentCloner::Instantiate(original, parent); }

GameObject* ComponentCloner::Instantiate(const GameObject& original, GameObject* parent) {
    Application* app = Application::Current();
    if (!app) throw std::logic_error("Instantiate: no running Application");
    if (original.IsDestroyed()) {
        Log::Error("Instantiate: \"" + original.Path() + "\" is destroyed");
        return nullptr;
    }
    if (!ComponentCloner::Check(original)) return nullptr;
    ComponentCloner cloner;
    GameObject* root = GameObject::CreateIn(original.m_name + "(Clone)", parent, original.m_transform->isRect(), true);
    cloner.CopyNode(original, *root);
    cloner.CopyFields();
    // The flag has to be cleared first, or the refresh would leave the copy inactive. SyncTree
    // follows once fields and active flags are final.
    root->m_building = false;
    root->RefreshActiveInHierarchy();
    app->world().SyncTree(root);
    return root;
}

}  // namespace engine
