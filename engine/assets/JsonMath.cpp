/*
 * Converts vectors, colours and rectangles to and from JSON through the to_json and from_json
 * overloads that nlohmann::json finds by argument-dependent lookup. Writing gives plain arrays;
 * reading also takes an object for a Vec2 and hex text for a Color, and throws
 * std::invalid_argument on a wrong shape.
 */
#include "engine/assets/JsonMath.h"

#include <charconv>
#include <stdexcept>

namespace engine {
namespace {

// The fallback stands in for a missing element only; one of the wrong type still throws from get.
float At(const nlohmann::json& j, std::size_t i, float fallback) {
    return i < j.size() ? j.at(i).get<float>() : fallback;
}

}  // namespace

void to_json(nlohmann::json& j, const Vec2& v) { j = nlohmann::json::array({v.x, v.y}); }

void from_json(const nlohmann::json& j, Vec2& v) {
    // A missing key reads as 0, so {"x": 3} gives (3, 0).
    if (j.is_object()) {
        v = {j.value("x", 0.0f), j.value("y", 0.0f)};
        return;
    }
    if (!j.is_array() || j.size() < 2) throw std::invalid_argument("a Vec2 is [x, y]");
    v = {j.at(0).get<float>(), j.at(1).get<float>()};
}

void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }

void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        if (!ParseHexColor(j.get_ref<const std::string&>(), c)) throw std::invalid_argument("a colour text is #RRGGBB or #RRGGBBAA");
        return;
    }
    if (!j.is_array() || j.size() < 3) throw std::invalid_argument("a Color is [r, g, b] or [r, g, b, a]");
    c = {At(j, 0, 1), At(j, 1, 1), At(j, 2, 1), At(j, 3, 1)};
}

void to_json(nlohmann::json& j, const Rect& r) { j = nlohmann::json::array({r.x, r.y, r.width, r.height}); }

void from_json(const nlohmann::json& j, Rect& r) {
    if (!j.is_array() || j.size() != 4) throw std::invalid_argument("a Rect is [x, y, width, height]");
    r = {At(j, 0, 0), At(j, 1, 0), At(j, 2, 0), At(j, 3, 0)};
}

bool ParseHexColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF0000" becomes (1, 0, 0, 1).
    unsigned channels[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i * 2 < text.size(); ++i) {
        const char* first = text.data() + i * 2;
        auto [ptr, ec] = std::from_chars(first, first + 2, channels[i], 16);
        // from_chars reports success after one good digit, so "1G" is caught by the ptr check
        // alone.
        if (ec != std::errc() || ptr != first + 2) return false;
    }
    out = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
    return true;
}

}  // namespace engine
