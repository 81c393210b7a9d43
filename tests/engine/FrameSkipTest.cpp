// Offscreen frames are drawn only when the picture changes: a still screen is drawn once,
// and a moved, recoloured, retexted or re-parametrised graphic, a new size or a lost surface
// brings the drawing back; what was drawn last stays the picture captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/ScreenFixture.h"

namespace {

// Draws into memory, or skips where this build has no offscreen renderer.
class OffscreenTest : public ScreenFixture {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the choice is already
    // made when ScreenFixture::SetUp runs.
    OffscreenTest() { offscreen = true; }
    void SetUp() override {
        ScreenFixture::SetUp();
        // The cast gives null for another kind of renderer. Once it has passed, the tests can cast
        // to a reference without checking again.
        if (!dynamic_cast<engine::OffscreenRenderer*>(&app().renderer())) GTEST_SKIP() << "no offscreen renderer in this build";
    }
};

class FrameSkipTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // GTEST_SKIP returns only from the SetUp that calls it, so this one would go on building a
        // scene without the renderer it needs.
        if (IsSkipped()) return;
        canvas = &MakeCanvas();
        // A red square in the middle of the screen. The tests below read the pixel at its centre,
        // (375, 667) on a screen of 750 by 1334.
        box = &MakeImage("box", *canvas, {0, 0}, {200, 200}, engine::Color{1, 0, 0, 1});
        label = &SpawnUI("label", canvas);
        label->rectTransform()->SetSizeDelta({300, 80});
        label->AddComponent<engine::Text>()->SetText("开始");
        // Lets the new scene be laid out and drawn, so that the counts start from a screen at
        // rest.
        StepFrame(3);
    }
    // Frames drawn by the next `frames` steps.
    std::int64_t DrawnBy(int frames = 1) {
        // Works on the difference of a running counter, so frames drawn earlier, in SetUp or
        // within a change, do not count.
        const std::int64_t before = app().renderer().framesDrawn();
        StepFrame(frames);
        return app().renderer().framesDrawn() - before;
    }
    engine::GameObject* canvas = nullptr;
    engine::GameObject* box = nullptr;
    engine::GameObject* label = nullptr;
};

TEST_F(FrameSkipTest, AStillScreenIsDrawnOnceAndThenLeftAlone) {
    EXPECT_EQ(DrawnBy(30), 0);
    // At least 30, not exactly: the steps in SetUp may have skipped frames already.
    EXPECT_GE(app().renderer().framesSkipped(), 30);
    EXPECT_FALSE(app().renderer().lastFrameDrawn());
}

// An image that counts how often a frame's drawing asks for its picture.
class CountedImage : public engine::Image {
public:
    std::shared_ptr<const engine::Texture> mainTexture() const override {
        ++asked;
        return engine::Image::mainTexture();
    }
    // Mutable because mainTexture is const and still has to count.
    mutable int asked = 0;
};

// Nothing changed: the frame does not even walk the UI to find that out.
TEST_F(FrameSkipTest, AStillScreenIsNotWalked) {
#ifndef NDEBUG
    GTEST_SKIP() << "debug builds walk every frame they skip, to check that it is unchanged";
#endif
    engine::GameObject& o = SpawnUI("counted", canvas);
    auto* counted = o.AddComponent<CountedImage>();
    StepFrame(2);
    const int asked = counted->asked;
    // Without this the equality below would also hold for an image that is never asked at all.
    ASSERT_GT(asked, 0);
    StepFrame(30);
    EXPECT_EQ(counted->asked, asked);
    // The other half of the rule: skipping the walk must not make the renderer miss a change, so a
    // new colour brings both the drawing and the questions back.
    counted->SetColor({0, 1, 0, 1});
    EXPECT_EQ(DrawnBy(), 1);
    EXPECT_GT(counted->asked, asked);
}

// One step of the sequence below: a name for failure messages and the edit itself, which gets the
// same box and label each time.
struct Change {
    const char* what;
    std::function<void(engine::GameObject& box, engine::GameObject& label)> apply;
};

TEST_F(FrameSkipTest, EveryVisibleChangeIsDrawnOnceThenTheScreenRestsAgain) {
    // The entries build on one another, so their order matters. The spotlight entries need the
    // shader set before them, the second alpha needs the group added by the first, and the
    // destroyed child is the label that was just moved under the box. Hiding the box comes last
    // because nothing done to it afterwards would show. The word template is needed as the lambdas
    // take auto parameters, which makes the type of b dependent.
    const Change changes[] = {
        {"a move", [](auto& b, auto&) { b.rectTransform()->SetAnchoredPosition({40, 0}); }},
        {"a colour", [](auto& b, auto&) { b.template GetComponent<engine::Image>()->SetColor({0, 0, 1, 1}); }},
        {"a text", [](auto&, auto& l) { l.template GetComponent<engine::Text>()->SetText("继续"); }},
        {"a spotlight shader",
         [](auto& b, auto&) {
             // Shader, flag and vector are set within one frame and must cost one drawing
             // together. The entries that follow then change one of them at a time.
             engine::Material* m = b.template GetComponent<engine::Image>()->material();
             m->SetShader(std::string(engine::shaders::kSpotlightRect));
             m->SetFloat("_bNeedSet", 1.0f);
             m->SetVector("_MaskCull", {300, 600, 400, 700});
         }},
        {"the spotlight's hole moving",
         [](auto& b, auto&) { b.template GetComponent<engine::Image>()->material()->SetVector("_MaskCull", {320, 600, 420, 700}); }},
        // Parameters alone change the picture too: the frame must not be taken as unchanged.
        {"the spotlight switched off by its flag alone",
         [](auto& b, auto&) { b.template GetComponent<engine::Image>()->material()->SetFloat("_bNeedSet", 0.0f); }},
        {"the spotlight switched on again by its flag alone",
         [](auto& b, auto&) { b.template GetComponent<engine::Image>()->material()->SetFloat("_bNeedSet", 1.0f); }},
        {"the shader alone back to the plain one",
         [](auto& b, auto&) { b.template GetComponent<engine::Image>()->material()->SetShader(std::string(engine::shaders::kDefault)); }},
        {"a turn", [](auto& b, auto&) { b.rectTransform()->SetLocalRotation(30.0f); }},
        {"a new scale", [](auto& b, auto&) { b.rectTransform()->SetLocalScale({0.5f, 0.5f}); }},
        {"a new size", [](auto& b, auto&) { b.rectTransform()->SetSizeDelta({120, 90}); }},
        {"a widget's tint", [](auto& b, auto&) { b.template GetComponent<engine::Image>()->SetTint({0.5f, 0.5f, 0.5f, 1}); }},
        {"a group's alpha", [](auto& b, auto&) { b.template AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f); }},
        {"a group's alpha again", [](auto& b, auto&) { b.template GetComponent<engine::CanvasGroup>()->SetAlpha(0.25f); }},
        {"the order of two siblings", [](auto& b, auto&) { b.SetAsLastSibling(); }},
        {"a graphic switched off", [](auto&, auto& l) { l.template GetComponent<engine::Text>()->SetEnabled(false); }},
        {"a graphic switched on", [](auto&, auto& l) { l.template GetComponent<engine::Text>()->SetEnabled(true); }},
        {"a picture's pixels",
         [](auto& b, auto&) {
             auto texture = std::make_shared<engine::Texture>(4, 4);
             b.template GetComponent<engine::Image>()->SetSprite(engine::Sprite::Create(texture));
             // Without this step the new sprite itself would cause the drawing, and the test would
             // say nothing about the pixels. DrawnBy reads its counter after the change is
             // applied, so this frame is not counted.
             engine::Application::Current()->Step(1.0 / 60.0);  // drawn once with the first pixels
             for (engine::Pixel& p : texture->pixels()) p = 0xFF00FF00u;
             // The image still holds the same texture object, so neither sprite nor pointer shows
             // that its pixels were rewritten. This call announces it.
             texture->MarkChanged();
         }},
        {"another parent (turned and scaled)", [](auto& b, auto& l) { l.SetParent(&b); }},
        {"a destroyed object", [](auto& b, auto&) { engine::Destroy(b.GetChild(0)); }},
        {"a hidden object", [](auto& b, auto&) { b.SetActive(false); }},
    };
    // Each change must cost exactly one drawing in the next frame and none in the ten after. A
    // change that kept the screen busy would fail on the second check.
    for (const Change& c : changes) {
        c.apply(*box, *label);
        EXPECT_EQ(DrawnBy(), 1) << c.what;
        EXPECT_EQ(DrawnBy(10), 0) << "after " << c.what;
    }
}

TEST_F(FrameSkipTest, TheCapturedFrameIsTheLastPictureAndANewSizeRedraws) {
    auto& renderer = dynamic_cast<engine::OffscreenRenderer&>(app().renderer());
    box->GetComponent<engine::Image>()->SetColor({0, 1, 0, 1});
    // The first of these frames draws the green box and the other four have nothing new, so the
    // capture must still hold the picture of the first.
    StepFrame(5);
    const engine::Pixel centre = renderer.CaptureFrame()->At(375, 667);
    EXPECT_GT(engine::PixelG(centre), 200);
    EXPECT_LT(engine::PixelR(centre), 50);
    // Nothing in the scene is edited, so the new size alone has to bring the drawing back.
    renderer.Resize({600, 1000});
    EXPECT_EQ(DrawnBy(), 1);
}

// A frame drawn at once (a screenshot) draws the list as it was unless something drawn
// changed since; a change made just before is in it.
TEST_F(FrameSkipTest, AFrameDrawnAtOnceShowsAChangeMadeJustBefore) {
    auto& renderer = dynamic_cast<engine::OffscreenRenderer&>(app().renderer());
    StepFrame(2);
    renderer.DrawNow();
    EXPECT_GT(engine::PixelR(renderer.CaptureFrame()->At(375, 667)), 200);
    box->GetComponent<engine::Image>()->SetColor({0, 0, 1, 1});
    // Brings the UI up to date without stepping a frame, so the new colour reaches DrawNow before
    // any regular frame has handled it.
    engine::UiSystem::UpdateNow();
    renderer.DrawNow();
    const engine::Pixel centre = renderer.CaptureFrame()->At(375, 667);
    EXPECT_GT(engine::PixelB(centre), 200);
    EXPECT_LT(engine::PixelR(centre), 50);
}

// Two captures pixel for pixel: a failure names the first pixel that differs, as `got` and
// as `want` (called `wantIs`) have it.
void ExpectSamePixels(const engine::Texture& got, const engine::Texture& want, const std::string& what, const char* wantIs) {
    // Guards the indexing below, which uses the size of want for both pictures. A failed ASSERT
    // leaves only this helper, so callers that loop check HasFailure themselves.
    ASSERT_EQ(got.pixels().size(), want.pixels().size()) << what;
    for (std::size_t i = 0; i < want.pixels().size(); ++i)
        if (got.pixels()[i] != want.pixels()[i]) {
            // Turns the index back into a position: with a width of 750, index 1502 is x = 2, y =
            // 2.
            ADD_FAILURE() << what << ": pixel (" << i % want.width() << ", " << i / want.width() << ") is " << std::hex
                          << got.pixels()[i] << ", " << wantIs << " " << want.pixels()[i];
            // One wrong area can hold thousands of pixels, so the first one is enough.
            return;
        }
}

// A changed frame is drawn only where it changed; what it leaves alone must be what a whole
// redraw would draw there, under moving, fading, hiding, covering, turning, clipping and
// spotlight drawings.
class PartialRepaintTest : public OffscreenTest {
protected:

    // Makes a picture whose neighbouring pixels differ, so that a shift by one pixel or a wrong
    // scale shows up in a comparison. The seed gives each picture its own colours, alpha is the
    // same throughout, and the border of 4 is there for sliced images.
    static std::shared_ptr<const engine::Sprite> Picture(int w, int h, std::uint8_t alpha, int seed) {
        auto texture = std::make_shared<engine::Texture>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The mask wraps each channel into a byte. For x = 2, y = 1, seed = 1: red is 74 +
                // 50 = 124, green 53 + 20 = 73, blue (2 ^ 1) * 29 = 87.
                const std::uint32_t r = (x * 37 + seed * 50) & 0xFF, g = (y * 53 + seed * 20) & 0xFF, b = ((x ^ y) * 29) & 0xFF;
                texture->pixels()[static_cast<std::size_t>(y) * w + x] = (std::uint32_t(alpha) << 24) | (r << 16) | (g << 8) | b;
            }
        return engine::Sprite::Create(texture, {0.5f, 0.5f}, {4, 4, 4, 4});
    }
    // An even picture, so anything that varies on screen under or over it comes from something
    // else. The top byte of argb is the alpha.
    static std::shared_ptr<const engine::Sprite> OneColour(std::uint32_t argb) {
        auto texture = std::make_shared<engine::Texture>(8, 8);
        for (engine::Pixel& p : texture->pixels()) p = argb;
        return engine::Sprite::Create(texture);
    }
    // Returns the image component, not the object, as the tests mostly go on to edit the image.
    // The colour tints the sprite, so its alpha fades an opaque picture.
    engine::Image& Add(engine::GameObject& parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                       std::shared_ptr<const engine::Sprite> sprite, engine::Color colour = engine::Color::White()) {
        engine::GameObject& o = MakeImage(name, parent, pos, size, colour);
        auto* image = o.GetComponent<engine::Image>();
        image->SetSprite(std::move(sprite));
        return *image;
    }
    // The frame as drawn in part, against the same frame drawn whole.
    void ExpectSameAsWholeRedraw(int frame) {
        auto& renderer = dynamic_cast<engine::OffscreenRenderer&>(app().renderer());
        // Taken before DrawNow, which replaces the renderer's picture. The other way round, the
        // whole redraw would be compared with itself.
        const auto partial = renderer.CaptureFrame();
        renderer.DrawNow();
        const auto whole = renderer.CaptureFrame();
        ExpectSamePixels(*partial, *whole, "frame " + std::to_string(frame), "a whole redraw gives");
    }
};

TEST_F(PartialRepaintTest, WhatAFrameLeavesAloneIsWhatAWholeRedrawDraws) {
    auto& renderer = dynamic_cast<engine::OffscreenRenderer&>(app().renderer());
    engine::GameObject& canvas = MakeCanvas();
    Add(canvas, "ground", {0, 0}, {750, 1334}, Picture(64, 64, 255, 1));
    // Opaque and as large as the screen, so it hides the ground. Switching it off later uncovers
    // pixels that no earlier frame had to get right.
    engine::Image& cover = Add(canvas, "cover", {0, 0}, {750, 1334}, Picture(32, 32, 255, 2));
    // A white picture tinted black at half strength, which darkens all that was added before it.
    // Every small change beneath has to be blended through it again.
    engine::Image& dim = Add(canvas, "dim", {0, 0}, {750, 1334}, OneColour(0xFFFFFFFFu), {0, 0, 0, 0.5f});
    engine::Image& panel = Add(canvas, "panel", {0, 100}, {640, 560}, Picture(24, 24, 200, 3));
    panel.SetType(engine::ImageType::Sliced);
    std::vector<engine::Image*> shots;
    // Starts at x = -300 and goes right in steps of 50, with sizes that are no whole pixels. Solid
    // and see-through pictures take turns.
    for (int i = 0; i < 12; ++i)
        shots.push_back(&Add(canvas, "shot", {-300.0f + 50.0f * i, -200.0f}, {40.5f, 33.3f}, Picture(16, 16, i % 2 ? 255 : 140, 10 + i)));
    engine::Image& turning = Add(canvas, "turning", {120, 300}, {200, 120}, Picture(20, 12, 255, 4));
    engine::Image& spot = Add(canvas, "spot", {0, -450}, {750, 300}, OneColour(0xC0000000u));
    // From here on the image's look depends on material parameters as well, which change without
    // the image moving.
    spot.material()->SetShader(std::string(engine::shaders::kSpotlightRect));
    spot.material()->SetFloat("_bNeedSet", 1.0f);
    engine::GameObject& label = SpawnUI("label", &canvas);
    label.rectTransform()->SetSizeDelta({400, 80});
    label.AddComponent<engine::Text>()->SetText("秒伤 0");
    StepFrame(2);

    std::int64_t partFrames = 0;
    for (int frame = 0; frame < 48; ++frame) {
        // Shots move by 3.7, 7.4 or 11.1 to the right per frame, odd ones up and even ones down.
        // They drift across each other and rarely sit on whole pixels, so both the place left and
        // the place reached must be repainted with their soft edges.
        for (std::size_t i = 0; i < shots.size(); ++i) {
            auto* rt = shots[i]->gameObject()->rectTransform();
            const engine::Vec2 p = rt->anchoredPosition();
            rt->SetAnchoredPosition({p.x + 3.7f * static_cast<float>((i % 3) + 1), p.y + (i % 2 ? 5.3f : -2.1f)});
            // Switches each shot on or off every eleventh frame, staggered by its index: shot 0 at
            // frames 0, 11, 22 and so on, shot 1 at 10, 21, 32.
            if ((frame + static_cast<int>(i)) % 11 == 0) shots[i]->gameObject()->SetActive(!shots[i]->gameObject()->activeSelf());
        }
        turning.gameObject()->rectTransform()->SetLocalRotation(7.5f * frame);
        // The hole keeps its width of 200 and slides by 4 per frame, so its two edges change while
        // the image around it stays put.
        spot.material()->SetVector("_MaskCull", {100.0f + 4 * frame, 150, 300.0f + 4 * frame, 260});
        if (frame % 5 == 0) label.GetComponent<engine::Text>()->SetText("秒伤 " + std::to_string(frame * 131));
        // The intervals 7, 13 and 9 drift against each other, so the large changes meet in varied
        // combinations. At frame 45 both dim and cover are switched.
        if (frame % 7 == 3) dim.gameObject()->SetActive(!dim.gameObject()->activeSelf());
        if (frame % 13 == 6) cover.gameObject()->SetActive(!cover.gameObject()->activeSelf());
        if (frame % 9 == 4) panel.SetColor({1, 1, 1, frame % 2 ? 0.6f : 1.0f});
        StepFrame(1);
        // Counts frames that painted fewer than all 1,000,500 pixels. Full-screen switches fall on
        // ten of the 48 frames, which leaves 38 for small changes and gives the bound of 24 some
        // room.
        if (renderer.lastFrameDrawn() && renderer.lastPaintedPixels() < 750 * 1334) ++partFrames;
        ExpectSameAsWholeRedraw(frame);
        // Stops at the first bad frame, since the later ones would mostly repeat the same failure.
        if (HasFailure()) return;
    }
    EXPECT_GT(partFrames, 24) << "most frames change a small part of the screen and should draw only that";
}

// What lies under a full-screen picture is left out only where that picture hides it.
TEST_F(PartialRepaintTest, APictureCoveringTheScreenHidesWhatIsUnderItOnlyWhereItIsOpaque) {
    // The cover's opacity is the pixel's alpha combined with the tint's. Only when both are full
    // may the box be left out.
    struct Case {
        const char* what;
        std::uint32_t coverPixel;
        engine::Color tint;
        bool boxShows;
    };
    const Case cases[] = {
        {"an opaque cover", 0xFF204060u, engine::Color::White(), false},
        {"an opaque cover, tinted", 0xFF204060u, {0.5f, 1, 1, 1}, false},
        {"a see-through cover", 0xC0204060u, engine::Color::White(), true},
        {"an opaque cover faded", 0xFF204060u, {1, 1, 1, 0.7f}, true},
    };
    auto& renderer = dynamic_cast<engine::OffscreenRenderer&>(app().renderer());
    for (const Case& c : cases) {
        engine::GameObject& canvas = MakeCanvas();
        Add(canvas, "box", {0, 0}, {100, 100}, OneColour(0xFFFF0000u));
        Add(canvas, "cover", {0, 0}, {750, 1334}, OneColour(c.coverPixel), c.tint);
        StepFrame(1);
        renderer.DrawNow();
        const auto frame = renderer.CaptureFrame();
        // The box spans 325 to 425 across and 617 to 717 down, so (375, 667) lies in it and (100,
        // 100) does not. The cover has one colour, so the two pixels can differ only if the box
        // shows through.
        const bool differs = frame->At(375, 667) != frame->At(100, 100);
        EXPECT_EQ(differs, c.boxShows) << c.what;
        // Destroyed objects go at the end of a frame, so the step after this clears the screen for
        // the next case.
        engine::Destroy(&canvas);
        StepFrame(1);
    }
}

// A screen under an opaque picture over the whole screen (the start screen under a battle)
// is left out of the drawing: its animations repaint nothing. Anything that lets it show
// keeps it in.
TEST_F(PartialRepaintTest, AScreenCoveredWholeIsLeftOutAndItsAnimationsRepaintNothing) {
    // The cover must be opaque, reach all edges and stand straight for the lower screen to be left
    // out. Each case with leftOut false breaks one of these.
    struct Case {
        const char* what;
        std::uint32_t coverPixel;
        engine::Color tint;
        engine::Vec2 size;
        float turn;
        bool leftOut;
    };
    // The short cover leaves two rows free at the top and bottom, (1334 - 1330) / 2. The turned
    // one does span the screen: the corner (375, 667) lies at about (432, 697) along its own axes,
    // within its half size of 450 by 750. The lower screen is kept in all the same.
    const Case cases[] = {
        {"an opaque cover", 0xFF204060u, engine::Color::White(), {750, 1334}, 0, true},
        {"an opaque cover, tinted", 0xFF204060u, {0.5f, 1, 1, 1}, {750, 1334}, 0, true},
        {"an opaque cover larger than the screen", 0xFF204060u, engine::Color::White(), {800, 1400}, 0, true},
        {"a see-through cover", 0xC0204060u, engine::Color::White(), {750, 1334}, 0, false},
        {"an opaque cover faded", 0xFF204060u, {1, 1, 1, 0.7f}, {750, 1334}, 0, false},
        {"an opaque cover a little short of the screen", 0xFF204060u, engine::Color::White(), {750, 1330}, 0, false},
        {"an opaque cover turned", 0xFF204060u, engine::Color::White(), {900, 1500}, 5, false},
    };
    auto& renderer = dynamic_cast<engine::OffscreenRenderer&>(app().renderer());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& under = MakeCanvas("Under");
        engine::Image& moving = Add(under, "moving", {0, 0}, {100, 100}, OneColour(0xFFFF0000u));
        engine::GameObject& over = MakeCanvas("Over");
        // Puts this canvas above the other, which the leaving out depends on.
        over.GetComponent<engine::Canvas>()->SetSortingOrder(1);
        engine::Image& cover = Add(over, "cover", {0, 0}, c.size, OneColour(c.coverPixel), c.tint);
        cover.transform().SetLocalRotation(c.turn);
        StepFrame(2);
        // Looks for the moving image by its texture. Each case makes a new texture, so a match
        // cannot come from another image or an earlier case.
        const auto shows = [&] {
            const auto& list = renderer.lastDrawList();
            return std::any_of(list.commands.begin(), list.commands.end(),
                               [&](const engine::DrawCommand& d) { return d.texture == moving.mainTexture(); });
        };
        // Both are bools, so they must be opposites: present when not left out, absent when left
        // out.
        EXPECT_NE(shows(), c.leftOut);
        moving.transform().SetLocalPosition({40, 60});
        if (c.leftOut) {
            // The move happens under the cover, so the frame must be skipped altogether, not just
            // painted small.
            const std::int64_t before = renderer.framesDrawn();
            StepFrame(1);
            EXPECT_EQ(renderer.framesDrawn(), before);
        } else {
            StepFrame(1);
            // Where the lower screen can show, the move has to be painted, and correctly so.
            ExpectSameAsWholeRedraw(0);
        }
        engine::Destroy(&under);
        engine::Destroy(&over);
        StepFrame(1);
    }
}

// Pictures drawn again are blended from copies kept ready (scaled, tinted, see-through
// parts skipped): pixel for pixel what the first drawing gave, however placed.
TEST_F(PartialRepaintTest, APictureDrawnAgainIsThePictureDrawnFirst) {
    auto& renderer = dynamic_cast<engine::OffscreenRenderer&>(app().renderer());
    engine::GameObject& canvas = MakeCanvas();
    Add(canvas, "ground", {0, 0}, {750, 1334}, Picture(64, 64, 255, 1));
    // Rows of clear, faint, half and solid stretches, some solid ones long enough to copy.
    auto texture = std::make_shared<engine::Texture>(48, 36);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 48; ++x) {
            // Shifts the pattern by three pixels per row, so the stretches run diagonally and
            // start at another column in each row. At x = 10, y = 5 the band is 25 % 24 = 1, which
            // is clear.
            const int band = (x + 3 * y) % 24;
            // In each 24 pixels: three clear, two at 40, two at 128, one at 254 and sixteen solid.
            // The 254 is one short of opaque, so treating it as solid would change the result.
            const std::uint32_t a = band < 3 ? 0 : band < 5 ? 40 : band < 7 ? 128 : band < 8 ? 254 : 255;
            // The largest values are 47 * 5 = 235 and 35 * 7 = 245, so neither channel spills into
            // the next and no mask is needed.
            texture->pixels()[static_cast<std::size_t>(y) * 48 + x] = (a << 24) | (std::uint32_t(x * 5) << 16) | (std::uint32_t(y * 7) << 8) | 0x33u;
        }
    const auto patterned = engine::Sprite::Create(texture, {0.5f, 0.5f}, {6, 6, 6, 6});
    struct Case {
        engine::Vec2 pos, size;
        engine::Color tint;
        bool flip, sliced;
    };
    // Each case takes another way of placing the same sprite: fractional position, scaling up and
    // down, tint, fading, mirroring and slicing. All share one texture, so copies kept for one
    // size or tint must not be used for another.
    const Case cases[] = {
        {{-300, 500}, {48, 36}, engine::Color::White(), false, false},         // as it is
        {{-200.37f, 480.61f}, {48, 36}, engine::Color::White(), false, false}, // between pixels
        {{-60.5f, 470.2f}, {131.3f, 77.7f}, engine::Color::White(), false, false},  // larger
        {{120.25f, 460}, {29.4f, 17.1f}, {0.6f, 1.0f, 0.3f, 0.8f}, false, false},   // smaller, tinted
        {{260, 430.5f}, {97, 71}, {1, 1, 1, 0.5f}, true, false},                // mirrored, faded
        {{0, 200}, {320.6f, 150.3f}, {0.9f, 0.7f, 1, 1}, false, true},          // nine-sliced
        {{-100.4f, 490.3f}, {140.2f, 40.7f}, engine::Color::White(), false, false},  // over two others
    };
    for (const Case& c : cases) {
        engine::Image& image = Add(canvas, "picture", c.pos, c.size, patterned, c.tint);
        if (c.sliced) image.SetType(engine::ImageType::Sliced);
        // A negative width scale mirrors the picture about its pivot without changing its size.
        if (c.flip) image.gameObject()->rectTransform()->SetLocalScale({-1, 1});
    }
    engine::GameObject& label = SpawnUI("label", &canvas);
    label.rectTransform()->SetSizeDelta({400, 80});
    // Off whole pixels, so that the glyphs too have to be placed between them.
    label.rectTransform()->SetAnchoredPosition({10.3f, -100.6f});
    auto* text = label.AddComponent<engine::Text>();
    text->SetText("伤害 1234");
    label.AddComponent<engine::Outline>();  // four copies of each glyph under it
    text->SetColor({1.0f, 217.0f / 255.0f, 54.0f / 255.0f, 1.0f});
    engine::UiSystem::UpdateNow();  // laid out, not yet drawn
    renderer.DrawNow();
    const auto first = renderer.CaptureFrame();
    // Twice, because a copy may be made by one drawing and first used by the next.
    for (int again = 1; again <= 2; ++again) {
        renderer.DrawNow();
        const auto later = renderer.CaptureFrame();
        ExpectSamePixels(*later, *first, "drawing " + std::to_string(again), "first drawn");
    }
}

// A text is blended once as a picture of its glyphs and their outline's copies: what the
// player sees is the glyphs blended one by one, but for the rounding of the blends where
// see-through edges overlap (each blend one by one rounds down once).
TEST_F(PartialRepaintTest, ATextDrawnAsOnePictureLooksLikeItsGlyphsDrawnOneByOne) {
    auto& renderer = dynamic_cast<engine::OffscreenRenderer&>(app().renderer());
    engine::GameObject& canvas = MakeCanvas();
    // One even colour, so both labels blend with the same ground and their pixels can be compared
    // directly. It also lets a changed pixel be told from an untouched one.
    Add(canvas, "ground", {0, 0}, {750, 1334}, OneColour(0xFF3060A0u));
    // Both labels come from here and differ only in height, until the second is given another
    // shader.
    auto label = [&](float y) -> engine::Text& {
        engine::GameObject& o = SpawnUI("label", &canvas);
        o.rectTransform()->SetSizeDelta({400, 100});
        o.rectTransform()->SetAnchoredPosition({0, y});
        auto* text = o.AddComponent<engine::Text>();
        text->SetText("伤害 -2468");
        text->SetFontSize(40);
        text->SetColor({1.0f, 217.0f / 255.0f, 54.0f / 255.0f, 1.0f});
        o.AddComponent<engine::Outline>();
        return *text;
    };
    // UI heights run up and pixel rows run down: this label is centred on row 667 - 200 = 467, the
    // one at -100 on row 767. That is where the 300 rows between the compared pixels come from.
    label(200);
    // Another shader: its quads are blended one by one, as before a text became one picture.
    label(-100).material()->SetShader("UI/OneByOne");
    engine::UiSystem::UpdateNow();
    renderer.DrawNow();
    const auto frame = renderer.CaptureFrame();
    int lit = 0, worst = 0;
    // Covers the 400 by 100 area of the upper label, rows 417 to 516 and columns 175 to 574.
    for (int y = 1334 / 2 - 200 - 50; y < 1334 / 2 - 200 + 50; ++y)
        for (int x = 375 - 200; x < 375 + 200; ++x) {
            const engine::Pixel a = frame->At(x, y), b = frame->At(x, y + 300);
            // Counts pixels that differ from the ground, leaving alpha aside. Without it, two
            // labels that were both missing would compare as equal.
            if ((a & 0xFFFFFFu) != 0x3060A0u) ++lit;
            // Takes the channels one at a time, blue, green and red, and keeps the largest
            // difference found anywhere.
            for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        }
    EXPECT_GT(lit, 1500) << "the text was drawn";
    EXPECT_LE(worst, 6) << "a channel differs by more than rounding";
}

// A frame is blended in horizontal bands on several threads: each band's rows must come out
// as one thread draws them, for pictures that cross band edges overlapped, tinted, turned,
// clipped, spotlit, filled as a dial (drawn by SDL between the bands' blits) and as text.
TEST_F(PartialRepaintTest, AFrameDrawnInBandsIsTheFrameDrawnOnOneThread) {
    auto& renderer = dynamic_cast<engine::OffscreenRenderer&>(app().renderer());
    engine::GameObject& canvas = MakeCanvas();
    Add(canvas, "ground", {0, 0}, {750, 1334}, Picture(64, 64, 255, 1));
    engine::Image& dim = Add(canvas, "dim", {0, 0}, {750, 1334}, OneColour(0xFFFFFFFFu), {0, 0, 0, 0.3f});
    engine::Image& panel = Add(canvas, "panel", {0, 100}, {640, 560}, Picture(24, 24, 200, 3), {0.8f, 1, 0.6f, 0.9f});
    panel.SetType(engine::ImageType::Sliced);
    std::vector<engine::Image*> shots;
    // Placed 27.3 apart but 61.5 wide, so neighbours overlap and the order of blending matters. A
    // band that drew them in another order would give other colours.
    for (int i = 0; i < 24; ++i)
        shots.push_back(&Add(canvas, "shot", {-330.0f + 27.3f * i, -200.0f + 13.7f * (i % 5)}, {61.5f, 47.3f},
                             Picture(16, 16, i % 3 ? 255 : 140, 10 + i), i % 2 ? engine::Color::White() : engine::Color{1, 0.5f, 0.7f, 0.8f}));
    engine::Image& turning = Add(canvas, "turning", {120, 300}, {200, 120}, Picture(20, 12, 200, 4), {0.9f, 0.9f, 1, 1});
    engine::Image& dial = Add(canvas, "dial", {-200, 420}, {180, 180}, Picture(32, 32, 255, 6));
    // A filled image shows only part of its picture, set by the fill amount in the loop below.
    dial.SetType(engine::ImageType::Filled);
    engine::GameObject& view = SpawnUI("view", &canvas);
    view.rectTransform()->SetSizeDelta({300, 170});
    view.rectTransform()->SetAnchoredPosition({150.5f, -420.3f});
    view.AddComponent<engine::RectMask>();
    std::vector<engine::Image*> clipped;
    // The view is 300 wide, from -150 to 150. The first row spans -205 to -75, so it is cut at the
    // left edge, and the others are cut elsewhere as they move up.
    for (int i = 0; i < 6; ++i) clipped.push_back(&Add(view, "row", {-140.0f + 60 * i, -70.0f + 33 * i}, {130, 90}, Picture(24, 20, 255, 20 + i)));
    engine::Image& spot = Add(canvas, "spot", {0, -50}, {750, 300}, OneColour(0x90000000u));
    spot.material()->SetShader(std::string(engine::shaders::kSpotlightRect));
    spot.material()->SetFloat("_bNeedSet", 1.0f);
    engine::GameObject& label = SpawnUI("label", &canvas);
    label.rectTransform()->SetSizeDelta({400, 90});
    label.rectTransform()->SetAnchoredPosition({10.3f, 13.6f});
    auto* text = label.AddComponent<engine::Text>();
    text->SetFontSize(48);
    label.AddComponent<engine::Outline>();
    StepFrame(2);

    // Compares in a fixed direction: the banded picture is what is tested, the one drawn on a
    // single thread is the measure.
    auto expectSame = [&](const char* what, int frame, const std::shared_ptr<engine::Texture>& banded,
                          const std::shared_ptr<engine::Texture>& alone) {
        ExpectSamePixels(*banded, *alone, std::string(what) + ", frame " + std::to_string(frame), "one thread draws");
    };
    for (int frame = 0; frame < 12; ++frame) {
        for (std::size_t i = 0; i < shots.size(); ++i) {
            auto* rt = shots[i]->gameObject()->rectTransform();
            const engine::Vec2 p = rt->anchoredPosition();
            // Steps of 15.3 up or 12.1 down carry the shots over the edges between bands as the
            // frames go by.
            rt->SetAnchoredPosition({p.x + 3.7f * static_cast<float>((i % 3) + 1), p.y + (i % 2 ? 15.3f : -12.1f)});
        }
        for (std::size_t i = 0; i < clipped.size(); ++i) {
            auto* rt = clipped[i]->gameObject()->rectTransform();
            rt->SetAnchoredPosition(rt->anchoredPosition() + engine::Vec2{0, 9.1f});
        }
        turning.gameObject()->rectTransform()->SetLocalRotation(11.5f * frame);
        // Goes from 0.08 to 0.96, so the dial is partly filled in all twelve frames.
        dial.SetFillAmount(0.08f * static_cast<float>(frame + 1));
        spot.material()->SetVector("_MaskCull", {100.0f + 9 * frame, 150, 300.0f + 9 * frame, 260});
        text->SetText("伤害 " + std::to_string(frame * 1379));
        if (frame % 4 == 2) dim.gameObject()->SetActive(!dim.gameObject()->activeSelf());
        // Drawn where it changed in bands whose edges fall on every kind of row, then whole
        // on one thread, then whole in bands again.
        const int bands = 2 + frame % 6;
        // The count runs from 2 to 7 and then once more, so the band edges lie on other rows from
        // frame to frame.
        renderer.SetPainterThreads(bands);
        StepFrame(1);
        // Must be taken before the thread count is changed and DrawNow replaces the partly drawn
        // picture.
        const auto partial = renderer.CaptureFrame();
        renderer.SetPainterThreads(1);
        // The same scene with no step in between, so a difference can come only from how it was
        // drawn.
        renderer.DrawNow();
        const auto alone = renderer.CaptureFrame();
        renderer.SetPainterThreads(bands);
        renderer.DrawNow();
        expectSame("drawn where it changed, in bands", frame, partial, alone);
        expectSame("drawn whole, in bands", frame, renderer.CaptureFrame(), alone);
        // Leaves the loop rather than the test, so the thread setting below is still put back.
        if (HasFailure()) break;
    }
    renderer.SetPainterThreads(0);
}

TEST_F(PartialRepaintTest, ASmallChangeDrawsASmallPart) {
    auto& renderer = dynamic_cast<engine::OffscreenRenderer&>(app().renderer());
    engine::GameObject& canvas = MakeCanvas();
    Add(canvas, "ground", {0, 0}, {750, 1334}, Picture(64, 64, 255, 1));
    engine::Image& shot = Add(canvas, "shot", {0, 0}, {20, 20}, Picture(8, 8, 255, 5));
    StepFrame(2);
    // The shot covers columns 365 to 385 and then 375 to 395, on rows 657 to 677. On a grid of 32
    // both places lie in columns 352 to 416 and rows 640 to 704, which is four cells or 4096
    // pixels.
    shot.gameObject()->rectTransform()->SetAnchoredPosition({10, 0});
    StepFrame(1);
    ASSERT_TRUE(renderer.lastFrameDrawn());
    // The old and the new place, on the change grid with its margin.
    EXPECT_LE(renderer.lastPaintedPixels(), 4 * 32 * 32);
    // A count of 0 would meet the upper bound too, though the shot did move.
    EXPECT_GT(renderer.lastPaintedPixels(), 0);
}

}  // namespace
