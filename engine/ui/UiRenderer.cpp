#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/object/RectTransform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTree.h"

namespace engine {

Color32 ToColor32(const Color& c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color ToColorF(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

namespace {

// One opaque picture over the whole screen, untinted by any transparency: nothing drawn
// before it can show.
bool CoversTheScreen(const DrawList& list, const DrawCommand& cmd, Vec2i screen) {
    if (cmd.indexCount != 6 || !cmd.texture || cmd.material || !cmd.geometry.known) return false;
    const Rect& b = cmd.geometry.bounds;
    if (b.x > 0 || b.y > 0 || b.x + b.width < screen.x || b.y + b.height < screen.y) return false;
    if (cmd.clipped && (cmd.clip.x > 0 || cmd.clip.y > 0 || cmd.clip.x + cmd.clip.width < screen.x ||
                        cmd.clip.y + cmd.clip.height < screen.y))
        return false;
    // Two triangles on the box's corners, each leaving out one corner and those two corners
    // opposite: the halves either side of a diagonal, the whole box.
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const DrawVertex& v = list.vertices[list.indices[cmd.firstIndex + 3 * t + k]];
            if (v.color.a != 255) return false;
            const bool left = v.position.x == b.x, right = v.position.x == b.x + b.width;
            const bool bottom = v.position.y == b.y, top = v.position.y == b.y + b.height;
            if (!(left || right) || !(bottom || top)) return false;
            seen |= 1 << ((right ? 1 : 0) | (top ? 2 : 0));
        }
        if (__builtin_popcount(seen) != 3) return false;
        missing[t] = __builtin_ctz(~seen & 0xF);
    }
    return (missing[0] ^ missing[1]) == 3 && cmd.texture->IsOpaque();
}

}  // namespace

void UiRenderer::BuildDrawList(DrawList& out, std::vector<const Graphic*>* sources) {
    out.Clear();
    if (sources) sources->clear();
    // First every mesh, then the vertices: a text laid out late in the frame may grow a glyph
    // atlas that texts before it use, and those rebuild (in the second pass) before drawing.
    struct Item {
        Graphic* graphic;
        UiVisitState state;
    };
    thread_local std::vector<Item> items;
    items.clear();
    int depth = 0;
    UiTree::ForEachGraphic([&](Graphic& g, const UiVisitState& state) {
        g.m_depth = ++depth;
        if (!state.visible) return;
        g.mesh();
        items.push_back({&g, state});
    });
    for (const Item& item : items) {
        Graphic& g = *item.graphic;
        const UiVisitState& state = item.state;
        const VertexHelper& mesh = g.mesh();
        if (mesh.indices().empty()) continue;
        const Color tint = g.tint();
        const float alpha = state.alpha;
        if (alpha <= 0.0f || tint.a <= 0.0f) continue;
        const RectTransform* rt = g.rectTransform();
        if (!rt) continue;
        // Circle spotlights read their centre in the parent's local units.
        const Transform* parent = rt->parent();
        Affine2 toScreen = rt->localToWorldMatrix();
        Affine2 parentToScreen = parent ? parent->localToWorldMatrix() : Affine2{};
        if (state.camera) {
            const float ppu = state.camera->pixelsPerUnit();
            const Vec2 offset = state.camera->WorldToScreenPoint({0, 0});
            const Affine2 camera{ppu, 0, 0, ppu, offset.x, offset.y};
            toScreen = camera * toScreen;
            parentToScreen = camera * parentToScreen;
        }
        const bool plain = tint == Color::White() && alpha >= 1.0f;
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (const DrawVertex& v : g.m_drawVertices) {
            DrawVertex dv = v;
            dv.position = toScreen.MultiplyPoint(v.position);
            if (!plain) {
                dv.color.r = static_cast<std::uint8_t>(dv.color.r * tint.r + 0.5f);
                dv.color.g = static_cast<std::uint8_t>(dv.color.g * tint.g + 0.5f);
                dv.color.b = static_cast<std::uint8_t>(dv.color.b * tint.b + 0.5f);
                dv.color.a = static_cast<std::uint8_t>(dv.color.a * tint.a * alpha + 0.5f);
            }
            out.vertices.push_back(dv);
        }
        DrawCommand cmd;
        cmd.texture = g.mainTextureFor({std::hypot(toScreen.a, toScreen.b), std::hypot(toScreen.c, toScreen.d)});
        auto material = g.materialForRendering();
        if (material && !material->IsDefault()) cmd.material = std::move(material);
        cmd.firstIndex = static_cast<std::uint32_t>(out.indices.size());
        for (std::uint32_t i : mesh.indices()) out.indices.push_back(base + i);
        cmd.indexCount = static_cast<std::uint32_t>(mesh.indices().size());
        cmd.clipped = state.clipped;
        cmd.clip = state.clip;
        cmd.localToScreen = parentToScreen;
        cmd.geometry = GeometryOf(out, cmd);  // its vertices are still in the cache
        out.commands.push_back(std::move(cmd));
        if (sources) sources->push_back(&g);
    }
    // A screen covered whole by a later one (the start screen under a battle) is not drawn,
    // nor compared from frame to frame: its animations change no pixel.
    const Vec2i screen = Screen::size();
    for (std::size_t c = out.commands.size(); c-- > 1;) {
        if (!CoversTheScreen(out, out.commands[c], screen)) continue;
        out.commands.erase(out.commands.begin(), out.commands.begin() + static_cast<std::ptrdiff_t>(c));
        if (sources) sources->erase(sources->begin(), sources->begin() + static_cast<std::ptrdiff_t>(c));
        break;
    }
    // A simulated notch covers what lies outside the safe area, as on the phone.
    const Rect safe = Screen::safeArea();
    if (safe.y + safe.height < screen.y) {
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        const float x0 = screen.x * 0.22f, x1 = screen.x * 0.78f, y0 = safe.y + safe.height, y1 = static_cast<float>(screen.y);
        const Color32 black{0, 0, 0, 255};
        for (Vec2 p : {Vec2{x0, y0}, Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}}) out.vertices.push_back({p, black, {0, 0}});
        DrawCommand cmd;
        cmd.firstIndex = static_cast<std::uint32_t>(out.indices.size());
        for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) out.indices.push_back(base + i);
        cmd.indexCount = 6;
        out.commands.push_back(std::move(cmd));
        if (sources) sources->push_back(nullptr);
    }
}

}  // namespace engine
