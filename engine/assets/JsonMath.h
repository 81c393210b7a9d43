// JSON forms of the engine's value types: Vec2 as [x, y], Color as [r, g, b(, a)] in 0..1 or
// as "#RRGGBB[AA]", Rect as [x, y, w, h].
#pragma once

#include <nlohmann/json.hpp>

#include "engine/runtime/Math.h"

namespace engine {

void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Vec2& v);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Rect& r);
void from_json(const nlohmann::json& j, Rect& r);

// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false on anything else.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
