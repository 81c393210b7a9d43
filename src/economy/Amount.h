// Amount texts of the design tables and stored records: decimal 64-bit integers.
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

namespace Amount {

// The whole text as a decimal 64-bit integer; false (value untouched) for anything else.
inline bool TryParse(std::string_view text, std::int64_t& value) {
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return false;
    value = parsed;
    return true;
}

}  // namespace Amount
