#include "engine/assets/PlaceholderPainter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/crypto/Utf8.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

// Visits the pixels x0..x1 × y0..y1 that a shape covers: `partial(x, y, coverage)` for each
// pixel on its outline, `full(xa, xb, y)` for each run it covers wholly. `cover(x, y)` is the
// shape's coverage, a function along a row of how far the pixel's centre lies from `cx`
// (float arithmetic rounds monotonically, so that holds of the computed values too): along a
// row it rises up to the last pixel whose centre is at or left of `cx` and falls after it. So
// the covered pixels of a row are one stretch, the wholly covered ones another within it, and
// their ends are found by halving instead of by trying every pixel. `exact` false (a size
// that is not a number, a radius of zero): every pixel is tried.
template <class Cover, class Partial, class Full>
void VisitCovered(bool exact, float cx, int x0, int x1, int y0, int y1, Cover cover, Partial partial, Full full) {
    if (x0 > x1) return;
    if (!exact) {
        for (int py = y0; py <= y1; ++py)
            for (int px = x0; px <= x1; ++px) {
                const float cov = cover(px, py);
                if (cov >= 1.0f) full(px, px, py);
                else if (cov > 0) partial(px, py, cov);
            }
        return;
    }
    // m: the last pixel whose centre is at or left of cx (x0 − 1 when none).
    int m = static_cast<int>(std::clamp(std::floor(cx - 0.5f), static_cast<float>(x0 - 1), static_cast<float>(x1)));
    while (m < x1 && static_cast<float>(m + 1) + 0.5f <= cx) ++m;
    while (m >= x0 && static_cast<float>(m) + 0.5f > cx) --m;
    for (int py = y0; py <= y1; ++py) {
        auto whole = [&](int px) { return cover(px, py) >= 1.0f; };
        int first = m + 1;  // the first wholly covered pixel at or left of m
        if (m >= x0 && whole(m)) {
            int lo = x0;
            first = m;
            while (lo < first) {
                const int mid = lo + (first - lo) / 2;
                if (whole(mid)) first = mid;
                else lo = mid + 1;
            }
        }
        int last = m;  // the last wholly covered pixel right of m
        if (m + 1 <= x1 && whole(m + 1)) {
            int hi = x1;
            last = m + 1;
            while (last < hi) {
                const int mid = last + (hi - last + 1) / 2;
                if (whole(mid)) last = mid;
                else hi = mid - 1;
            }
        }
        for (int px = first - 1; px >= x0; --px) {
            const float cov = cover(px, py);
            if (!(cov > 0)) break;
            partial(px, py, cov);
        }
        if (first <= last) full(first, last, py);
        for (int px = last + 1; px <= x1; ++px) {
            const float cov = cover(px, py);
            if (!(cov > 0)) break;
            partial(px, py, cov);
        }
    }
}

bool AllFinite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// A rounded rectangle's coverage of the pixel (px, py).
auto RoundRectCover(float x, float y, float w, float h, float r) {
    return [=](int px, int py) {
        return std::clamp(0.5f - PlaceholderPainter::RoundRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, r), 0.0f, 1.0f);
    };
}

float TextWidth(const std::u32string& text, Font& font) {
    float w = 0;
    for (char32_t c : text) w += font.GetGlyph(c).advance;
    return w;
}

}  // namespace

void PlaceholderPainter::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= m_t.width() || y >= m_t.height() || coverage <= 0) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    const Color stamp{c.r, c.g, c.b, a};
    const Pixel under = a >= 1.0f ? 0 : m_t.At(x, y);
    if (m_last.made && stamp == m_last.stamp && under == m_last.under) {
        m_t.Set(x, y, m_last.out);
        return;
    }
    Pixel out;
    if (a >= 1.0f) {  // what the blend below gives for an opaque stamp, without it
        out = ToPixel(Color{c.r, c.g, c.b, 1.0f});
    } else {
        const Color d = ToColor(under);
        const float outA = a + d.a * (1 - a);
        if (outA <= 0) return;
        const Color o{(c.r * a + d.r * d.a * (1 - a)) / outA, (c.g * a + d.g * d.a * (1 - a)) / outA,
                      (c.b * a + d.b * d.a * (1 - a)) / outA, outA};
        out = ToPixel(o);
    }
    m_last = {true, stamp, under, out};
    m_t.Set(x, y, out);
}

void PlaceholderPainter::BlendRun(int x0, int x1, int y, Color c) {
    if (c.a >= 1.0f) {  // opaque (as Blend finds it at full coverage): the pixels under it do not matter
        const Pixel out = ToPixel(Color{c.r, c.g, c.b, 1.0f});
        std::fill_n(m_t.pixels().begin() + static_cast<std::ptrdiff_t>(y) * m_t.width() + x0, x1 - x0 + 1, out);
        return;
    }
    for (int x = x0; x <= x1; ++x) Blend(x, y, c, 1.0f);
}

float PlaceholderPainter::RoundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float qx = std::fabs(px - cx) - (w * 0.5f - r), qy = std::fabs(py - cy) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void PlaceholderPainter::FillRoundRect(float x, float y, float w, float h, float r, Color c) {
    FillRoundRect(x, y, w, h, r, [c](int) { return c; });
}

void PlaceholderPainter::FillRoundRect(float x, float y, float w, float h, float r, const std::function<Color(int y)>& colorOfRow) {
    r = std::min({r, w * 0.5f, h * 0.5f});
    const bool exact = AllFinite({x, y, w, h, r});
    const int x0 = std::max(static_cast<int>(x) - 1, 0), x1 = std::min(static_cast<int>(x + w) + 1, m_t.width() - 1);
    const int y0 = std::max(static_cast<int>(y) - 1, 0), y1 = std::min(static_cast<int>(y + h) + 1, m_t.height() - 1);
    int row = y0 - 1;
    Color c;
    auto colorAt = [&](int py) -> const Color& {
        if (py != row) c = colorOfRow(row = py);
        return c;
    };
    VisitCovered(
        exact, x + w * 0.5f, x0, x1, y0, y1, RoundRectCover(x, y, w, h, r),
        [&](int px, int py, float cov) { Blend(px, py, colorAt(py), cov); },
        [&](int xa, int xb, int py) { BlendRun(xa, xb, py, colorAt(py)); });
}

void PlaceholderPainter::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
    const bool exact = AllFinite({cx, cy, rx, ry}) && rx > 0 && ry > 0;
    const int x0 = std::max(static_cast<int>(cx - rx) - 1, 0), x1 = std::min(static_cast<int>(cx + rx) + 1, m_t.width() - 1);
    const int y0 = std::max(static_cast<int>(cy - ry) - 1, 0), y1 = std::min(static_cast<int>(cy + ry) + 1, m_t.height() - 1);
    VisitCovered(
        exact, cx, x0, x1, y0, y1,
        [&](int px, int py) {
            const float dx = (px + 0.5f - cx) / rx, dy = (py + 0.5f - cy) / ry;
            const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
            return std::clamp(0.5f - d, 0.0f, 1.0f);
        },
        [&](int px, int py, float cov) { Blend(px, py, c, cov); }, [&](int xa, int xb, int py) { BlendRun(xa, xb, py, c); });
}

void PlaceholderPainter::FillRect(int x, int y, int w, int h, Color c) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) Blend(px, py, c, 1.0f);
}

void PlaceholderPainter::EraseRoundRect(float x, float y, float w, float h, float r) {
    const bool exact = AllFinite({x, y, w, h, r});
    auto erase = [&](int px, int py, float inside) {
        Color c = ToColor(m_t.At(px, py));
        c.a *= 1.0f - inside;
        m_t.Set(px, py, ToPixel(c));
    };
    VisitCovered(
        exact, x + w * 0.5f, 0, m_t.width() - 1, 0, m_t.height() - 1, RoundRectCover(x, y, w, h, r), erase,
        [&](int xa, int xb, int py) {
            for (int px = xa; px <= xb; ++px) erase(px, py, 1.0f);
        });
}

void PlaceholderPainter::DrawText(const std::string& utf8, float cx, float cy, int size, Color color, Color outline, float maxWidth) {
    if (utf8.empty()) return;
    const std::u32string text = Utf8::Decode(utf8);
    Font* font = Font::Get(size, true);
    if (!font) return;
    float w = TextWidth(text, *font);
    if (maxWidth > 0 && w > maxWidth && size > 8) {
        DrawText(utf8, cx, cy, std::max(8, static_cast<int>(size * maxWidth / w)), color, outline, 0);
        return;
    }
    // Glyphs are read back from the font atlas (white with alpha coverage).
    const auto& atlas = font->atlas();
    float pen = cx - w * 0.5f;
    const float top = cy - font->height() * 0.5f;
    const int o = std::max(1, size / 14);
    // The outline stamps each glyph pixel's coverage × 0.35 on its (2o+1)² neighbours.
    // Blending one colour at alphas a1..an equals one blend at 1 − (1 − a1)···(1 − an),
    // so the stamps are multiplied up first and every pixel is blended once.
    const float stamp = std::clamp(outline.a, 0.0f, 1.0f) * 0.35f;
    const Color opaqueOutline{outline.r, outline.g, outline.b, 1.0f};
    std::vector<float> clear;  // per pixel around the glyph: Π (1 − stamp alpha)
    for (char32_t ch : text) {
        const Glyph& g = font->GetGlyph(ch);
        const int x0 = static_cast<int>(pen), y0 = static_cast<int>(top);
        const int bw = g.width + 2 * o, bh = g.height + 2 * o;
        clear.assign(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 1.0f);
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                const float a = PixelA(atlas->At(g.x + gx, g.y + gy)) / 255.0f;
                if (a <= 0) continue;
                const float keep = 1.0f - std::min(stamp * a, 1.0f);
                for (int oy = 0; oy <= 2 * o; ++oy) {
                    float* row = clear.data() + static_cast<std::size_t>(gy + oy) * bw + gx;
                    for (int ox = 0; ox <= 2 * o; ++ox) row[ox] *= keep;
                }
            }
        for (int by = 0; by < bh; ++by)
            for (int bx = 0; bx < bw; ++bx)
                Blend(x0 - o + bx, y0 - o + by, opaqueOutline, 1.0f - clear[static_cast<std::size_t>(by) * bw + bx]);
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                const float a = PixelA(atlas->At(g.x + gx, g.y + gy)) / 255.0f;
                if (a > 0) Blend(x0 + gx, y0 + gy, color, a);
            }
        pen += g.advance;
    }
}

}  // namespace engine
