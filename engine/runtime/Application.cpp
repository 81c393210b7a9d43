#include "engine/runtime/Application.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/TaskScheduler.h"

namespace engine {
namespace {

// The shortest pause between two frames when input ends a pause early.
constexpr std::chrono::milliseconds kMinFrameGap{4};
// A screen still for this many frames running, with nothing under way, is idle: the world is
// stepped again when input arrives, when a task's wait for time ends, or after kIdleFrameGap,
// whichever comes first. The gap bounds how late a change that the game's own updates make
// on their own (a countdown's next second, a sound's end) can show.
constexpr int kStillFramesBeforeIdle = 3;
constexpr std::chrono::milliseconds kIdleFrameGap{100};

std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

template <class F>
void GuardedSystem(FrameSystem* system, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e, std::string("system ") + system->Name() + " " + what);
    } catch (...) {
        Log::Exception("unknown exception", std::string("system ") + system->Name() + " " + what);
    }
}

}  // namespace

const char* ToString(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "Input";
        case FramePhase::EventSystem: return "EventSystem";
        case FramePhase::Physics: return "Physics";
        case FramePhase::Update: return "Update";
        case FramePhase::Tasks: return "Tasks";
        case FramePhase::LateUpdate: return "LateUpdate";
        case FramePhase::Animation: return "Animation";
        case FramePhase::Render: return "Render";
        case FramePhase::EndOfFrame: return "EndOfFrame";
    }
    return "?";
}

Application::Application(ApplicationConfig config)
    : m_dataDir(std::move(config.dataDir)),
      m_clock(config.clock ? std::move(config.clock) : std::make_shared<SystemClock>()),
      m_renderer(config.renderer ? std::move(config.renderer) : std::make_unique<NullRenderer>()) {
    if (s_current) throw std::logic_error("Application: one is already running");
    s_current = this;
    s_targetFrameRate = config.targetFrameRate;
    Time::Reset();
    m_startSeconds = m_clock->MonotonicSeconds();
    if (!m_dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_dataDir, ec);
        if (ec) Log::Error("Application: cannot make data folder " + m_dataDir.string() + ": " + ec.message());
    }
    m_world = std::make_unique<World>();
    m_scenes = std::make_unique<SceneManager>();
    m_tasks = std::make_unique<TaskScheduler>();
    m_prefs = std::make_unique<PrefsStore>(m_dataDir.empty() ? std::filesystem::path{} : m_dataDir / "prefs.json");
}

Application::~Application() {
    // Objects go first (their OnDestroy may still talk to systems), then the systems, newest
    // first. Tasks are ended before the objects they belong to.
    m_tasks->Clear();
    m_scenes->UnloadAll();
    m_tasks->Clear();
    while (!m_systems.empty()) m_systems.pop_back();
    m_graveyard.clear();
    m_prefs->Save();
    m_scenes.reset();
    m_tasks.reset();
    m_world.reset();
    m_renderer.reset();
    Resources::ClearCache();
    s_current = nullptr;
    for (auto& hook : ResetHooks()) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Exception(e, "Application reset hook");
        }
    }
}

void Application::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

int Application::targetFrameRate() { return s_targetFrameRate; }

void Application::SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }

void Application::SetRenderer(std::unique_ptr<Renderer> renderer) {
    m_renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

// ---------------------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------------------

void Application::Step(double realDeltaSeconds) {
    if (m_quitDone || m_inFrame) return;
    m_inFrame = true;
    Time::BeginFrame(realDeltaSeconds, m_paused);
    // The fixed order; see the class comment. Nothing may be moved between phases without
    // checking the game: the root object's Update drives the managers, tasks wait on them.
    for (int p = 0; p < kFramePhaseCount; ++p) RunPhase(static_cast<FramePhase>(p));
    m_inFrame = false;
    m_graveyard.clear();
    if (m_quitRequested) FinishQuit();
}

void Application::RunPhase(FramePhase phase) {
    m_phase = phase;
    switch (phase) {
        case FramePhase::Update:
            m_world->RunStartAndUpdate();
            RunSystems(phase);
            break;
        case FramePhase::Tasks:
            m_tasks->ResumeReady();
            RunSystems(phase);
            break;
        case FramePhase::LateUpdate:
            m_world->RunLateUpdate();
            RunSystems(phase);
            break;
        case FramePhase::Render:
            try {
                m_renderer->RenderFrame(*this);
            } catch (const std::exception& e) {
                Log::Exception(e, std::string("renderer ") + m_renderer->Name());
            }
            RunSystems(phase);
            break;
        case FramePhase::EndOfFrame:
            RunSystems(phase);
            // Destruction last: anything processed earlier in the frame may expect a
            // destroyed object to be gone only after it has run.
            m_world->FlushDestroyed();
            m_scenes->ProcessPendingLoads();
            break;
        default:
            RunSystems(phase);
            break;
    }
}

void Application::RunSystems(FramePhase phase) {
    const unsigned bit = 1u << static_cast<unsigned>(phase);
    // A snapshot: systems added meanwhile start next frame; removed ones are skipped.
    std::vector<std::pair<FrameSystem*, std::uint64_t>> run;
    for (const auto& e : m_systems)
        if (e.phaseMask & bit) run.emplace_back(e.system.get(), e.serial);
    for (const auto& [system, serial] : run) {
        const bool alive = std::any_of(m_systems.begin(), m_systems.end(), [s = serial](const auto& e) { return e.serial == s; });
        if (alive) GuardedSystem(system, ToString(phase), [&, sys = system] { sys->OnFrame(phase); });
    }
}

std::int64_t Application::Run(std::int64_t maxFrames, const std::function<bool()>& stop) {
    using clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    int still = 0;  // frames in a row the renderer did not need to draw
    double last = m_clock->MonotonicSeconds();
    while (!m_quitDone) {
        const int fps = s_targetFrameRate;
        const double nominal = fps > 0 ? 1.0 / fps : 1.0 / 60.0;
        const auto pace = clock::now();
        const double now = m_clock->MonotonicSeconds();
        const double dt = frames == 0 ? nominal : now - last;
        last = now;
        Step(dt);
        ++frames;
        if (!m_quitDone && ((maxFrames > 0 && frames >= maxFrames) || (stop && stop()))) Quit();
        if (fps > 0 && !m_quitDone) {
            const auto deadline = pace + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(nominal));
            if (m_renderer->lastFrameDrawn()) {
                still = 0;
                std::this_thread::sleep_until(deadline);
            } else {
                // A still screen: input ends the pause early, so that a click is answered at
                // once, but frames stay at least kMinFrameGap apart while the pointer moves.
                // Without input the frame wakes once, at its deadline, or once idle at the
                // end of its gap: stepping a world where nothing moves 60 times a second
                // cost a still screen a sixth of what drawing it every frame does.
                // A run of a set number of frames keeps them a frame's time apart, so that its
                // last frame (a screenshot's) is the moment it always was.
                auto until = deadline;
                if (++still >= kStillFramesBeforeIdle && maxFrames <= 0) until = std::max(deadline, pace + IdleGap());
                const double left = std::chrono::duration<double>(until - clock::now()).count();
                if (left > 0) m_renderer->WaitForInput(left);
                std::this_thread::sleep_until(pace + kMinFrameGap);
            }
        }
    }
    return frames;
}

std::chrono::steady_clock::duration Application::IdleGap() const {
    using clock = std::chrono::steady_clock;
    for (const auto& e : m_systems)
        if (e.system->HasWorkUnderWay()) return clock::duration::zero();
    const double due = m_tasks->SecondsUntilDue();
    if (due >= 0 && due < std::chrono::duration<double>(kIdleFrameGap).count())
        return std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(due));
    return kIdleFrameGap;
}

void Application::Quit() {
    if (m_quitRequested) return;
    m_quitRequested = true;
    if (!m_inFrame) FinishQuit();
}

void Application::FinishQuit() {
    if (m_quitDone) return;
    m_quitDone = true;
    m_world->BroadcastQuit();
    for (auto& e : m_systems) GuardedSystem(e.system.get(), "OnApplicationQuit", [&] { e.system->OnApplicationQuit(); });
    m_prefs->Save();
}

void Application::SetFocus(bool hasFocus) {
    if (m_focused == hasFocus) return;
    m_focused = hasFocus;
    m_world->BroadcastFocus(hasFocus);
    for (auto& e : m_systems) GuardedSystem(e.system.get(), "OnApplicationFocus", [&] { e.system->OnApplicationFocus(hasFocus); });
}

void Application::SetPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    m_world->BroadcastPause(paused);
    for (auto& e : m_systems) GuardedSystem(e.system.get(), "OnApplicationPause", [&] { e.system->OnApplicationPause(paused); });
    if (paused) m_prefs->Save();
}

// ---------------------------------------------------------------------------------------
// Systems
// ---------------------------------------------------------------------------------------

void Application::AddSystemMasked(std::unique_ptr<FrameSystem> system, std::type_index type, unsigned mask, int order) {
    SystemEntry entry{std::move(system), type, mask, order, ++m_systemSerial};
    auto at = std::upper_bound(m_systems.begin(), m_systems.end(), order, [](int o, const SystemEntry& e) { return o < e.order; });
    m_systems.insert(at, std::move(entry));
}

FrameSystem* Application::FindSystemImpl(std::type_index type) const {
    for (const auto& e : m_systems)
        if (e.type == type) return e.system.get();
    return nullptr;
}

void Application::RemoveSystem(FrameSystem* system) {
    auto it = std::find_if(m_systems.begin(), m_systems.end(), [system](const auto& e) { return e.system.get() == system; });
    if (it == m_systems.end()) return;
    // It may be the one running now: it is freed after the frame.
    m_graveyard.push_back(std::move(it->system));
    m_systems.erase(it);
    if (!m_inFrame) m_graveyard.clear();
}

}  // namespace engine
