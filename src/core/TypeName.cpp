// Class names from the compiler's type information.
#include "core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <string_view>

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // A failed demangle leaves a non-zero status, and the raw name is returned instead.
    std::string result = (status == 0 && name) ? name : type.name();
    // The demangler's buffer comes from malloc; the result has copied it by now.
    std::free(name);
    return result;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = TypeName(type);
    std::string_view view = full;
    // Template arguments go first, or the search for the last "::" could land inside them:
    // "A::Box<B::C>" gives "Box", not "C>".
    if (auto angle = view.find('<'); angle != std::string_view::npos) view = view.substr(0, angle);
    if (auto colon = view.rfind("::"); colon != std::string_view::npos) view = view.substr(colon + 2);
    return std::string(view);
}
