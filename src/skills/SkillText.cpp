/*
 * Fills numbered placeholders in one left-to-right pass and copies everything else through; the
 * integer variant turns its numbers into text and relies on the same pass.
 */
#include "skills/SkillText.h"

#include <charconv>

namespace SkillText {

std::string Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Tested before the placeholder case, so "{{0}}" gives the text "{0}" and never looks up
        // argument 0.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                std::string_view item = format.substr(i + 1, close - i - 1);
                item = item.substr(0, item.find(':'));
                std::size_t index = 0;
                auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
                // The whole item must be a number: "{}" and "{1x}" fail here, and their brace is
                // copied like any other character.
                if (ec == std::errc{} && end == item.data() + item.size() && !item.empty() && index < args.size()) {
                    out += args[index];
                    // Jumps past the closing brace; braces inside the inserted argument are not
                    // scanned again.
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

std::string FormatInts(std::string_view format, const std::vector<int>& values) {
    std::vector<std::string> args;
    args.reserve(values.size());
    for (int v : values) args.push_back(std::to_string(v));
    return Format(format, args);
}

}  // namespace SkillText
