/*
 * Fills numbered placeholders in one left-to-right pass over the pattern. Inserted values go
 * straight to the output and are not scanned again, so a value holding "{1}" cannot pull in
 * another value.
 */
#include "services/ServerPath.h"

#include <charconv>

#include "engine/crypto/Utf8.h"
#include "engine/runtime/Log.h"

std::string ServerPath::Format(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size() + 16 * values.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            std::size_t index = 0;
            if (close != std::string_view::npos && close > i + 1) {
                const char* first = pattern.data() + i + 1;
                const char* last = pattern.data() + close;
                auto [end, ec] = std::from_chars(first, last, index);
                // The digits must fill the whole space between the braces: "{0}" is a placeholder,
                // while "{}", "{a}" and "{1x}" are copied as literal text.
                if (ec == std::errc() && end == last) {
                    if (index < values.size()) {
                        out += engine::Utf8::PercentEncode(values[index]);
                    } else {
                        // The pattern is logged only up to its "?", which is enough to find the
                        // caller.
                        engine::Log::Error("ServerPath: no value for {" + std::to_string(index) + "} in " +
                                           std::string(pattern.substr(0, pattern.find('?'))));
                        out.append(pattern.substr(i, close + 1 - i));
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}
