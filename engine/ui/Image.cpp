/*
 * Turns a sprite into a mesh in one of four ways, stretched, nine-sliced, tiled or partly filled,
 * and reports the sizes layout asks for. OnPopulateMesh takes the rect from DrawingRect, which may
 * shrink it to the sprite's proportions, and picks the builder by type. The builders work in local
 * units with y upwards, while texture rows run downwards, so the vertical coordinate is flipped
 * throughout. Setters mark the base class's mesh dirty, and its mesh() later calls back into this
 * code.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Sprite.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiJson.h"

namespace engine {
namespace {

// Maps a point of the drawing rect to the sprite's texture coordinates.
struct UvMap {
    Rect r;
    Float4 uv;  // left, top, right, bottom
    Vec2 operator()(Vec2 p) const {
        const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0.0f;
        const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0.0f;
        // The vertical fraction runs from the bottom edge (uv.w) to the top edge (uv.y). With uv
        // (0, 0, 1, 1), a point a quarter of the way up gets v = 1 + (0 - 1) * 0.25 = 0.75.
        return {uv.x + (uv.z - uv.x) * fx, uv.w + (uv.y - uv.w) * fy};
    }
};

void AddRect(VertexHelper& vh, Rect r, Float4 uv, Color32 c) {
    // uv: left, top, right, bottom
    vh.AddQuad({{r.x, r.y}, c, {uv.x, uv.w}}, {{r.x, r.y + r.height}, c, {uv.x, uv.y}},
               {{r.x + r.width, r.y + r.height}, c, {uv.z, uv.y}}, {{r.x + r.width, r.y}, c, {uv.z, uv.w}});
}

// Where a ray from `p` (inside or on the rect) in direction `deg` leaves the rect.
Vec2 RayExit(const Rect& r, Vec2 p, float deg) {
    // Takes the shortest distance to the sides the ray faces. In a 100 by 50 rect at the origin, a
    // ray from the centre at 45 degrees reaches the right side after about 70.7 and the top after
    // about 35.4, so it leaves at (75, 50).
    const float rad = deg * 3.14159265358979323846f / 180.0f;
    const float dx = std::cos(rad), dy = std::sin(rad);
    float t = 1e30f;
    // The cosine of 90 degrees comes out as a tiny nonzero float. Without this margin, a ray going
    // straight up from the left edge could count as hitting that edge at distance zero and
    // collapse onto its start.
    constexpr float eps = 1e-6f;
    if (dx > eps) t = std::min(t, (r.x + r.width - p.x) / dx);
    if (dx < -eps) t = std::min(t, (r.x - p.x) / dx);
    if (dy > eps) t = std::min(t, (r.y + r.height - p.y) / dy);
    if (dy < -eps) t = std::min(t, (r.y - p.y) / dy);
    if (t > 1e29f) t = 0.0f;
    return {p.x + dx * t, p.y + dy * t};
}

}  // namespace

void Image::Describe(ComponentDescriptor& d) {
    Graphic::Describe(d);
    d.Custom("sprite",
             [](Component& c, const nlohmann::json& j) {
                 auto& img = static_cast<Image&>(c);
                 if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) img.SetSprite(nullptr);
                 else img.SetSpritePath(j.get<std::string>());
             },
             [](Component& to, const Component& from) {
                 static_cast<Image&>(to).SetSprite(static_cast<const Image&>(from).m_sprite);
             })
        .Custom("imageType",
                [](Component& c, const nlohmann::json& j) {
                    static_cast<Image&>(c).m_type = ReadEnum<ImageType>(j, {"Simple", "Sliced", "Tiled", "Filled"});
                },
                [](Component& to, const Component& from) { static_cast<Image&>(to).m_type = static_cast<const Image&>(from).m_type; })
        .Custom("fillMethod",
                [](Component& c, const nlohmann::json& j) {
                    static_cast<Image&>(c).m_fillMethod =
                        ReadEnum<FillMethod>(j, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
                },
                [](Component& to, const Component& from) {
                    static_cast<Image&>(to).m_fillMethod = static_cast<const Image&>(from).m_fillMethod;
                })
        .Field("preserveAspect", &Image::m_preserveAspect)
        .Field("fillCenter", &Image::m_fillCenter)
        .Field("fillOrigin", &Image::m_fillOrigin)
        .Field("fillClockwise", &Image::m_fillClockwise)
        .Field("fillAmount", &Image::m_fillAmount)
        .Field("pixelsPerUnitMultiplier", &Image::m_pixelsPerUnitMultiplier);
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == m_sprite) return;
    m_sprite = std::move(sprite);
    // Layout is marked too, not just the mesh, because the preferred size comes from the sprite.
    SetAllDirty();
}

bool Image::SetSpritePath(std::string_view path) {
    auto sprite = Sprite::Load(path);
    // The result of a failed load is passed on as well, so a bad path clears the current sprite
    // and returns false.
    SetSprite(sprite);
    return sprite != nullptr;
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.7 on a full image changes nothing and causes no
    // rebuild. The fill does not affect preferred size, so layout is left alone.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == m_fillAmount) return;
    m_fillAmount = amount;
    SetVerticesDirty();
}

bool Image::Raycast(Vec2 screenPoint, const Camera* eventCamera) const {
    if (!Graphic::Raycast(screenPoint, eventCamera)) return false;
    // The filter can only narrow the hit: it is asked after the rect and ancestor checks pass, and
    // having no filter accepts the point.
    return !m_hitFilter || m_hitFilter(screenPoint, eventCamera);
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    if (RectTransform* rt = rectTransform()) {
        rt->SetAnchorMax(rt->anchorMin());
        rt->SetSizeDelta(m_sprite->size() * m_pixelsPerUnitMultiplier);
    }
    SetAllDirty();
}

std::shared_ptr<const Texture> Image::mainTexture() const { return m_sprite ? m_sprite->texture() : nullptr; }

std::shared_ptr<const Texture> Image::mainTextureFor(Vec2 screenPerUnit) const {
    if (!m_sprite || !m_sprite->redrawable()) return mainTexture();
    // Sliced and tiled images draw sprite pixels at 1 / pixelsPerUnitMultiplier units; simple
    // and filled ones stretch the sprite over their drawing rect.
    Vec2 shown;
    if (m_type == ImageType::Sliced || m_type == ImageType::Tiled) {
        // A sprite 64 pixels wide with a multiplier of 2 covers 32 units; at 3 screen pixels per
        // unit, the texture is requested 96 pixels wide.
        shown = m_sprite->size() * (1.0f / m_pixelsPerUnitMultiplier);
    } else {
        const Rect r = DrawingRect();
        shown = {r.width, r.height};
    }
    // A mirrored scale can make these products negative, and a pixel size must not be.
    return m_sprite->TextureFor({std::fabs(shown.x * screenPerUnit.x), std::fabs(shown.y * screenPerUnit.y)});
}

float Image::preferredWidth() const {
    if (!m_sprite) return 0.0f;
    // Sliced and tiled images ask for their borders alone, since the middle can shrink away.
    // Borders of 10 and 14 pixels with a multiplier of 2 give 12 units.
    if (m_type == ImageType::Sliced || m_type == ImageType::Tiled)
        return (m_sprite->border().x + m_sprite->border().z) / m_pixelsPerUnitMultiplier;
    return m_sprite->size().x / m_pixelsPerUnitMultiplier;
}

float Image::preferredHeight() const {
    if (!m_sprite) return 0.0f;
    if (m_type == ImageType::Sliced || m_type == ImageType::Tiled)
        return (m_sprite->border().y + m_sprite->border().w) / m_pixelsPerUnitMultiplier;
    return m_sprite->size().y / m_pixelsPerUnitMultiplier;
}

Rect Image::DrawingRect() const {
    Rect r = localRect();
    if (m_preserveAspect && m_sprite && m_sprite->size().x > 0 && m_sprite->size().y > 0 &&
        (m_type == ImageType::Simple || m_type == ImageType::Filled)) {
        const float spriteRatio = m_sprite->size().x / m_sprite->size().y;
        // A rect without height borrows the sprite's ratio to avoid dividing by zero.
        const float rectRatio = r.height != 0 ? r.width / r.height : spriteRatio;
        const Vec2 pivot = rectTransform() ? rectTransform()->pivot() : Vec2{0.5f, 0.5f};
        // The sprite is fitted inside the rect, and the pivot decides how the spare space is
        // split. A square sprite in a 200 by 100 rect becomes 100 wide, and a pivot of 0.5 moves
        // it right by 50. The offset must be computed before the size is overwritten.
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = DrawingRect();
    // An empty rect leaves the mesh empty and keeps zero sizes out of the builders.
    if (r.width <= 0 || r.height <= 0) return;
    switch (m_type) {
        case ImageType::Simple: PopulateSimple(vh, r); break;
        // The sliced and tiled builders read m_sprite without checking it, so the choice here must
        // keep a null sprite away from them.
        case ImageType::Sliced: m_sprite && m_sprite->hasBorder() ? PopulateSliced(vh, r) : PopulateSimple(vh, r); break;
        case ImageType::Tiled: m_sprite ? PopulateTiled(vh, r) : PopulateSimple(vh, r); break;
        case ImageType::Filled: PopulateFilled(vh, r); break;
    }
}

void Image::PopulateSimple(VertexHelper& vh, Rect r) const {
    AddRect(vh, r, m_sprite ? m_sprite->uv() : Float4{0, 0, 1, 1}, ToColor32(color()));
}

void Image::PopulateSliced(VertexHelper& vh, Rect r) const {
    const Float4 uv = m_sprite->uv();
    const Vec2 size = m_sprite->size();
    Float4 b = m_sprite->border();  // left, bottom, right, top in pixels
    const float k = 1.0f / m_pixelsPerUnitMultiplier;
    float left = b.x * k, bottom = b.y * k, right = b.z * k, top = b.w * k;
    // Borders wider than the rect shrink together so that the corners still meet.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a rect 20 wide are scaled by 0.5 to 15 and 5, which keeps their
        // proportion and leaves no middle column.
        const float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // These use the unshrunk border pixels, so a squeezed corner still shows its whole part of the
    // sprite.
    const float us[4] = {uv.x, uv.x + (uv.z - uv.x) * (b.x / size.x), uv.z - (uv.z - uv.x) * (b.z / size.x), uv.z};
    // v runs downwards: bottom row of the sprite is uv.w.
    const float vs[4] = {uv.w, uv.w - (uv.w - uv.y) * (b.y / size.y), uv.y + (uv.w - uv.y) * (b.w / size.y), uv.y};
    const Color32 c = ToColor32(color());
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            if (!m_fillCenter && xi == 1 && yi == 1) continue;
            const Rect cell{xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]};
            // Drops cells that a zero border or shrunken borders leave without area.
            if (cell.width <= 0 || cell.height <= 0) continue;
            AddRect(vh, cell, {us[xi], vs[yi + 1], us[xi + 1], vs[yi]}, c);
        }
}

void Image::PopulateTiled(VertexHelper& vh, Rect r) const {
    const Float4 uv = m_sprite->uv();
    const Vec2 tile = m_sprite->size() / m_pixelsPerUnitMultiplier;
    if (tile.x <= 0 || tile.y <= 0) return;
    const Color32 c = ToColor32(color());
    // Enough for any screen; a tiny tile on a huge rect would otherwise make millions.
    constexpr int kMaxTiles = 4096;
    // Rounded up so that a partial tile closes the gap: a width of 250 with tiles of 100 needs 3
    // columns.
    const int nx = static_cast<int>(std::ceil(r.width / tile.x)), ny = static_cast<int>(std::ceil(r.height / tile.y));
    // Multiplied as long long because the product of two ints could overflow. Over the limit, the
    // sprite is stretched once across the rect instead.
    if (static_cast<long long>(nx) * ny > kMaxTiles) {
        PopulateSimple(vh, r);
        return;
    }
    for (int yi = 0; yi < ny; ++yi)
        for (int xi = 0; xi < nx; ++xi) {
            const float x0 = r.x + xi * tile.x, y0 = r.y + yi * tile.y;
            // Tiles start at the bottom left, so those at the right and top are cut. In the 250
            // example the last is 50 wide, fu is 0.5, and it shows the left half of the sprite at
            // its normal scale.
            const float w = std::min(tile.x, r.x + r.width - x0), h = std::min(tile.y, r.y + r.height - y0);
            const float fu = w / tile.x, fv = h / tile.y;
            AddRect(vh, {x0, y0, w, h}, {uv.x, uv.w - (uv.w - uv.y) * fv, uv.x + (uv.z - uv.x) * fu, uv.w}, c);
        }
}

void Image::PopulateFilled(VertexHelper& vh, Rect r) const {
    const float amount = m_fillAmount;
    if (amount <= 0.0f) return;
    const Float4 uv = m_sprite ? m_sprite->uv() : Float4{0, 0, 1, 1};
    const Color32 c = ToColor32(color());
    const UvMap map{r, uv};
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) {
        Rect part = r;
        if (m_fillMethod == FillMethod::Horizontal) {
            part.width = r.width * amount;
            // Origin 1 fills from the right; other values fill from the left. A quarter of a 200
            // wide rect then covers x from 150 to 200, and the map gives it the last quarter of
            // the texture, so the picture is revealed, not squeezed.
            if (m_fillOrigin == 1) part.x = r.x + r.width - part.width;
        } else {
            part.height = r.height * amount;
            if (m_fillOrigin == 1) part.y = r.y + r.height - part.height;
        }
        const Vec2 a = map(part.min()), b = map(part.max());
        AddRect(vh, part, {a.x, b.y, b.x, a.y}, c);
        return;
    }
    if (amount >= 1.0f && m_fillMethod == FillMethod::Radial360) {
        PopulateSimple(vh, r);
        return;
    }
    // Radial fills: a fan around a pivot point (corner, edge middle or centre), swept from
    // the origin's direction; corners inside the sweep are added so the edge stays straight.
    Vec2 centre;
    float start = 0.0f, range = 0.0f;
    // The origin indexes the four-entry tables below, so values outside 0 to 3 are brought into
    // range.
    const int o = std::clamp(m_fillOrigin, 0, 3);
    if (m_fillMethod == FillMethod::Radial90) {
        const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        // The lower angle of the quarter turn that opens into the rect from each corner: 0 to 90
        // degrees for the bottom left, -90 to 0 for the top left. A clockwise fill starts at the
        // upper end and sweeps back.
        const float lows[4] = {0.0f, -90.0f, -180.0f, 90.0f};
        centre = corners[o];
        range = 90.0f;
        start = m_fillClockwise ? lows[o] + 90.0f : lows[o];
    } else if (m_fillMethod == FillMethod::Radial180) {
        const Vec2 mids[4] = {{r.x + r.width * 0.5f, r.y}, {r.x, r.y + r.height * 0.5f},
                              {r.x + r.width * 0.5f, r.y + r.height}, {r.x + r.width, r.y + r.height * 0.5f}};
        const float lows[4] = {0.0f, -90.0f, -180.0f, 90.0f};
        centre = mids[o];
        range = 180.0f;
        start = m_fillClockwise ? lows[o] + 180.0f : lows[o];
    } else {
        // The full circle starts towards the bottom, right, top or left for origins 0 to 3.
        const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        centre = r.center();
        range = 360.0f;
        start = starts[o];
    }
    // Clockwise is negative. With Radial360, origin 2 and amount 0.25, the sweep goes from 90 to 0
    // degrees and fills the upper right quarter.
    const float sweep = range * amount * (m_fillClockwise ? -1.0f : 1.0f);
    const float end = start + sweep;
    std::vector<float> angles{start};
    // Corner directions strictly inside the sweep.
    const Vec2 cornerPts[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    const float lo = std::min(start, end), hi = std::max(start, end);
    std::vector<float> inside;
    for (const Vec2& cp : cornerPts) {
        const Vec2 d = cp - centre;
        // A corner that is itself the pivot has no direction, as happens with Radial90.
        if (d.Length() < 1e-4f) continue;
        const float base = std::atan2(d.y, d.x) * 180.0f / 3.14159265358979323846f;
        // atan2 answers within -180 to 180, but a sweep can reach from -450 to 540, so each corner
        // is tried at whole turns. A corner at -135 is found as 225 in a sweep from 180 to 540.
        // Corners at the very ends are left out, since start and end already give those points.
        for (float a = base - 720.0f; a <= hi; a += 360.0f)
            if (a > lo + 1e-3f && a < hi - 1e-3f) inside.push_back(a);
    }
    std::sort(inside.begin(), inside.end());
    // The outline points must follow the direction of the sweep, or the fan's triangles would
    // overlap.
    if (sweep < 0) std::reverse(inside.begin(), inside.end());
    angles.insert(angles.end(), inside.begin(), inside.end());
    angles.push_back(end);
    // Indices are offset by the vertices already in the helper.
    const int centreIndex = vh.currentVertCount();
    vh.AddVert(centre, c, map(centre));
    for (float a : angles) {
        const Vec2 p = RayExit(r, centre, a);
        vh.AddVert(p, c, map(p));
    }
    // Joins neighbouring outline points to the centre, so n angles give n - 1 triangles. The
    // quarter above on a square rect has angles 90, 45 and 0 and makes two.
    for (int i = 1; i + 1 < static_cast<int>(angles.size()) + 1; ++i)
        vh.AddTriangle(centreIndex, centreIndex + i, centreIndex + i + 1);
}

}  // namespace engine
