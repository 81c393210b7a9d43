// The texts of skill cards and icons: a design row's description with its numbers filled in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace SkillText {

// Fills the placeholders {0}, {1}, ... of a description (a format item may carry a format
// after a colon, which is ignored); "{{" and "}}" stand for single braces. A placeholder
// whose index has no argument is left as written.
std::string Format(std::string_view format, const std::vector<std::string>& args);
// The same with integer arguments.
std::string FormatInts(std::string_view format, const std::vector<int>& values);

}  // namespace SkillText
