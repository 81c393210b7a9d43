/*
 * Holds the process-wide table of component types, reachable by C++ type and by registered name.
 * Define makes a type's record the first time it is asked for and lets the describe callback fill
 * in its fields and refs. RegisterName then adds names to that record, and Find looks records up
 * by those names.
 */
#include "engine/object/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

#include "engine/object/ComponentDescriptor.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

struct Registry {
    // Owns the records. Each sits behind its own pointer, so the raw pointers kept in byName stay
    // valid as the map grows.
    std::map<std::type_index, std::unique_ptr<ComponentType>> byType;
    std::map<std::string, const ComponentType*, std::less<>> byName;
};

Registry& TheRegistry() {
    static Registry registry;  // made on first use: registrations run before main
    return registry;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. On failure the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const RefInfo* ComponentType::FindRef(std::string_view name) const {
    for (const auto& r : refs)
        if (r.name == name) return &r;
    return nullptr;
}

const ComponentType& ComponentRegistry::Define(std::type_index type, const char* mangledName,
                                               std::unique_ptr<Component> (*create)(), Describe describe) {
    auto& registry = TheRegistry();
    // A new type gets a null slot here. References into a std::map survive later insertions, so
    // slot stays valid even if describe defines further types.
    auto& slot = registry.byType[type];
    if (!slot) {
        slot = std::make_unique<ComponentType>(ComponentType{type, Demangle(mangledName), {}, create, {}, {}});
        if (describe) {
            ComponentDescriptor descriptor(*slot);
            describe(descriptor);
        }
    }
    return *slot;
}

bool ComponentRegistry::RegisterName(std::string name, const ComponentType& type) {
    auto& registry = TheRegistry();
    auto it = registry.byName.find(name);
    if (it != registry.byName.end()) {
        if (it->second == &type) return true;
        Log::Error("RegisterComponent: name \"" + name + "\" already belongs to " + it->second->cppName +
                   "; not given to " + type.cppName);
        return false;
    }
    auto& mutableType = const_cast<ComponentType&>(type);
    // This copies the name, so it must come before the line below moves it away.
    mutableType.names.push_back(name);
    registry.byName.emplace(std::move(name), &type);
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& registry = TheRegistry();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

}  // namespace engine
