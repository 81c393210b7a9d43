// ComponentDescriptor: how a component type declares the fields a template sets and
// Instantiate copies, and the refs a template binds.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonMath.h"
#include "engine/object/Component.h"
#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {

template <class>
inline constexpr bool kIsRef = false;
template <class U>
inline constexpr bool kIsRef<Ref<U>> = true;

class ComponentDescriptor {
public:
    explicit ComponentDescriptor(ComponentType& type) : m_type(type) {}

    // A value member read from the template's JSON with nlohmann's from_json (so any type
    // with one works: numbers, strings, bool, Vec2, Color, vectors of those...).
    template <class C, class M>
        requires std::derived_from<C, Component>
    ComponentDescriptor& Field(std::string name, M C::*member) {
        static_assert(!kIsRef<M>, "declare Ref members with Ref(), not Field()");
        m_type.fields.push_back(FieldInfo{
            std::move(name),
            [member](Component& c, const nlohmann::json& j) { j.get_to(static_cast<C&>(c).*member); },
            [member](Component& to, const Component& from) {
                static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
            }});
        return *this;
    }

    // A field set by a reader of one's own (sprites looked up by path, enums by name...).
    ComponentDescriptor& Custom(std::string name, FieldInfo::Reader read, FieldInfo::Copier copy) {
        m_type.fields.push_back(FieldInfo{std::move(name), std::move(read), std::move(copy)});
        return *this;
    }

    // Ref<GameObject> or Ref<SomeComponent> member bound by "refs": {"name": "path"}.
    template <class C, class U>
        requires std::derived_from<C, Component>
    ComponentDescriptor& Ref(std::string name, engine::Ref<U> C::*member) {
        m_type.refs.push_back(RefInfo{
            std::move(name), false,
            [member](Component& c, const std::vector<GameObject*>& targets) {
                U* target = Resolve<U>(targets.empty() ? nullptr : targets.front());
                static_cast<C&>(c).*member = engine::Ref<U>(target);
                return target != nullptr;
            },
            [member](Component& to, const Component& from, const CloneMap& map) {
                static_cast<C&>(to).*member = Redirect(static_cast<const C&>(from).*member, map);
            }});
        return *this;
    }

    // std::vector<Ref<U>> member bound by "refs": {"name": ["path", "path", ...]}.
    template <class C, class U>
        requires std::derived_from<C, Component>
    ComponentDescriptor& RefList(std::string name, std::vector<engine::Ref<U>> C::*member) {
        m_type.refs.push_back(RefInfo{
            std::move(name), true,
            [member](Component& c, const std::vector<GameObject*>& targets) {
                auto& list = static_cast<C&>(c).*member;
                list.clear();
                for (GameObject* t : targets) {
                    U* target = Resolve<U>(t);
                    if (!target) return false;
                    list.emplace_back(target);
                }
                return true;
            },
            [member](Component& to, const Component& from, const CloneMap& map) {
                auto& list = static_cast<C&>(to).*member;
                list.clear();
                for (const auto& r : static_cast<const C&>(from).*member) list.push_back(Redirect(r, map));
            }});
        return *this;
    }

private:
    template <class U>
    static U* Resolve(GameObject* target) {
        if (!target) return nullptr;
        if constexpr (std::is_same_v<U, GameObject>) return target;
        else return target->GetComponent<U>();
    }
    template <class U>
    static engine::Ref<U> Redirect(const engine::Ref<U>& ref, const CloneMap& map) {
        U* target = ref.Get();
        if (!target) return ref;
        auto it = map.find(static_cast<const Object*>(target));
        return it == map.end() ? ref : engine::Ref<U>(static_cast<U*>(it->second));
    }

    ComponentType& m_type;
};

}  // namespace engine
