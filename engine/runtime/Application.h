// Application: owns one run of the engine (object tree, scenes, tasks, systems, renderer,
// stored settings) and drives the frame loop.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/runtime/FrameSystem.h"

namespace engine {

class Clock;
class World;
class SceneManager;
class TaskScheduler;
class PrefsStore;

struct ApplicationConfig {
    // Where stored settings live ("prefs.json"); empty keeps them in memory only.
    std::filesystem::path dataDir;
    // nullptr: the system clock.
    std::shared_ptr<Clock> clock;
    // nullptr: the null renderer (headless).
    std::unique_ptr<Renderer> renderer;
    int targetFrameRate = 60;
};

// One at a time: Current() is the live one. Every object, task and system belongs to it and
// is torn down with it.
//
// Frame order (fixed; game code relies on it):
//   input → event system → physics contacts → Start/Update of components in creation order
//   → resumed tasks → LateUpdate → tweens and animators → render → end of frame
//   (destruction of what was destroyed during the frame, then scene activation).
class Application {
public:
    explicit Application(ApplicationConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or nullptr.
    static Application* Current() { return s_current; }

    // Runs one frame that lasted `realDeltaSeconds` of device time.
    void Step(double realDeltaSeconds);
    // Runs frames paced to the target frame rate until Quit, or until `maxFrames` (when > 0)
    // or `stop` (asked between frames) ends the run with a Quit. Returns the frames run.
    // After a frame the renderer did not need to draw, input arriving ends the pause early.
    // A run without a frame count whose screen stays still for a few frames, with no system's
    // work under way, is next stepped when input arrives, when a task's wait for time ends, or
    // a tenth of a second on, whichever comes first.
    std::int64_t Run(std::int64_t maxFrames = 0, const std::function<bool()>& stop = {});

    // Asks the loop to stop at the end of this frame: components and systems get
    // OnApplicationQuit, stored settings are saved.
    void Quit();
    bool isQuitting() const { return m_quitRequested; }
    bool hasQuit() const { return m_quitDone; }

    // From the platform (window focus, app sent to the background). Changes only.
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    bool isFocused() const { return m_focused; }
    bool isPaused() const { return m_paused; }

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // <= 0: unpaced

    // The phase now running, or nullptr outside a frame.
    const FramePhase* currentPhase() const { return m_inFrame ? &m_phase : nullptr; }

    // --- systems ---
    // Adds a system for the given phases; the application owns it. Returns it.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system, std::initializer_list<FramePhase> phases, int order = 0) {
        T& ref = *system;
        AddSystemMasked(std::move(system), typeid(T), PhaseMask(phases), order);
        return ref;
    }
    // The system of type T, or nullptr.
    template <class T>
    T* FindSystem() const {
        return static_cast<T*>(FindSystemImpl(typeid(T)));
    }
    // The system of type T, added on first use with T::kPhases (and T::kOrder when declared):
    //   struct TweenSystem : FrameSystem {
    //       static constexpr FramePhase kPhases[] = {FramePhase::Animation}; ... };
    template <class T>
    T& GetOrAddSystem() {
        if (T* s = FindSystem<T>()) return *s;
        int order = 0;
        if constexpr (requires { T::kOrder; }) order = T::kOrder;
        auto system = std::make_unique<T>();
        T& ref = *system;
        AddSystemMasked(std::move(system), typeid(T), PhaseMask(T::kPhases), order);
        return ref;
    }
    void RemoveSystem(FrameSystem* system);

    // --- parts ---
    World& world() { return *m_world; }
    SceneManager& scenes() { return *m_scenes; }
    TaskScheduler& tasks() { return *m_tasks; }
    PrefsStore& prefs() { return *m_prefs; }
    Renderer& renderer() { return *m_renderer; }
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    Clock& clock() { return *m_clock; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }

    // Runs after every Application is torn down (game singletons reset themselves here so
    // that every test starts fresh). Registered once for the whole process.
    static void AddResetHook(std::function<void()> hook);

private:
    struct SystemEntry {
        std::unique_ptr<FrameSystem> system;
        std::type_index type;
        unsigned phaseMask;
        int order;
        std::uint64_t serial;
    };

    template <class Phases>
    static unsigned PhaseMask(const Phases& phases) {
        unsigned mask = 0;
        for (FramePhase p : phases) mask |= 1u << static_cast<unsigned>(p);
        return mask;
    }
    void AddSystemMasked(std::unique_ptr<FrameSystem> system, std::type_index type, unsigned mask, int order);
    FrameSystem* FindSystemImpl(std::type_index type) const;
    void RunSystems(FramePhase phase);
    void RunPhase(FramePhase phase);
    void FinishQuit();
    // How long a still screen may wait for input before the world is stepped again: nothing
    // while a system has work under way, else until the first task's wait for time ends, at
    // most the idle gap.
    std::chrono::steady_clock::duration IdleGap() const;

    static inline Application* s_current = nullptr;
    static inline int s_targetFrameRate = 60;

    std::filesystem::path m_dataDir;
    std::shared_ptr<Clock> m_clock;
    double m_startSeconds = 0.0;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<World> m_world;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<TaskScheduler> m_tasks;
    std::unique_ptr<PrefsStore> m_prefs;
    std::vector<SystemEntry> m_systems;
    std::vector<std::unique_ptr<FrameSystem>> m_graveyard;  // removed during a frame
    std::uint64_t m_systemSerial = 0;
    FramePhase m_phase = FramePhase::Input;
    bool m_inFrame = false;
    bool m_focused = true;
    bool m_paused = false;
    bool m_quitRequested = false;
    bool m_quitDone = false;

    friend class Time;
};

}  // namespace engine
