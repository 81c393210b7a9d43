// Component types by name: what templates and Instantiate need to create, fill and copy a
// component (its declared fields and refs).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class GameObject;
class Object;
class ComponentDescriptor;

// Copies map objects of the original tree to their copies.
using CloneMap = std::unordered_map<const Object*, Object*>;

// A value field set from a template's JSON and copied by Instantiate.
struct FieldInfo {
    using Reader = std::function<void(Component&, const nlohmann::json&)>;  // may throw
    using Copier = std::function<void(Component& to, const Component& from)>;
    std::string name;
    Reader read;
    Copier copy;
};

// A Ref (or list of Refs) field bound by a template's "refs" to objects by path, relative to
// the object carrying the component ("" is that object itself).
struct RefInfo {
    std::string name;
    bool isList = false;
    // Binds the targets; false when a target lacks the wanted component.
    std::function<bool(Component&, const std::vector<GameObject*>& targets)> bind;
    // Copies from the original, redirecting refs into the copied tree to the copies.
    std::function<void(Component& to, const Component& from, const CloneMap&)> copy;
};

struct ComponentType {
    std::type_index type;
    std::string cppName;
    std::vector<std::string> names;  // registered names; empty for C++-only types
    std::unique_ptr<Component> (*create)() = nullptr;  // nullptr unless default-constructible
    std::vector<FieldInfo> fields;
    std::vector<RefInfo> refs;

    // The first registered name, else the C++ name.
    const std::string& DisplayName() const { return names.empty() ? cppName : names.front(); }
    const FieldInfo* FindField(std::string_view name) const;
    const RefInfo* FindRef(std::string_view name) const;
};

class ComponentRegistry {
public:
    using Describe = void (*)(ComponentDescriptor&);

    // The type record of a C++ type, made on first use (fields from T::Describe).
    static const ComponentType& Define(std::type_index type, const char* mangledName,
                                       std::unique_ptr<Component> (*create)(), Describe describe);
    // Gives a type a name for templates. A second name for the same type is an alias; a name
    // taken by another type is refused (logged) and false returned.
    static bool RegisterName(std::string name, const ComponentType& type);
    // nullptr when no type has that name.
    static const ComponentType* Find(std::string_view name);
};

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType& type = [] {
        std::unique_ptr<Component> (*create)() = nullptr;
        if constexpr (std::is_default_constructible_v<T>)
            create = [] () -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        ComponentRegistry::Describe describe = nullptr;
        if constexpr (requires(ComponentDescriptor& d) { T::Describe(d); })
            describe = [](ComponentDescriptor& d) { T::Describe(d); };
        return std::cref(ComponentRegistry::Define(typeid(T), typeid(T).name(), create, describe));
    }();
    return type;
}

// Registers T under `name` for templates. T declares its fields and refs, when it has any,
// in a static member:
//
//   static void Describe(engine::ComponentDescriptor& d) {   // include ComponentDescriptor.h
//       d.Field("speed", &MainPanel::speed).Ref("gridBg", &MainPanel::gridBg);
//   }
template <class T>
bool RegisterComponent(std::string name) {
    return ComponentRegistry::RegisterName(std::move(name), ComponentTypeOf<T>());
}

}  // namespace engine
