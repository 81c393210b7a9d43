// The game's mesh effects.
#include "ui/widgets/MeshEffects.h"

#include <algorithm>

#include "engine/assets/JsonMath.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/render/DrawList.h"

// --- Gradient ---

namespace {

// Needs keys in ascending time order, since the first key at or after t ends the search and is
// blended with the one before it. With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25, a
// quarter of the way from the first value to the second.
template <class Key, class Value, class Get, class Lerp>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value fallback, Get get, Lerp lerp) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    // Two keys with the same time make a hard step: exactly at that time the earlier one in the
    // list is reached with f = 1, and just after it the blend starts from the later one.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return lerp(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}

}  // namespace

// Colour and alpha are looked up separately, so the two key lists can differ in length and in
// times.
engine::Color Gradient::Evaluate(float t) const {
    engine::Color c = EvaluateKeys(
        colorKeys, t, engine::Color::White(), [](const ColorKey& k) { return k.color; },
        [](engine::Color a, engine::Color b, float f) {
            // The alpha of 1 is only a filler here; Evaluate sets the real one from the alpha
            // keys.
            return engine::Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1.0f};
        });
    // Overwrites any alpha that came with a colour key. At or beyond the end keys the colour is
    // returned unblended, with its own alpha still in it.
    c.a = EvaluateKeys(
        alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; }, [](float a, float b, float f) { return a + (b - a) * f; });
    return c;
}

// Replaces both lists. A missing list stays empty and Evaluate then uses its fallback; a colour
// key without "color" throws, while a missing time reads as 0 and a missing alpha as 1.
void from_json(const nlohmann::json& j, Gradient& g) {
    g.colorKeys.clear();
    g.alphaKeys.clear();
    if (auto it = j.find("colorKeys"); it != j.end())
        for (const auto& k : *it) g.colorKeys.push_back({k.at("color").get<engine::Color>(), k.value("time", 0.0f)});
    if (auto it = j.find("alphaKeys"); it != j.end())
        for (const auto& k : *it) g.alphaKeys.push_back({k.value("alpha", 1.0f), k.value("time", 0.0f)});
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // EvaluateKeys relies on this order. The sort is stable so that keys sharing a time keep their
    // order in the JSON, which decides the two sides of a hard step.
    std::stable_sort(g.colorKeys.begin(), g.colorKeys.end(), byTime);
    std::stable_sort(g.alphaKeys.begin(), g.alphaKeys.end(), byTime);
}

// --- UIGradient ---

void UIGradient::Describe(engine::ComponentDescriptor& d) {
    d.Field("GradientType", &UIGradient::GradientType).Field("Offset", &UIGradient::Offset).Field("gradient", &UIGradient::gradient);
}

// Works in two passes: the first finds the lowest and highest coordinate along the chosen axis,
// the second recolours every vertex by its place between them. For y from 10 to 30 and Offset 0.1,
// a vertex at y = 15 is coloured at t = 5 / 20 - 0.1 = 0.15.
void UIGradient::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled() || mesh.currentVertCount() == 0) return;
    mesh.GetUIVertexStream(vertexList);
    if (vertexList.empty()) return;
    const bool vertical = GradientType == Type::Vertical;
    // A type value that is neither enumerator leaves the mesh unchanged.
    if (!vertical && GradientType != Type::Horizontal) return;
    auto coord = [vertical](const engine::UIVertex& v) { return vertical ? v.position.y : v.position.x; };
    float least = coord(vertexList.front());
    float greatest = least;
    for (const auto& v : vertexList) {
        least = std::min(least, coord(v));
        greatest = std::max(greatest, coord(v));
    }
    const float extent = greatest - least;
    // A zero scale avoids dividing by a zero extent and puts every vertex at t = -Offset.
    const float scale = extent != 0.0f ? 1.0f / extent : 0.0f;
    engine::UIVertex v;
    for (int i = 0; i < mesh.currentVertCount(); ++i) {
        mesh.PopulateUIVertex(v, i);
        // The vertex's earlier colour and alpha are replaced, not multiplied, so whatever tint it
        // carried is lost.
        v.color = engine::ToColor32(gradient.Evaluate((coord(v) - least) * scale - Offset));
        mesh.SetUIVertex(v, i);
    }
}

// --- UISkewImage ---

void UISkewImage::Describe(engine::ComponentDescriptor& d) {
    engine::Image::Describe(d);
    d.Field("offsetLeftButtom", &UISkewImage::offsetLeftButtom)
        .Field("offsetRightButtom", &UISkewImage::offsetRightButtom)
        .Field("offsetLeftTop", &UISkewImage::offsetLeftTop)
        .Field("offsetRightTop", &UISkewImage::offsetRightTop);
}

// Like the other three setters, marks the image dirty without comparing, so setting the same value
// again also asks for a rebuild.
void UISkewImage::SetOffsetLeftButtom(engine::Vec2 v) {
    offsetLeftButtom = v;
    SetAllDirty();
}
void UISkewImage::SetOffsetRightButtom(engine::Vec2 v) {
    offsetRightButtom = v;
    SetAllDirty();
}
void UISkewImage::SetOffsetLeftTop(engine::Vec2 v) {
    offsetLeftTop = v;
    SetAllDirty();
}
void UISkewImage::SetOffsetRightTop(engine::Vec2 v) {
    offsetRightTop = v;
    SetAllDirty();
}

void UISkewImage::OnPopulateMesh(engine::VertexHelper& vh) {
    // The base image has to fill the mesh first, because the loop only moves vertices that already
    // exist.
    engine::Image::OnPopulateMesh(vh);
    engine::UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(v, i);
        switch (i) {
            case 0: v.position += offsetLeftButtom; break;
            case 1: v.position += offsetLeftTop; break;
            case 2: v.position += offsetRightTop; break;
            default: v.position += offsetRightButtom; break;
        }
        vh.SetUIVertex(v, i);
    }
}

// --- TextColorExt ---

void TextColorExt::Describe(engine::ComponentDescriptor& d) {
    d.Field("color", &TextColorExt::color).Field("isMid", &TextColorExt::isMid);
}

// Builds the split quads in local lists and swaps them in at the end. Each quad of 4 vertices
// becomes 6 vertices and 4 triangles, so a mesh of 8 vertices ends with 12 vertices and 24
// indices.
void TextColorExt::ModifyMesh(engine::VertexHelper& mesh) {
    const int count = mesh.currentVertCount();
    if (!isActiveAndEnabled() || count == 0 || !isMid || count % 4 != 0) return;
    const engine::Color32 mid = engine::ToColor32(color);
    const auto& source = mesh.vertices();
    std::vector<engine::UIVertex> vertices;
    std::vector<std::uint32_t> triangles;
    vertices.reserve(static_cast<std::size_t>(count) / 4 * 6);
    triangles.reserve(static_cast<std::size_t>(count) / 4 * 12);
    // Only position, uv0 and colour are set on the new vertex; its other attributes keep the
    // defaults of UIVertex.
    auto between = [&mid](const engine::UIVertex& p, const engine::UIVertex& q) {
        engine::UIVertex m;
        m.position = (p.position + q.position) * 0.5f;
        m.uv0 = (p.uv0 + q.uv0) * 0.5f;
        m.color = mid;
        return m;
    };
    for (std::size_t k = 0; k + 3 < source.size(); k += 4) {
        const engine::UIVertex& a = source[k];
        const engine::UIVertex& b = source[k + 1];
        const engine::UIVertex& c = source[k + 2];
        const engine::UIVertex& d = source[k + 3];
        // Triangle indices count from the start of the whole mesh, so each quad's are shifted by
        // the vertices already written: 0 for the first quad, 6 for the second.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(between(b, c));
        vertices.push_back(c);
        vertices.push_back(d);
        vertices.push_back(between(a, d));
        // In push order 0 is a, 1 is b, 2 the middle of b and c, 3 is c, 4 is d and 5 the middle
        // of a and d. The first two triangles cover the half at a and b, the last two the half at
        // c and d.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 5u, 2u, 3u, 4u, 2u, 4u, 5u}) triangles.push_back(base + i);
    }
    // Must come after the loop, which still reads the mesh's own vertices.
    mesh.Clear();
    mesh.AddUIVertexStream(vertices, triangles);
}
