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
        std::uint64_t w[3] = {};
        std::memcpy(w, &v, sizeof v);
        h = Mix(Mix(Mix(h, w[0]), w[1]), w[2]);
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
