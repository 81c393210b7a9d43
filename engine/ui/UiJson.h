// Reading the UI's enumerations from templates: by name ("Sliced") or by number (1).
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The index of the value among `names`; throws (the template then fails with the field's
// name) on an unknown name or an index out of range.
inline int ReadEnumIndex(const nlohmann::json& j, std::initializer_list<const char*> names) {
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        if (v < 0 || v >= static_cast<int>(names.size())) throw std::runtime_error("value " + std::to_string(v) + " out of range");
        return v;
    }
    const std::string s = j.get<std::string>();
    int i = 0;
    for (const char* n : names) {
        if (s == n) return i;
        ++i;
    }
    throw std::runtime_error("unknown name \"" + s + "\"");
}

template <class E>
E ReadEnum(const nlohmann::json& j, std::initializer_list<const char*> names) {
    return static_cast<E>(ReadEnumIndex(j, names));
}

}  // namespace engine
