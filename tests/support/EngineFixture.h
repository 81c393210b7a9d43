// EngineFixture: a fresh headless engine per test: null renderer, fixed frame step, seeded
// random generator, fake clock, temporary data and asset folders, log capture, and a check at
// teardown that no object outlived the engine.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // Called before each engine start (also on RestartEngine): adjust the configuration.
    virtual void ConfigureApplication(engine::ApplicationConfig& config) {}

    engine::Application& app() { return *m_app; }
    FakeClock& clock() { return *m_clock; }
    LogCapture& logs() { return *m_logs; }
    const std::filesystem::path& dataDir() const { return m_data->path(); }
    // Searched before the repository's assets/ folder.
    const std::filesystem::path& assetsDir() const { return m_assets->path(); }

    // One frame of kFrameSeconds (the fake clock moves with it), `count` times.
    void StepFrame(int count = 1);
    // One frame of `seconds`.
    void StepFrameWith(double seconds);
    // Fixed frames until at least `seconds` have passed.
    void StepSeconds(double seconds);

    // A new active object (a root of the active scene unless `parent` is given).
    engine::GameObject& Spawn(std::string name, engine::GameObject* parent = nullptr);
    engine::GameObject& SpawnUI(std::string name, engine::GameObject* parent = nullptr);

    // Writes a file into the test's asset folder ("ui_prefab/panel/X.json").
    void WriteAsset(std::string_view relativePath, std::string_view text);

    // Tears the engine down (as quitting would not: no quit hooks) and starts a new one on
    // the same data folder.
    void RestartEngine();
    void ShutdownEngine();

    std::uint32_t seed = 12345;
    // Off for a test that leaves objects behind on purpose.
    bool checkLeaks = true;

private:
    void StartEngine();

    std::unique_ptr<LogCapture> m_logs;
    std::unique_ptr<TempDir> m_data;
    std::unique_ptr<TempDir> m_assets;
    std::shared_ptr<FakeClock> m_clock;
    std::unique_ptr<engine::Application> m_app;
    std::size_t m_liveBefore = 0;
};
