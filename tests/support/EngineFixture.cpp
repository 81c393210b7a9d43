/*
 * Builds the engine before each test and takes it down afterwards. SetUp prepares the logs,
 * folders, asset roots and random seed and counts the live objects before StartEngine makes the
 * clock and the application. TearDown drops the engine first, then compares the count, resets the
 * global sources and removes the folders last. Every step method ends in StepFrameWith, which
 * moves the clock and the engine by the same time.
 */
#include "support/EngineFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/object/Object.h"
#include "engine/runtime/Random.h"

namespace {

// The shipped assets, wherever the test runs from. Without them the game's screens and
// actors are not built and tests would fail far from the cause (or crash): the whole
// binary stops here instead, with the reason.
std::filesystem::path RepositoryAssets() {
    // A static local, so the folders are searched once per process and later tests reuse the
    // result.
    static const std::filesystem::path found = [] {
        for (const auto& root : engine::Resources::DefaultRoots())
            if (std::filesystem::exists(root / "sprites.json")) return root;
        std::fprintf(stderr, "EngineFixture: the game's assets folder was not found (searched $ZORBITS_ASSETS_DIR, ./assets, "
                             "$ZORBITS_SOURCE_DIR/assets and the source tree); set ZORBITS_ASSETS_DIR\n");
        std::exit(1);
        return std::filesystem::path{};
    }();
    return found;
}

}  // namespace

void EngineFixture::SetUp() {
    m_logs = std::make_unique<LogCapture>();
    m_data = std::make_unique<TempDir>("zorbits-data");
    m_assets = std::make_unique<TempDir>("zorbits-assets");
    engine::Resources::SetRoots({m_assets->path(), RepositoryAssets()});
    engine::Random::SetSource(nullptr);
    engine::Random::Seed(seed);
    // Counted before the engine starts, so objects the engine makes itself must be gone at
    // teardown too.
    m_liveBefore = engine::ObjectRegistry::LiveCount();
    StartEngine();
}

void EngineFixture::StartEngine() {
    // A restart also gets a new clock, so device time begins again at kStartUnixMillis.
    m_clock = std::make_shared<FakeClock>();
    engine::ApplicationConfig config;
    config.dataDir = m_data->path();
    config.clock = m_clock;
    // Called after the defaults are set, so an override can replace them.
    ConfigureApplication(config);
    m_app = std::make_unique<engine::Application>(std::move(config));
}

// Resetting an empty pointer does nothing, so a test may shut down early and TearDown can still
// call this.
void EngineFixture::ShutdownEngine() { m_app.reset(); }

void EngineFixture::RestartEngine() {
    ShutdownEngine();
    StartEngine();
}

void EngineFixture::TearDown() {
    ShutdownEngine();
    if (checkLeaks) {
        EXPECT_EQ(engine::ObjectRegistry::LiveCount(), m_liveBefore) << "objects outlived the engine";
    }
    engine::Random::SetSource(nullptr);
    engine::Resources::SetRoots({RepositoryAssets()});
    if (HasFailure() && m_logs && !m_logs->records().empty()) std::printf("--- engine log ---\n%s", m_logs->Dump().c_str());
    m_logs.reset();
    m_assets.reset();
    m_data.reset();
}

void EngineFixture::StepFrame(int count) {
    for (int i = 0; i < count; ++i) StepFrameWith(kFrameSeconds);
}

void EngineFixture::StepFrameWith(double seconds) {
    m_clock->Advance(seconds);
    m_app->Step(seconds);
}

void EngineFixture::StepSeconds(double seconds) {
    // The small subtraction keeps a quotient such as 30.0000000001 at 30 frames instead of 31.
    // Zero seconds still steps one frame.
    const int frames = static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-9));
    StepFrame(frames < 1 ? 1 : frames);
}

engine::GameObject& EngineFixture::Spawn(std::string name, engine::GameObject* parent) {
    return *engine::GameObject::Create(std::move(name), parent);
}

engine::GameObject& EngineFixture::SpawnUI(std::string name, engine::GameObject* parent) {
    return *engine::GameObject::CreateUI(std::move(name), parent);
}

void EngineFixture::WriteAsset(std::string_view relativePath, std::string_view text) { m_assets->Write(relativePath, text); }
