// A fresh headless engine per test, stepped frame by frame with a fixed frame time.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/object/Object.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Time.h"

// Device time that moves only when a test steps a frame.
class FakeClock final : public engine::Clock {
public:
    double MonotonicSeconds() override { return seconds; }
    std::int64_t UnixMillis() override { return 1'700'000'000'000 + static_cast<std::int64_t>(seconds * 1000.0); }
    double seconds = 1000.0;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_liveBefore = engine::ObjectRegistry::LiveCount();
        clock = std::make_shared<FakeClock>();
        engine::ApplicationConfig config;
        config.clock = clock;
        app = std::make_unique<engine::Application>(std::move(config));
    }
    void TearDown() override {
        app.reset();
        EXPECT_EQ(engine::ObjectRegistry::LiveCount(), m_liveBefore) << "objects outlived the engine";
    }

    void StepFrame(double seconds = 1.0 / 60.0) {
        clock->seconds += seconds;
        app->Step(seconds);
    }
    void StepFrames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) StepFrame(seconds);
    }

    std::shared_ptr<FakeClock> clock;
    std::unique_ptr<engine::Application> app;

private:
    std::size_t m_liveBefore = 0;
};
