/*
 * Draws each shape into two equal pictures, once with the slow Reference functions and once with
 * PlaceholderPainter, then compares them pixel by pixel with no tolerance. Tables of sizes,
 * backgrounds, shapes and colours are multiplied together by nested loops, and each combination
 * starts from a fresh pair of pictures. The last test instead keeps one pair through a whole run
 * of shapes, so what one shape leaves becomes the background of the next. Since the match is
 * exact, even reordering the float arithmetic in a Reference function can change the expected
 * pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/PlaceholderPainter.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::PlaceholderPainter;
using engine::Pixel;
using engine::Texture;

// ---------------------------------------------------------------------------------------
// The painter as it was first written: every pixel of the shape's box works out its distance
// to the outline and is blended at its own coverage, one by one. Runs of one colour and the
// pixels they skip must not change a single byte of what that gave.
// ---------------------------------------------------------------------------------------

void ReferenceBlend(Texture& t, int x, int y, Color c, float coverage) {
    // The shape loops run past the picture's edges and rely on this check to drop those pixels.
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height() || coverage <= 0) return;
    // Coverage scales the alpha before the clamp: an alpha of 1.5 at half coverage gives 0.75,
    // while at full coverage it is held to 1.
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    const Color d = engine::ToColor(t.At(x, y));
    // Source-over blending with colours not multiplied by alpha: each channel is weighted by its
    // own alpha, then divided by the combined one. A shine of alpha 0.28 over an empty pixel
    // therefore keeps its full white and gets alpha 0.28.
    const float outA = a + d.a * (1 - a);
    // An invisible colour over an empty pixel would otherwise divide by zero below.
    if (outA <= 0) return;
    const Color o{(c.r * a + d.r * d.a * (1 - a)) / outA, (c.g * a + d.g * d.a * (1 - a)) / outA,
                  (c.b * a + d.b * d.a * (1 - a)) / outA, outA};
    t.Set(x, y, engine::ToPixel(o));
}

// Signed distance from a point to a round rectangle's outline, negative inside. The box is shrunk
// by r on each side, the distance to that is measured, and r is taken off again. For a 10 × 10 box
// at the origin with r 2, the point (9.5, 5) has qx 1.5 and qy -3, giving 1.5 + 0 - 2 = -0.5: half
// a pixel inside.
float ReferenceDistance(float px, float py, float x, float y, float w, float h, float r) {
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float qx = std::fabs(px - cx) - (w * 0.5f - r), qy = std::fabs(py - cy) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void ReferenceRoundRect(Texture& t, float x, float y, float w, float h, float r, const std::function<Color(int)>& colorOfRow) {
    // A radius of 1000 on a 61 × 61 shape becomes 30.5. Only the upper end is limited, so a radius
    // below zero goes through as it is.
    r = std::min({r, w * 0.5f, h * 0.5f});
    // The cast rounds towards zero, so the extra pixel on each side keeps partly covered edge
    // pixels in the box. A width of -4 puts the end before the start, and nothing is drawn.
    for (int py = static_cast<int>(y) - 1; py <= static_cast<int>(y + h) + 1; ++py)
        for (int px = static_cast<int>(x) - 1; px <= static_cast<int>(x + w) + 1; ++px) {
            // Distances are taken at pixel centres, hence the half added to each coordinate.
            const float d = ReferenceDistance(px + 0.5f, py + 0.5f, x, y, w, h, r);
            // Coverage falls from 1 to 0 across one pixel around the outline: distance -0.5 gives
            // 1, 0 gives 0.5 and 0.5 gives 0.
            const float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The row's colour is asked for before the picture's bounds are checked, so colorOfRow
            // can be given rows above or below the picture.
            if (cov > 0) ReferenceBlend(t, px, py, colorOfRow(py), cov);
        }
}

void ReferenceEllipse(Texture& t, float cx, float cy, float rx, float ry, Color c) {
    // A radius below zero turns the range round, so the loop body never runs.
    for (int py = static_cast<int>(cy - ry) - 1; py <= static_cast<int>(cy + ry) + 1; ++py)
        for (int px = static_cast<int>(cx - rx) - 1; px <= static_cast<int>(cx + rx) + 1; ++px) {
            const float dx = (px + 0.5f - cx) / rx, dy = (py + 0.5f - cy) / ry;
            // Not a true distance but the scaled radius times the smaller side. With radii 10 and
            // 5, a point 12 to the right of the centre gives 0.2 * 5 = 1, not 2. The painter has
            // to use the same measure for its soft edges to match.
            const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
            const float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cov > 0) ReferenceBlend(t, px, py, c, cov);
        }
}

// Takes r as given, where ReferenceRoundRect limits it first. With a radius of 1000 on a 61 × 61
// shape even the centre is some 371 outside, so nothing is erased, and EraseRoundRect must agree.
void ReferenceErase(Texture& t, float x, float y, float w, float h, float r) {
    for (int py = 0; py < t.height(); ++py)
        for (int px = 0; px < t.width(); ++px) {
            const float inside = std::clamp(0.5f - ReferenceDistance(px + 0.5f, py + 0.5f, x, y, w, h, r), 0.0f, 1.0f);
            // Pixels outside the shape are left untouched rather than sent through Color and back.
            if (inside <= 0) continue;
            Color c = engine::ToColor(t.At(px, py));
            // Only alpha is reduced: a pixel covered by a quarter keeps three quarters of its
            // alpha.
            c.a *= 1.0f - inside;
            t.Set(px, py, engine::ToPixel(c));
        }
}

// ---------------------------------------------------------------------------------------
// The cases: picture sizes from one pixel up, shapes placed as the stand-ins place them and
// beyond the picture, radii from none to more than the sides, colours opaque, see-through,
// invisible and over-bright, over an empty picture, a uniform one and one of every colour.
// ---------------------------------------------------------------------------------------

struct Size {
    int w, h;
};
// Small widths matter as much as large ones: at 5 wide, the w - 8 in Rects is already -3.
const Size kSizes[] = {{1, 1}, {2, 3}, {3, 2}, {5, 5}, {7, 13}, {17, 6}, {31, 17}, {64, 64}, {96, 96}, {97, 41}, {150, 300}, {347, 122}};

// What lies in the picture before the shape is drawn, since blending and erasing both depend on
// it.
enum class Under { Empty, Uniform, Varied };
const Under kUnders[] = {Under::Empty, Under::Uniform, Under::Varied};

// Gives the same pixels for the same arguments, so calling it twice makes a matching pair.
Texture Picture(Size s, Under under) {
    Texture t(s.w, s.h, 0);
    if (under == Under::Uniform) std::fill(t.pixels().begin(), t.pixels().end(), engine::PackPixel(40, 120, 200, 255));
    // The casts wrap at 256, so neighbouring pixels differ sharply: x * 37 is 222 at x = 6 and 3
    // at x = 7.
    if (under == Under::Varied)
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                t.Set(x, y, engine::PackPixel(static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 53), static_cast<std::uint8_t>(x * y),
                                              static_cast<std::uint8_t>((x / 3 + y / 2) * 29)));
    return t;
}

const char* Name(Under u) { return u == Under::Empty ? "empty" : u == Under::Uniform ? "uniform" : "varied"; }

// The first pixel that differs, or "" when none does.
std::string FirstDifference(const Texture& got, const Texture& want) {
    // Goes by the size of want, so got must be at least as large.
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.At(x, y) != want.At(x, y)) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel (%d, %d): %08x, the per-pixel formula gives %08x", x, y, got.At(x, y), want.At(x, y));
                return text;
            }
    return {};
}

// Left, top, width, height and corner radius, in pixels and fractions of them.
struct RectCase {
    float x, y, w, h, r;
};
// Round rectangles in a picture of w × h.
std::vector<RectCase> Rects(float w, float h) {
    // k scales measures given for a picture 96 wide: at 150 wide, 4 * k is 6.25. m, the shorter
    // side, sets the panel's corners.
    const float k = w / 96.0f, m = std::min(w, h);
    return {
        {0, 0, w, h, m * 0.25f},                                   // a panel's edge
        {4 * k, 4 * k, w - 8 * k, h - 8 * k, m * 0.25f - 4 * k},   // and its face
        {4, 4, w - 8, h - 8, m * 0.25f - 4},                       // a face wider than the picture's half
        {2 * k, 4 * k, w - 4 * k, h - 4 * k, w * 0.18f},           // a tile's drop edge
        {w * 0.14f, h * 0.1f, w * 0.72f, h * 0.16f, h * 0.08f},    // a shine
        {w * 0.4f, h * 0.56f, w * 0.2f, h * 0.05f, h * 0.025f},    // a smile
        {0, 0, w, h + w * 0.5f, w * 0.45f},                        // a door running off the bottom
        {0.3f, -2.5f, w + 5, h * 0.5f, 3.7f},                      // off the top and the sides
        {-7.25f, h * 0.5f, w * 0.5f, h, 0},                        // square corners
        {1.5f, 1.5f, w - 3, h - 3, 1000},                          // a radius past the sides
        {2, 2, w - 3, h - 3, -3},                                  // a radius below zero
        {w * 0.5f, h * 0.5f, -4, h * 0.25f, 2},                    // a width below zero
        {w * 0.5f - 0.25f, h * 0.5f - 0.25f, 0.5f, 0.5f, 0.25f},   // smaller than a pixel
        {w + 2, h + 2, 10, 10, 3},                                 // beyond the picture
    };
}

// Centre and the two radii, in pixels.
struct EllipseCase {
    float cx, cy, rx, ry;
};
std::vector<EllipseCase> Ellipses(float w, float h) {
    return {
        {w * 0.5f, h * 0.5f, w * 0.47f, h * 0.47f},
        {w * 0.5f, h * 0.5f, w * 0.5f - 0.5f, h * 0.5f - 0.5f},  // a radius of zero at one pixel wide
        {w * 0.36f, h * 0.36f, w * 0.07f, h * 0.08f},
        {w * 0.5f, h * 0.92f, w * 0.36f, h * 0.05f},
        {w * 0.3f, 1, 2.5f, 2.5f},
        {w * 0.25f, h * 0.2f, w * 0.06f, h * 0.12f},
        {w * 0.5f, h * 1.2f, w * 0.9f, h * 0.45f},  // off the bottom and the sides
        {w * 0.5f, h * 0.5f, -3, 4},                // a radius below zero
        {0, 0, 0, 0},
        {w * 0.5f + 0.5f, h * 0.5f, 0.3f, 0.3f},  // smaller than a pixel
    };
}

// A name for the failure message and the colour for a given row, which need not lie inside the
// picture.
struct ColorCase {
    const char* name;
    std::function<Color(int)> ofRow;
};
std::vector<ColorCase> Colors(float h) {
    // The gradient captures these and h by value, because the functions outlive this call.
    const Color light{0.9f, 0.7f, 0.3f, 1}, dark{0.4f, 0.2f, 0.1f, 1};
    return {
        {"opaque", [](int) { return Color{0.45f, 0.3f, 0.15f, 1}; }},
        {"a shine", [](int) { return Color{1, 1, 1, 0.28f}; }},
        {"see-through grey", [](int) { return Color{0.45f, 0.47f, 0.5f, 0.9f}; }},
        {"invisible", [](int) { return Color{0, 0, 0, 0}; }},
        {"over-bright", [](int) { return Color{1.2f, -0.1f, 0.5f, 1.5f}; }},
        {"a gradient", [=](int y) { return Color{light.r + (dark.r - light.r) * (y / h), light.g + (dark.g - light.g) * (y / h), light.b + (dark.b - light.b) * (y / h), 1}; }},
        {"a fading gradient", [=](int y) { return Color{0.2f, 0.6f, 0.9f, std::clamp(1.0f - y / h, 0.0f, 1.0f)}; }},
    };
}

// 12 sizes, 3 backgrounds, 14 rectangles and 7 colours make 3528 cases, so a new table entry
// multiplies the work.
TEST(PlaceholderPainterTest, RoundRectanglesGiveThePixelsOfThePerPixelFormula) {
    for (Size s : kSizes)
        for (Under under : kUnders)
            for (const RectCase& rc : Rects(float(s.w), float(s.h)))
                for (const ColorCase& color : Colors(float(s.h))) {
                    Texture want = Picture(s, under), got = Picture(s, under);
                    ReferenceRoundRect(want, rc.x, rc.y, rc.w, rc.h, rc.r, color.ofRow);
                    PlaceholderPainter(got).FillRoundRect(rc.x, rc.y, rc.w, rc.h, rc.r, color.ofRow);
                    const std::string diff = FirstDifference(got, want);
                    // Stops at the first failing case; the message names everything needed to
                    // repeat it.
                    ASSERT_EQ(diff, "") << s.w << "x" << s.h << " over " << Name(under) << ", " << color.name << " at (" << rc.x << ", " << rc.y
                                        << ") " << rc.w << "x" << rc.h << " r " << rc.r;
                }
}

TEST(PlaceholderPainterTest, EllipsesGiveThePixelsOfThePerPixelFormula) {
    for (Size s : kSizes)
        for (Under under : kUnders)
            for (const EllipseCase& e : Ellipses(float(s.w), float(s.h)))
                for (const ColorCase& color : Colors(float(s.h))) {
                    // An ellipse takes one colour, so gradients are sampled a third of the way
                    // down: at 17 high that is row 5, where the fading one has an alpha of about
                    // 0.71.
                    const Color c = color.ofRow(s.h / 3);
                    Texture want = Picture(s, under), got = Picture(s, under);
                    ReferenceEllipse(want, e.cx, e.cy, e.rx, e.ry, c);
                    PlaceholderPainter(got).FillEllipse(e.cx, e.cy, e.rx, e.ry, c);
                    const std::string diff = FirstDifference(got, want);
                    ASSERT_EQ(diff, "") << s.w << "x" << s.h << " over " << Name(under) << ", " << color.name << " at (" << e.cx << ", " << e.cy
                                        << ") radii " << e.rx << ", " << e.ry;
                }
}

TEST(PlaceholderPainterTest, ErasingARoundRectangleGivesThePixelsOfThePerPixelFormula) {
    for (Size s : kSizes)
        for (Under under : kUnders)
            for (const RectCase& rc : Rects(float(s.w), float(s.h))) {
                // No colour is involved here, so the background alone decides what there is to
                // erase.
                Texture want = Picture(s, under), got = Picture(s, under);
                ReferenceErase(want, rc.x, rc.y, rc.w, rc.h, rc.r);
                PlaceholderPainter(got).EraseRoundRect(rc.x, rc.y, rc.w, rc.h, rc.r);
                const std::string diff = FirstDifference(got, want);
                ASSERT_EQ(diff, "") << s.w << "x" << s.h << " over " << Name(under) << " at (" << rc.x << ", " << rc.y << ") " << rc.w << "x"
                                    << rc.h << " r " << rc.r;
            }
}

// A stand-in is many shapes on one painter, each over what the last left: a panel (edge, face,
// ring), a tile (drop edge, lit face, shine, eyes) and a grey tile, in turn on one picture.
TEST(PlaceholderPainterTest, ShapesLaidOneOverAnotherGiveThePixelsOfThePerPixelFormula) {
    for (Size s : kSizes) {
        // The same scale as in Rects; e is the panel's edge, 4 pixels at 96 wide.
        const float w = float(s.w), h = float(s.h), k = w / 96.0f, m = std::min(w, h), e = 4 * k;
        const Color edge{0.45f, 0.3f, 0.15f, 1}, fill{0.98f, 0.94f, 0.84f, 1}, shine{1, 1, 1, 0.28f};
        auto lit = [h](int y) { return Color{0.9f - 0.3f * (y / h), 0.6f, 0.3f + 0.2f * (y / h), 1}; };
        Texture want(s.w, s.h, 0), got(s.w, s.h, 0);
        // One painter serves the whole run, so anything it kept from one shape to the next would
        // show. Each Reference call must be paired with the same painter call, in the same order.
        PlaceholderPainter p(got);
        ReferenceRoundRect(want, 0, 0, w, h, m * 0.25f, [&](int) { return edge; });
        // Flat colours are passed as they are, lit as a function of the row, so both ways of
        // calling FillRoundRect are covered.
        p.FillRoundRect(0, 0, w, h, m * 0.25f, edge);
        ReferenceRoundRect(want, e, e, w - 2 * e, h - 2 * e, m * 0.25f - e, [&](int) { return fill; });
        p.FillRoundRect(e, e, w - 2 * e, h - 2 * e, m * 0.25f - e, fill);
        // Leaves a ring 2 * e thick with a partly see-through inner rim for the next shapes to
        // blend over. The radius is held at zero because 2 * e is w / 12, which exceeds a quarter
        // of the height once the picture is over three times as wide as high.
        ReferenceErase(want, 2 * e, 2 * e, w - 4 * e, h - 4 * e, std::max(0.0f, m * 0.25f - 2 * e));
        p.EraseRoundRect(2 * e, 2 * e, w - 4 * e, h - 4 * e, std::max(0.0f, m * 0.25f - 2 * e));
        ReferenceRoundRect(want, 2 * k, 4 * k, w - 4 * k, h - 4 * k, w * 0.18f, [&](int) { return edge; });
        p.FillRoundRect(2 * k, 4 * k, w - 4 * k, h - 4 * k, w * 0.18f, edge);
        // This face ends at h - 4 * k while the edge below it reaches h, so a strip of the edge
        // stays visible, 4 pixels at 96 wide.
        ReferenceRoundRect(want, 2 * k, 2 * k, w - 4 * k, h - 6 * k, w * 0.18f, lit);
        p.FillRoundRect(2 * k, 2 * k, w - 4 * k, h - 6 * k, w * 0.18f, lit);
        ReferenceRoundRect(want, w * 0.14f, h * 0.1f, w * 0.72f, h * 0.16f, h * 0.08f, [&](int) { return shine; });
        p.FillRoundRect(w * 0.14f, h * 0.1f, w * 0.72f, h * 0.16f, h * 0.08f, shine);
        for (float cx : {0.36f, 0.64f}) {
            ReferenceEllipse(want, w * cx, h * 0.36f, w * 0.07f, h * 0.08f, Color{1, 1, 1, 1});
            p.FillEllipse(w * cx, h * 0.36f, w * 0.07f, h * 0.08f, Color{1, 1, 1, 1});
        }
        // At alpha 0.9 a tenth of what lies beneath still shows through.
        ReferenceRoundRect(want, 5 * k, 5 * k, w - 10 * k, h - 10 * k, m * 0.18f, [](int) { return Color{0.62f, 0.64f, 0.67f, 0.9f}; });
        p.FillRoundRect(5 * k, 5 * k, w - 10 * k, h - 10 * k, m * 0.18f, Color{0.62f, 0.64f, 0.67f, 0.9f});
        // Compared once after the last shape, so a failure gives the size and pixel but not the
        // shape; the remaining sizes still run.
        EXPECT_EQ(FirstDifference(got, want), "") << s.w << "x" << s.h;
    }
}

}  // namespace
