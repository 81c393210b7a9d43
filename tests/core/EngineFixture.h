// A fresh headless engine per test, stepped frame by frame with a fixed frame time.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/object/Object.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_liveBefore = engine::ObjectRegistry::LiveCount();
        app = std::make_unique<engine::Application>();
    }
    void TearDown() override {
        app.reset();
        EXPECT_EQ(engine::ObjectRegistry::LiveCount(), m_liveBefore) << "objects outlived the engine";
    }

    void StepFrame(double seconds = 1.0 / 60.0) { app->Step(seconds); }
    void StepFrames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) app->Step(seconds);
    }

    std::unique_ptr<engine::Application> app;

private:
    std::size_t m_liveBefore = 0;
};
