// The painter's blits: kept from frame to frame, and left out where later ones paint over
// them whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlPainter.h"

namespace {

using engine::Color32;
using engine::DrawCommand;
using engine::DrawList;
using engine::DrawVertex;
using engine::Pixel;
using engine::Rect;
using engine::Texture;
using engine::Vec2;

constexpr int kW = 240, kH = 320;

// A software renderer over its own pixels, with a painter of its own.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::SdlPainter> painter = std::make_unique<engine::SdlPainter>(renderer, surface);
    Target() = default;
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    ~Target() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Pixel* pixels() const { return static_cast<Pixel*>(surface->pixels); }
};

std::shared_ptr<Texture> Patterned(int w, int h, int seed, bool opaque) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int band = (x + 3 * y + seed) % 20;
            const std::uint32_t a = opaque ? 255 : band < 3 ? 0 : band < 6 ? 90 : 255;
            t->Set(x, y, (a << 24) | (std::uint32_t((x * 37 + seed * 50) & 0xFF) << 16) | (std::uint32_t((y * 53) & 0xFF) << 8) | 0x40u);
        }
    return t;
}

// The list of one frame, in screen units (origin bottom left), as the UI builds it.
struct ListMaker {
    DrawList list;
    ListMaker() { list.Clear(); }
    DrawCommand& Begin(std::shared_ptr<const Texture> texture) {
        DrawCommand& c = list.commands.emplace_back();
        c.texture = std::move(texture);
        c.firstIndex = static_cast<std::uint32_t>(list.indices.size());
        return c;
    }
    // A quad from four corners (turned when they are not axis-aligned) and its uv box.
    void Corners(DrawCommand& c, const Vec2 (&p)[4], Rect uv, Color32 colour) {
        const auto first = static_cast<std::uint32_t>(list.vertices.size());
        const Vec2 uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
        for (int k = 0; k < 4; ++k) list.vertices.push_back(DrawVertex{p[k], colour, uvs[k]});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + k);
        c.indexCount += 6;
    }
    void Box(DrawCommand& c, float x, float y, float w, float h, Rect uv, Color32 colour) {
        const Vec2 p[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        Corners(c, p, uv, colour);
    }
};

constexpr Color32 kWhite{255, 255, 255, 255};

// Pictures of every width up to 40, `rows` high, each row in stretches of up to 20 pixels of
// one kind: clear, opaque, or each its own alpha.
std::vector<std::shared_ptr<Texture>> StretchedPictures(std::uint32_t seed, int rows) {
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int w = 1; w <= 40; ++w) {
        auto t = std::make_shared<Texture>(w, rows);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < w;) {
                const int kind = static_cast<int>(next() % 3), len = 1 + static_cast<int>(next() % 20);
                for (int k = 0; k < len && x < w; ++k, ++x) {
                    const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : next() % 256;
                    t->Set(x, y, (a << 24) | (next() << 9 & 0xFF0000u) | (next() & 0xFFFFu));
                }
            }
        pictures.push_back(std::move(t));
    }
    return pictures;
}

// Draws the list with `kept` and with a new painter (which keeps nothing, so draws each pixel
// directly) over the same pixels: they must set the same ones.
::testing::AssertionResult DrawsAsANewPainter(Target& kept, const DrawList& list, Rect view = {0, 0, kW, kH},
                                              const std::vector<Rect>* regions = nullptr, int threads = 1) {
    Target fresh;
    std::memcpy(fresh.pixels(), kept.pixels(), sizeof(Pixel) * kW * kH);
    fresh.painter->SetThreads(threads);
    kept.painter->Draw(list, {kW, kH}, view, regions);
    fresh.painter->Draw(list, {kW, kH}, view, regions);
    for (int i = 0; i < kW * kH; ++i)
        if (kept.pixels()[i] != fresh.pixels()[i])
            return ::testing::AssertionFailure() << "pixel (" << i % kW << ", " << i / kW << ") is " << std::hex << kept.pixels()[i]
                                                 << ", a new painter draws " << fresh.pixels()[i];
    return ::testing::AssertionSuccess();
}

}  // namespace

// Whatever changes between frames, a painter that kept its blits draws what a new painter,
// which keeps nothing, draws from the same list into the same pixels.
TEST(PainterBlitsTest, KeptBlitsDrawWhatANewPainterDrawsFrameAfterFrame) {
    auto ground = Patterned(300, 500, 1, true);     // larger than the screen: drawn directly
    auto picture = Patterned(40, 30, 2, false);     // scaled and tinted copies
    auto atlas = Patterned(64, 64, 3, false);       // a text's glyphs: one picture of them
    auto rare = Patterned(24, 24, 4, false);        // gone long enough for its copies to go
    auto flat = std::make_shared<Texture>(8, 8, 0xC0E04020u);  // stretched: a fill
    Target kept;
    kept.painter->SetThreads(3);  // followed by the bands' threads while it is found

    for (int frame = 0; frame < 190; ++frame) {
        ListMaker m;
        m.list.clearColor = {0.1f, 0.2f, 0.3f, 1.0f};
        DrawCommand& g = m.Begin(ground);
        m.Box(g, -10, -20, 260, 360, {0, 0, 1, 1}, kWhite);
        // Still, moved now and then, tinted now and then, its pixels changed now and then.
        DrawCommand& still = m.Begin(picture);
        const float shift = static_cast<float>(frame / 9) * 3.3f;
        m.Box(still, 20 + shift, 200, 80, 60, {0, 0, 1, 1}, frame % 13 < 6 ? kWhite : Color32{200, 255, 120, 230});
        m.Box(still, 130, 210, 40, 30, {0, 0, 1, 1}, kWhite);
        m.Box(still, 60, 150.5f, 57.3f, 21.1f, {0.25f, 0.1f, 0.5f, 0.7f}, {255, 180, 255, 255});
        // Moving every frame, and turned.
        DrawCommand& moving = m.Begin(picture);
        m.Box(moving, 10 + 2.7f * static_cast<float>(frame % 60), 100, 33, 25, {0, 0, 1, 1}, kWhite);
        const float a = 0.07f * static_cast<float>(frame);
        const Vec2 c0{150, 120}, e1{30 * std::cos(a), 30 * std::sin(a)}, e2{-20 * std::sin(a), 20 * std::cos(a)};
        const Vec2 turned[4] = {c0, c0 + e1, c0 + e1 + e2, c0 + e2};
        m.Corners(moving, turned, {0, 0, 1, 1}, kWhite);
        // Kept blits drawn after new ones of the same kinds: a stretched fill, a turned picture.
        DrawCommand& band = m.Begin(flat);
        m.Box(band, 5, 60, 200, 18, {0, 0, 1, 1}, kWhite);
        DrawCommand& turnedStill = m.Begin(picture);
        const Vec2 s0{40, 40}, s1{25, 10}, s2{-10, 25};
        const Vec2 still4[4] = {s0, s0 + s1, s0 + s1 + s2, s0 + s2};
        m.Corners(turnedStill, still4, {0, 0, 1, 1}, {255, 255, 255, 200});
        // A text: glyphs of an atlas at their size, an outline copy under each.
        DrawCommand& text = m.Begin(atlas);
        for (int i = 0; i < 4; ++i) {
            const float x = 30 + 14.0f * i, y = 260;
            const Rect uv{static_cast<float>(i) * 16 / 64, 0, 12.0f / 64, 16.0f / 64};
            m.Box(text, x + 1, y - 1, 12, 16, uv, {0, 0, 0, 255});
            m.Box(text, x, y, 12, 16, uv, frame % 20 < 10 ? kWhite : Color32{255, 217, 54, 255});
        }
        // Plain colour, clipped to a box that moves now and then.
        DrawCommand& fill = m.Begin(nullptr);
        m.Box(fill, 0, 280, kW, 30, {0, 0, 1, 1}, {20, 200, 90, 160});
        fill.clipped = true;
        fill.clip = {static_cast<float>(10 + (frame / 17) * 7 % 120), 270, 90, 50};
        if (frame < 3 || frame > 150) {
            DrawCommand& r = m.Begin(rare);
            m.Box(r, 180, 20, 48, 48, {0, 0, 1, 1}, {255, 255, 255, 250});
        }
        // Now and then the picture's pixels change in place.
        if (frame % 25 == 24) {
            for (Pixel& p : picture->pixels()) p ^= 0x00302010u;
            picture->MarkChanged();
        }
        // As the UI builds lists (their geometry worked out), and as a list filled by hand.
        if (frame % 2 == 0)
            for (DrawCommand& c : m.list.commands) c.geometry = GeometryOf(m.list, c);

        // Whole frames, then changed regions only, then whole again.
        std::vector<Rect> regions = {{0, 90, 200, 80}, {100, 190, 140, 110}};
        const std::vector<Rect>* drawn = frame % 40 >= 20 && frame % 40 < 32 ? &regions : nullptr;
        // For a while letterboxed: the same list lands on other pixels.
        const Rect view = frame >= 100 && frame < 110 ? Rect{0, 20, kW, kH - 40} : Rect{0, 0, kW, kH};
        ASSERT_TRUE(DrawsAsANewPainter(kept, m.list, view, drawn, 0)) << "frame " << frame;
    }
}

// Copies made ready to blend (runs of opaque, half-clear and clear pixels, blended eight at a
// time where the processor can) set every pixel as blending one pixel at a time does: pictures
// of every width up to 40, their rows clear, half-clear and opaque in stretches of every length,
// over a patterned ground, drawn by a painter that kept its copies and by a new one.
TEST(PainterBlitsTest, CopiesBlendEachPixelAsDrawingItAloneDoes) {
    const auto pictures = StretchedPictures(12345, 2);
    auto ground = Patterned(kW, kH, 5, false);
    Target kept;
    kept.painter->SetThreads(1);
    ListMaker m;
    DrawCommand& g = m.Begin(ground);
    m.Box(g, 0, 0, kW, kH, {0, 0, 1, 1}, kWhite);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        DrawCommand& c = m.Begin(pictures[i]);
        const float w = static_cast<float>(pictures[i]->width());
        m.Box(c, 3.0f + static_cast<float>(i % 4) * 50, 10.0f + static_cast<float>(i) * 7, w, 2, {0, 0, 1, 1}, kWhite);
        m.Box(c, 7.0f + static_cast<float>(i % 4) * 50, 12.0f + static_cast<float>(i) * 7, w, 2, {0, 0, 1, 1},
              {255, 255, 255, static_cast<std::uint8_t>(90 + i)});  // tinted: a copy of its own
    }
    for (int frame = 0; frame < 3; ++frame)  // drawn directly, copies made, copies drawn
        ASSERT_TRUE(DrawsAsANewPainter(kept, m.list)) << "frame " << frame;
}

// A picture given a new colour every frame (a hit's flash) is not worth a copy per colour:
// the colour is laid on its untinted copy as it is drawn. That sets every pixel as tinting
// and blending one pixel at a time does: rows of every width up to 40 in stretches of clear,
// half-clear and opaque pixels, at their size and scaled, under colours opaque and faded.
TEST(PainterBlitsTest, ANewColourEachFrameLaidOnTheUntintedCopyBlendsAsDrawingItAloneDoes) {
    const auto pictures = StretchedPictures(777, 3);
    auto ground = Patterned(kW, kH, 6, false);
    Target kept;
    kept.painter->SetThreads(1);
    for (int frame = 0; frame < 8; ++frame) {
        // Untinted for the first frames (their copies made), then a new colour every frame.
        const auto c = static_cast<std::uint8_t>(frame * 29);
        const Color32 flash = frame < 3 ? kWhite : Color32{255, static_cast<std::uint8_t>(255 - c), c, static_cast<std::uint8_t>(frame % 2 ? 255 : 140 + frame)};
        ListMaker m;
        DrawCommand& g = m.Begin(ground);
        m.Box(g, 0, 0, kW, kH, {0, 0, 1, 1}, kWhite);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            DrawCommand& p = m.Begin(pictures[i]);
            const float w = static_cast<float>(pictures[i]->width());
            const float x = 3.0f + static_cast<float>(i % 4) * 58, y = 10.0f + static_cast<float>(i) * 7;
            m.Box(p, x, y, w, 3, {0, 0, 1, 1}, flash);                          // at its size
            m.Box(p, x + 2, y + 2.5f, w * 1.3f + 1, 4, {0, 0, 1, 1}, flash);  // scaled
        }
        ASSERT_TRUE(DrawsAsANewPainter(kept, m.list)) << "frame " << frame;
    }
}

// A picture with an opaque frame round a clear hole and a half-clear stripe, over a box and a
// ground: under the frame only the frame shows, through the hole what lies below, wherever
// the picture falls on the painter's tiles (and once it moves away, nothing of it is left).
TEST(PainterBlitsTest, WhatIsHiddenIsLeftOutOnlyWhereItIsHidden) {
    constexpr int kSide = 72, kHole0 = 20, kHole1 = 50;
    constexpr Pixel kFrame = 0xFF2080C0u, kGround = 0xFF102030u, kBox = 0xFFE03010u;
    auto picture = std::make_shared<Texture>(kSide, kSide, kFrame);
    for (int y = kHole0; y < kHole1; ++y)
        for (int x = kHole0; x < kHole1; ++x) picture->Set(x, y, y < kHole0 + 4 ? 0x80FFFFFFu : 0u);
    auto ground = std::make_shared<Texture>(8, 8, kGround);
    auto box = std::make_shared<Texture>(8, 8, kBox);
    Target target;
    target.painter->SetThreads(2);
    const engine::Vec2i screen{kW, kH};
    // Places in output pixels (top left), across tile edges; the last one leaves the box bare.
    const int places[][2] = {{40, 60}, {43, 61}, {48, 64}, {55, 79}, {63, 95}, {64, 96}, {170, 250}};
    for (const auto& place : places) {
        const int px = place[0], py = place[1];
        ListMaker m;
        DrawCommand& g = m.Begin(ground);
        m.Box(g, 0, 0, kW, kH, {0, 0, 1, 1}, kWhite);
        DrawCommand& b = m.Begin(box);
        m.Box(b, 50, static_cast<float>(kH - 170), 100, 100, {0, 0, 1, 1}, kWhite);  // output x 50..150, y 70..170
        DrawCommand& p = m.Begin(picture);
        m.Box(p, static_cast<float>(px), static_cast<float>(kH - py - kSide), kSide, kSide, {0, 0, 1, 1}, kWhite);
        for (int frame = 0; frame < 3; ++frame) {  // found, kept, drawn from what was kept
            target.painter->Draw(m.list, screen, {0, 0, kW, kH});
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const int u = x - px, v = y - py;
                    const bool inPicture = u >= 0 && u < kSide && v >= 0 && v < kSide;
                    const bool inHole = inPicture && u >= kHole0 && u < kHole1 && v >= kHole0 && v < kHole1;
                    const bool inBox = x >= 50 && x < 150 && y >= 70 && y < 170;
                    const Pixel got = target.pixels()[y * kW + x];
                    if (inHole && v < kHole0 + 4) {
                        // Half white over what is below: lighter than it, not the frame.
                        if (got == kFrame || (got & 0xFF) <= ((inBox ? kBox : kGround) & 0xFF))
                            FAIL() << "picture at (" << px << ", " << py << "), frame " << frame << ": half-clear pixel (" << x << ", "
                                   << y << ") is " << std::hex << got;
                        continue;
                    }
                    const Pixel want = inPicture && !inHole ? kFrame : inBox ? kBox : kGround;
                    if (got != want)
                        FAIL() << "picture at (" << px << ", " << py << "), frame " << frame << ": pixel (" << x << ", " << y
                               << ") is " << std::hex << got << ", not " << want;
                }
        }
    }
}

// Our blitter reads a picture where it lies: SDL gets a copy of it only to draw its triangles,
// and that copy follows the picture's pixels when they change.
TEST(PainterBlitsTest, SdlCopiesAPictureOnlyToDrawItsTrianglesAndTheCopyFollowsItsPixels) {
    constexpr Pixel kRed = 0xFFD02020u, kBlue = 0xFF2020D0u;
    auto picture = std::make_shared<Texture>(16, 16, kRed);
    Target target;
    target.painter->SetThreads(1);
    const engine::Vec2i screen{kW, kH};
    ListMaker boxes;
    DrawCommand& box = boxes.Begin(picture);
    boxes.Box(box, 10, 10, 50, 40, {0, 0, 1, 1}, kWhite);
    DrawCommand& turned = boxes.Begin(picture);
    const Vec2 diamond[4] = {{150, 20}, {180, 50}, {150, 80}, {120, 50}};
    boxes.Corners(turned, diamond, {0, 0, 1, 1}, kWhite);
    target.painter->Draw(boxes.list, screen, {0, 0, kW, kH});
    EXPECT_EQ(target.pixels()[(kH - 30) * kW + 30], kRed);
    EXPECT_EQ(target.pixels()[(kH - 50) * kW + 150], kRed);
    EXPECT_EQ(target.painter->sdlCopies(), 0u) << "boxes and turned boxes are ours to blit";

    // One triangle: SDL's to fill.
    ListMaker triangle;
    DrawCommand& t = triangle.Begin(picture);
    const auto first = static_cast<std::uint32_t>(triangle.list.vertices.size());
    triangle.list.vertices.push_back(DrawVertex{{100, 100}, kWhite, {0, 1}});
    triangle.list.vertices.push_back(DrawVertex{{200, 100}, kWhite, {1, 1}});
    triangle.list.vertices.push_back(DrawVertex{{100, 200}, kWhite, {0, 0}});
    for (std::uint32_t k = 0; k < 3; ++k) triangle.list.indices.push_back(first + k);
    t.indexCount = 3;
    const int inside = (kH - 120) * kW + 120;
    target.painter->Draw(triangle.list, screen, {0, 0, kW, kH});
    EXPECT_EQ(target.pixels()[inside], kRed);
    EXPECT_EQ(target.painter->sdlCopies(), 1u);

    for (Pixel& p : picture->pixels()) p = kBlue;
    picture->MarkChanged();
    target.painter->Draw(triangle.list, screen, {0, 0, kW, kH});
    EXPECT_EQ(target.pixels()[inside], kBlue) << "SDL drew from a copy of the old pixels";
    target.painter->Draw(boxes.list, screen, {0, 0, kW, kH});
    EXPECT_EQ(target.pixels()[(kH - 30) * kW + 30], kBlue);
}
