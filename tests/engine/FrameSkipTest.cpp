// Offscreen frames are drawn only when the picture changes: a still screen is drawn once,
// and a moved, recoloured, retexted or re-parametrised graphic, a new size or a lost surface
// brings the drawing back; what was drawn last stays the picture captured.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ScreenFixture.h"

namespace {

class FrameSkipTest : public ScreenFixture {
protected:
    FrameSkipTest() { offscreen = true; }
    void SetUp() override {
        ScreenFixture::SetUp();
        if (!dynamic_cast<engine::OffscreenRenderer*>(&app().renderer())) GTEST_SKIP() << "no offscreen renderer in this build";
        canvas = &MakeCanvas();
        box = &MakeImage("box", *canvas, {0, 0}, {200, 200}, engine::Color{1, 0, 0, 1});
        label = &SpawnUI("label", canvas);
        label->rectTransform()->SetSizeDelta({300, 80});
        label->AddComponent<engine::Text>()->SetText("开始");
        StepFrame(3);
    }
    // Frames drawn by the next `frames` steps.
    std::int64_t DrawnBy(int frames = 1) {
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
    EXPECT_GE(app().renderer().framesSkipped(), 30);
    EXPECT_FALSE(app().renderer().lastFrameDrawn());
}

struct Change {
    const char* what;
    std::function<void(engine::GameObject& box, engine::GameObject& label)> apply;
};

TEST_F(FrameSkipTest, EveryVisibleChangeIsDrawnOnceThenTheScreenRestsAgain) {
    const Change changes[] = {
        {"a move", [](auto& b, auto&) { b.rectTransform()->SetAnchoredPosition({40, 0}); }},
        {"a colour", [](auto& b, auto&) { b.template GetComponent<engine::Image>()->SetColor({0, 0, 1, 1}); }},
        {"a text", [](auto&, auto& l) { l.template GetComponent<engine::Text>()->SetText("继续"); }},
        {"a spotlight shader",
         [](auto& b, auto&) {
             engine::Material* m = b.template GetComponent<engine::Image>()->material();
             m->SetShader(std::string(engine::shaders::kSpotlightRect));
             m->SetFloat("_bNeedSet", 1.0f);
             m->SetVector("_MaskCull", {300, 600, 400, 700});
         }},
        {"the spotlight's hole moving",
         [](auto& b, auto&) { b.template GetComponent<engine::Image>()->material()->SetVector("_MaskCull", {320, 600, 420, 700}); }},
        {"a hidden object", [](auto& b, auto&) { b.SetActive(false); }},
    };
    for (const Change& c : changes) {
        c.apply(*box, *label);
        EXPECT_EQ(DrawnBy(), 1) << c.what;
        EXPECT_EQ(DrawnBy(10), 0) << "after " << c.what;
    }
}

TEST_F(FrameSkipTest, TheCapturedFrameIsTheLastPictureAndANewSizeRedraws) {
    auto& renderer = dynamic_cast<engine::OffscreenRenderer&>(app().renderer());
    box->GetComponent<engine::Image>()->SetColor({0, 1, 0, 1});
    StepFrame(5);
    const engine::Pixel centre = renderer.CaptureFrame()->At(375, 667);
    EXPECT_GT(engine::PixelG(centre), 200);
    EXPECT_LT(engine::PixelR(centre), 50);
    renderer.Resize({600, 1000});
    EXPECT_EQ(DrawnBy(), 1);
}

}  // namespace
