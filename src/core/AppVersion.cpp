/*
 * Turns a dotted version text into one comparable number, reading at most three parts and ignoring
 * the rest.
 */
#include "core/AppVersion.h"

#include <charconv>

int AppVersion::Number(std::string_view version) {
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3 && !version.empty(); ++i) {
        const std::size_t dot = version.find('.');
        const std::string_view part = version.substr(0, dot);
        int value = 0;
        // from_chars stops at the first non-digit, so "12b" yields 12; the test on end turns such
        // a part into 0.
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        const bool whole = ec == std::errc() && end == part.data() + part.size();
        parts[i] = whole && value >= 0 && value <= 99999 ? value : 0;  // bounded: the sum stays an int
        version = dot == std::string_view::npos ? std::string_view() : version.substr(dot + 1);
    }
    return parts[0] * 10000 + parts[1] * 100 + parts[2];
}
