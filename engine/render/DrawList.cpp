#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

static_assert(sizeof(DrawVertex) == 20, "vertices are hashed as bytes: no padding allowed");

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

}  // namespace

DrawGeometry GeometryOf(const DrawList& list, const DrawCommand& cmd) {
    DrawGeometry g;
    g.known = true;
    std::uint64_t h = cmd.indexCount;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    const std::uint32_t* indices = list.indices.data() + cmd.firstIndex;
    for (std::uint32_t i = 0; i < cmd.indexCount; ++i) {
        const DrawVertex& v = list.vertices[indices[i]];
        // Read straight from the vertex (a copy through a zeroed buffer stalls every load on
        // the store before it), folded off the chain: one step of it per vertex. Equal hashes
        // are only candidates: the comparison checks every vertex.
        const char* bytes = reinterpret_cast<const char*>(&v);
        std::uint64_t w0, w1;
        std::uint32_t w2;
        std::memcpy(&w0, bytes, 8);
        std::memcpy(&w1, bytes + 8, 8);
        std::memcpy(&w2, bytes + 16, 4);
        h = Mix(h, w0 * 0x9E3779B97F4A7C15ull ^ w1 * 0xC2B2AE3D27D4EB4Full ^ std::uint64_t{w2} * 0x165667B19E3779F9ull);
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    g.hash = h;
    if (cmd.indexCount > 0 && x1 >= x0 && y1 >= y0) g.bounds = {x0, y0, x1 - x0, y1 - y0};
    return g;
}

}  // namespace engine
