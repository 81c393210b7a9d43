// The frame-rate meter.
#include "core/FPS.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace {

class FPSTest : public EngineFixture {};

TEST_F(FPSTest, SteadySixtyFramesShowSixty) {
    // 45 differs from the measured 60, so the last check would notice if the meter wrote its
    // reading or its zero target to the engine.
    engine::Application::SetTargetFrameRate(45);
    engine::GameObject* object = engine::GameObject::CreateUI("FPS");
    FPS* fps = object->AddComponent<FPS>();
    fps->fpsText = engine::Ref<engine::Text>(object->AddComponent<engine::Text>());
    StepFrame(120);
    EXPECT_EQ(fps->shownText(), "60");
    EXPECT_EQ(fps->fpsText->text(), "60");
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);  // a target of 0 leaves the rate alone
}

TEST_F(FPSTest, TargetSetsTheEngineFrameRate) {
    engine::Application::SetTargetFrameRate(45);
    engine::GameObject* object = engine::GameObject::Create("FPS");
    // The object is inactive while the component is added, so fpsTarget is already 30 when
    // activation lets the component run.
    object->SetActive(false);
    object->AddComponent<FPS>()->fpsTarget = 30;
    object->SetActive(true);
    StepFrame();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST_F(FPSTest, ZeroIntervalWithATimelessFrameShowsNothingWrong) {
    FPS* fps = engine::GameObject::Create("FPS")->AddComponent<FPS>();
    fps->updateInterval = 0.0f;
    // Two frames of zero length leave no elapsed time to divide by, so no text may appear yet.
    // They still count, which makes the later reading 3 / 0.1 = 30.
    StepFrameWith(0.0);
    StepFrameWith(0.0);
    EXPECT_TRUE(fps->shownText().empty());
    StepFrameWith(0.1);
    EXPECT_EQ(fps->shownText(), "30");  // three frames counted over 0.1 s
}

}  // namespace
