// Entry point of the game: reads the flags, opens the engine and runs the frame loop.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/render/Backends.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/SceneManager.h"
#include "data/DataFolderLock.h"
#include "startup/GameCore.h"
#include "startup/LoadScene.h"
#include "startup/Wiring.h"

namespace {

struct Options {
    bool headless = false;
    long long frames = 0;  // 0: until quit
    std::filesystem::path dataDir;
    std::filesystem::path screenshot;  // written from the last frame
};

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

// Flags this build does not know are skipped with a note, so that scripts written for a
// newer build still start this one.
bool Parse(int argc, char** argv, Options& out) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--frames" || a == "--data-dir" || a == "--screenshot") {
            if (!hasValue) {
                engine::Log::Error(std::string("zorbits: ") + std::string(a) + " needs a value");
                return false;
            }
            const std::string value(args[++i]);
            if (a == "--data-dir") {
                out.dataDir = value;
            } else if (a == "--screenshot") {
                out.screenshot = value;
            } else {
                char* end = nullptr;
                out.frames = std::strtoll(value.c_str(), &end, 10);
                if (!end || *end != '\0' || out.frames < 0) {
                    engine::Log::Error("zorbits: --frames wants a count, not \"" + value + "\"");
                    return false;
                }
            }
        } else if (engine::Settings::IsSettingFlag(a)) {
            // The settings read these themselves (Settings::Load); only the value is passed over.
            if (hasValue && !args[i + 1].starts_with("--")) ++i;
            else engine::Log::Warning(std::string("zorbits: ") + std::string(a) + " needs a value; the setting keeps its own");
        } else if (a.starts_with("--")) {
            // A value that follows an unknown flag goes with it.
            const bool takesValue = hasValue && !args[i + 1].starts_with("--");
            engine::Log::Info(std::string("zorbits: ignoring flag ") + std::string(a));
            if (takesValue) ++i;
        } else {
            engine::Log::Info("zorbits: ignoring argument " + std::string(a));
        }
    }
    return true;
}

// The two screens a session spends its time on, logged as they open and close, so that a
// script driving the window build knows where the game stands.
void NoteScreens() {
    static bool shown[2] = {false, false};
    static constexpr const char* kScreens[2] = {"StartPanel", "MainPanel"};
    for (int i = 0; i < 2; ++i) {
        const engine::GameObject* o = engine::GameObject::FindGlobal(std::string("Dialog/DialogRoot/NormalUI/") + kScreens[i]);
        const bool now = o && !o->IsDestroyed() && o->activeInHierarchy();
        if (now == shown[i]) continue;
        // The moment, on the clock the window logs its first frame by: from its opening on,
        // the screen takes taps.
        const double at = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        engine::Log::Info(std::string("zorbits: screen ") + kScreens[i] + (now ? " open" : " closed") + " at " + std::to_string(at) +
                          " (wall clock)");
        shown[i] = now;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    // Settings file, ZORBITS_* environment and --key value flags (server address, time-out,
    // cipher, data folder...), each overriding the one before; the data folder is the one the
    // engine uses.
    engine::Settings::Load(engine::Settings::DefaultConfigDir(), argc, argv);
    if (options.dataDir.empty()) options.dataDir = engine::Settings::DataDir();
    engine::Settings::Set(engine::Settings::kDataDir, options.dataDir.string());

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!Startup::WireGameOrReport()) return 1;

    // Held while the game runs: a second game on this folder would write over this one's save.
    std::string lockProblem;
    const auto folderLock = DataFolderLock::Take(options.dataDir, lockProblem);
    if (!folderLock) {
        engine::Log::Error("zorbits: " + lockProblem + "; exiting");
        return 3;
    }

    engine::ApplicationConfig config;
    config.dataDir = options.dataDir;
    engine::RegisterRenderBackends();
    // Headless with a screenshot wanted: draw offscreen, no display needed.
    if (options.headless && !options.screenshot.empty()) config.renderer = engine::CreateRenderer("offscreen");
    if (!options.headless) {
        const auto backends = engine::RendererBackendNames();
        if (std::find(backends.begin(), backends.end(), "sdl") != backends.end()) config.renderer = engine::CreateRenderer("sdl");
        if (!config.renderer) engine::Log::Info("zorbits: no window in this build; running headless");
    }
    // A window plays sound; headless runs stay silent.
    if (config.renderer && std::string_view(config.renderer->Name()) == "sdl") engine::AudioSystem::UseBackend(engine::AudioBackendKind::Sdl);
    // No window to be had, but a screenshot wanted: draw it offscreen.
    if (!config.renderer && !options.screenshot.empty()) config.renderer = engine::CreateRenderer("offscreen");
    engine::Application app(std::move(config));
    engine::Log::Info("zorbits: starting (data in " + options.dataDir.string() + ", renderer " + app.renderer().Name() + ")");

    // Start-up: the loading scene, then the main scene with the root object.
    LoadScene::RegisterScene(app.scenes());
    app.scenes().Register(LoadScene::kMainSceneName, [] { engine::GameObject::Create("GameRoot")->AddComponent<GameCore>(); });
    app.scenes().OpenFirstScene(LoadScene::kSceneName);

    const auto frames = app.Run(options.frames, [] {
        NoteScreens();
        return g_stop != 0;
    });
    engine::Log::Info("zorbits: stopped after " + std::to_string(frames) + " frames");
    if (!options.screenshot.empty() && !app.renderer().SaveScreenshot(options.screenshot)) {
        engine::Log::Error("zorbits: no screenshot written to " + options.screenshot.string() + " (renderer " + app.renderer().Name() + ")");
        return 1;
    }
    return 0;
}
