// DrawList: one frame's screen geometry, made by the UI and drawn by a backend: textured,
// vertex-coloured triangles in screen pixels, with a clip rectangle and a material each.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/runtime/Math.h"

namespace engine {

class Texture;

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};
Color32 ToColor32(const Color& c);
Color ToColorF(Color32 c);

// Screen space: pixels, origin at the bottom left, y up.
struct DrawVertex {
    Vec2 position;
    Color32 color;
    Vec2 uv;  // 0..1 across the texture, v = 0 at its top row
};

// What a drawing is compared by from frame to frame: a hash of its vertices in index order
// and the screen box they span (before any clip). Worked out as the list is built, while the
// vertices are at hand; a list filled by hand leaves it to whoever compares it.
struct DrawGeometry {
    std::uint64_t hash = 0;
    Rect bounds;
    bool known = false;
};

struct DrawCommand {
    std::shared_ptr<const Texture> texture;  // nullptr: plain colour
    std::shared_ptr<const Material> material;  // nullptr: the default
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    // For materials whose parameters live in a graphic's local units: local → screen.
    Affine2 localToScreen;
    DrawGeometry geometry;
};

struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Which filling this is: every Clear starts a new one (0: a list never cleared), so that
    // what was worked out from a list is known to still hold for it.
    std::uint64_t generation = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        static std::uint64_t s_generations = 0;
        generation = ++s_generations;
    }
};

// The geometry of `cmd`'s vertices in `list`.
DrawGeometry GeometryOf(const DrawList& list, const DrawCommand& cmd);

static_assert(sizeof(DrawVertex) == 20, "vertices are compared as bytes: no padding allowed");

// Byte for byte, in three loads a side (memcmp is a call per vertex).
inline bool SameBytes(const DrawVertex& x, const DrawVertex& y) {
    const char* a = reinterpret_cast<const char*>(&x);
    const char* b = reinterpret_cast<const char*>(&y);
    std::uint64_t a0, a1, b0, b1;
    std::uint32_t a2, b2;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + 8, 8);
    std::memcpy(&a2, a + 16, 4);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + 8, 8);
    std::memcpy(&b2, b + 16, 4);
    return ((a0 ^ b0) | (a1 ^ b1) | (a2 ^ b2)) == 0;
}

}  // namespace engine
