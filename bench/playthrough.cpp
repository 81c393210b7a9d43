// A whole game run played by a script as a player would, offscreen at 60 steps a second:
// loading against the local game server, the intro, the first battle, the start screen's
// pages, then twice a chapter and an endless run, each ended by the game-over button's event
// and followed by the start screen. Prints per-frame time percentiles of each phase and of
// the whole run, peak and final memory, and the live objects and textures at every return to
// the start screen (growth between the returns of the two rounds is a leak) with a full
// repaint of it timed there; and every frame over a 60 Hz frame's time, with the screens that
// opened and closed on it, how many times each had opened, and the textures it made.
//
// Not a Google Benchmark loop: one run is the measurement. Exits non-zero (with the reason on
// stderr) when a step of the script could not be taken, so a figure never measures an empty
// or stuck game.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/BattleManager.h"
#include "core/EventManager.h"
#include "engine/assets/Resources.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "startup/GameCore.h"
#include "startup/LoadScene.h"
#include "startup/Wiring.h"
#include "startup/startAnimePanel.h"
#include "support/LocalServer.h"
#include "ui/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Core::Events::EventManager;
using Core::Events::EventType;

constexpr double kStep = 1.0 / 60.0;
constexpr const char* kNormal = "Dialog/DialogRoot/NormalUI/";
constexpr const char* kHintBox = "Dialog/UIRoot/HintBoxUI/";

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "bench_playthrough: %s\n", why.c_str());
    std::exit(1);
}

double MiB(double bytes) { return bytes / (1024.0 * 1024.0); }

// Resident memory now, from the kernel's page count.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

struct Percentiles {
    double p50 = 0, p90 = 0, p99 = 0, p999 = 0, max = 0;
    std::size_t over50 = 0;
};

Percentiles Measure(std::vector<double> ms) {
    Percentiles p;
    if (ms.empty()) return p;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
    p.p50 = at(0.5);
    p.p90 = at(0.9);
    p.p99 = at(0.99);
    p.p999 = at(0.999);
    p.max = ms.back();
    p.over50 = static_cast<std::size_t>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 50.0; }));
    return p;
}

class Player {
public:
    Player() {
        engine::Log::SetStderrLevel(engine::LogLevel::Exception);
        m_dir = std::filesystem::temp_directory_path() / ("zorbits-bench-playthrough-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        if (!m_server.IsRunning()) Fail("the local game server did not start");
        engine::Settings::Set(engine::Settings::kDataDir, m_dir.string());
        engine::Settings::Set(engine::Settings::kServerUrl, m_server.BaseUrl());
        if (!engine::Resources::Locate("ui_prefab/panel/StartPanel", ".json"))
            Fail("the game's assets were not found (set ZORBITS_ASSETS_DIR)");
        engine::ApplicationConfig config;
        config.dataDir = m_dir;
        auto renderer = engine::OffscreenRenderer::Create({750, 1334});
        if (!renderer) Fail("no offscreen renderer");
        m_renderer = renderer.get();
        config.renderer = std::move(renderer);
        m_app = std::make_unique<engine::Application>(std::move(config));
        m_input = &engine::ScriptedInput::Install(*m_app);
    }
    ~Player() {
        m_app.reset();
        engine::Settings::Clear();
        std::filesystem::remove_all(m_dir);
    }

    void Run() {
        const auto launch = Clock::now();
        LoadScene::RegisterScene(m_app->scenes());
        m_app->scenes().Register(LoadScene::kMainSceneName, [] { engine::GameObject::Create("GameRoot")->AddComponent<GameCore>(); });
        m_app->scenes().OpenFirstScene(LoadScene::kSceneName);
        Begin("loading");
        // The first frame that draws anything: until then the player looks at a black window.
        for (int i = 0; i < 600 && m_renderer->lastDrawList().commands.empty(); ++i) Step(1);
        if (m_renderer->lastDrawList().commands.empty()) Fail("no frame drew anything in the first ten seconds");
        m_firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - launch).count();
        m_firstContentFrame = static_cast<int>(m_all.size());
        Until("the intro did not open", 40.0, [] { return Open(startAnimePanel::kName) != nullptr; });

        Begin("intro");
        auto* intro = Open(startAnimePanel::kName)->GetComponent<startAnimePanel>();
        Until("the intro never took a tap", 20.0, [&] { return intro->touchBtn.Get() && intro->touchBtn.Get()->interactable(); });
        Seconds(1.0);
        TapObject(*intro->touchBtn.Get()->gameObject());
        Until("no battle screen after the intro", 20.0, [] { return Open("MainPanel") != nullptr; });

        Begin("first battle");
        Battle(30.0);
        EndBattle();
        ReturnToStart("after the first battle");

        Begin("start screen pages");
        for (const char* tab : {"toggle (1)", "toggle (2)", "toggle (3)", "toggle (4)", "toggle"}) {
            TapPath(std::string(kNormal) + "StartPanel/bottom/" + tab);
            Seconds(2.0);
        }
        for (int round = 1; round <= 2; ++round) {
            Begin("chapter, round " + std::to_string(round));
            StartChapter();
            Battle(30.0);
            EndBattle();
            ReturnToStart("after a chapter, round " + std::to_string(round));
            Begin("endless, round " + std::to_string(round));
            StartEndless();
            Battle(30.0);
            EndBattle();
            ReturnToStart("after an endless run, round " + std::to_string(round));
        }
        Report();
    }

private:
    struct Phase {
        std::string name;
        std::vector<double> ms;
    };
    struct Slow {
        std::size_t frame;  // 1-based
        double ms;
        std::string phase, change;
        int visit;  // the fewest openings among the screens the switch opens or closes; 0: no switch
    };
    static constexpr double kFrameBudgetMs = 1000.0 / 60.0;
    struct Return {
        std::string when;
        std::size_t objects, textures;
        double resident;
        double repaintMs;  // a full repaint of the start screen, everything it draws made already
    };

    static engine::GameObject* Open(const std::string& name) {
        for (const char* layer : {kNormal, kHintBox}) {
            engine::GameObject* o = engine::GameObject::FindGlobal(std::string(layer) + name);
            if (o && !o->IsDestroyed() && o->activeInHierarchy()) return o;
        }
        return nullptr;
    }

    void Begin(std::string name) { m_phases.push_back({std::move(name), {}}); }

    // One frame paced to 60 a second, its time recorded against the current phase.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            const std::uint64_t made = engine::Texture::MadeCount();
            const auto start = Clock::now();
            m_app->Step(kStep);
            const auto end = Clock::now();
            const double ms = std::chrono::duration<double, std::milli>(end - start).count();
            m_phases.back().ms.push_back(ms);
            m_all.push_back(ms);
            NoteSlowFrame(ms, engine::Texture::MadeCount() - made);
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kStep)));
        }
    }
    // The screens open on the two layers, by name.
    static std::vector<std::string> OpenScreens() {
        std::vector<std::string> names;
        for (const char* layer : {kNormal, kHintBox}) {
            std::string path(layer);
            path.pop_back();
            const engine::GameObject* root = engine::GameObject::FindGlobal(path);
            for (std::size_t i = 0; root && i < root->childCount(); ++i) {
                const engine::GameObject* o = root->GetChild(i);
                if (o && !o->IsDestroyed() && o->activeInHierarchy()) names.push_back(o->name());
            }
        }
        return names;
    }
    // A frame over a 60 Hz frame's time is kept with the screens that opened and closed in it,
    // each with the how-manieth time that was ("+StartPanel#2": its second opening), and the
    // frame after a switch counts as the switch's (the first repaint may fall on it); with the
    // textures the frame made (pictures seen for the first time, sizes drawn anew).
    void NoteSlowFrame(double ms, std::uint64_t texturesMade) {
        std::vector<std::string> now = OpenScreens();
        std::string change;
        int visit = std::numeric_limits<int>::max();
        for (const std::string& n : now)
            if (std::find(m_screens.begin(), m_screens.end(), n) == m_screens.end()) {
                const int v = ++m_opened[n];
                change += " +" + n + "#" + std::to_string(v);
                visit = std::min(visit, v);
            }
        for (const std::string& n : m_screens)
            if (std::find(now.begin(), now.end(), n) == now.end()) {
                const int v = m_opened[n];
                change += " -" + n + "#" + std::to_string(v);
                visit = std::min(visit, v);
            }
        const bool afterSwitch = change.empty() && m_lastChange != 0 && m_lastChange + 1 == m_all.size();
        if (ms > kFrameBudgetMs) {
            const int switchVisit = change.empty() ? (afterSwitch ? m_lastVisit : 0) : visit;
            std::string shown = !change.empty() ? change : afterSwitch ? " (the frame after that switch)" : " (no screen opened or closed)";
            if (texturesMade > 0) shown += ", " + std::to_string(texturesMade) + (texturesMade == 1 ? " texture made" : " textures made");
            m_slow.push_back({m_all.size(), ms, m_phases.back().name, shown, switchVisit});
        }
        if (!change.empty()) {
            m_lastChange = m_all.size();
            m_lastVisit = visit;
        }
        m_screens = std::move(now);
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60.0)); }
    void Until(const char* why, double seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return;
            Step(1);
        }
        if (!done()) Fail(std::string(why) + " (phase \"" + m_phases.back().name + "\", scene " + m_app->scenes().activeSceneName() + ")");
    }
    void PlayQueued() {
        while (m_input->pendingFrames() > 0) Step(1);
        Step(1);
    }
    static engine::Vec2 CenterOf(const engine::GameObject& object) {
        const engine::RectTransform* rt = object.rectTransform();
        if (!rt) return {};
        const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
        const engine::Camera* cam = canvas ? const_cast<engine::Canvas*>(canvas)->eventCamera() : nullptr;
        return engine::RectLayout::WorldToScreenPoint(cam, rt->TransformPoint(rt->rect().center()));
    }
    void TapObject(const engine::GameObject& object) {
        m_input->Tap(CenterOf(object));
        PlayQueued();
    }
    void TapPath(const std::string& path) {
        engine::GameObject* o = engine::GameObject::FindGlobal(path);
        if (!o || !o->activeInHierarchy()) Fail("nothing to tap at " + path);
        TapObject(*o);
    }

    // The player swipes the board every half second, and taps the guide's overlay and the
    // first card of any skill offer, as a player following the tutorial would.
    void Battle(double seconds) {
        const BattleManager& battle = BattleManager::Instance();
        if (!Open("MainPanel") || !(battle.chapterComponent || battle.endlessComponent)) Fail("no battle is running");
        const char directions[] = {'A', 'W', 'D', 'S'};
        int swipe = 0;
        const auto frames = static_cast<int>(seconds * 60.0);
        for (int f = 0; f < frames;) {
            const engine::Vec2 from{375.0f, 960.0f};
            engine::Vec2 to = from;
            switch (directions[swipe++ % 4]) {
                case 'A': to.x -= 150.0f; break;
                case 'D': to.x += 150.0f; break;
                case 'W': to.y -= 150.0f; break;
                default: to.y += 150.0f; break;
            }
            m_input->Drag(from, to, 5);
            const std::size_t before = m_all.size();
            PlayQueued();
            // A skill offer: the first card is taken.
            engine::GameObject* cards = engine::GameObject::FindGlobal(std::string(kHintBox) + "SkillSelectDialog/Panel/dialog/CardLayout");
            if (cards && cards->activeInHierarchy() && cards->childCount() > 0) {
                TapObject(*cards->GetChild(0));
                Step(30);
            }
            m_input->Tap({375.0f, 200.0f});
            PlayQueued();
            Step(18);
            f += static_cast<int>(m_all.size() - before);
        }
        m_battleFrames += frames;
        if (BattleManager::Instance().towerList.empty()) Fail("the battle has no Zorbits on its board (phase " + m_phases.back().name + ")");
    }
    // What the game-over panel's button sends.
    void EndBattle() {
        EventManager::Instance().Dispatch<EventType::OnGameOver>();
        Step(2);
    }
    // A tap on a button; where the tutorial's overlay takes the touch instead (the script does
    // not follow the start screen's guide), the button is pressed as the tap would have.
    void Press(const std::string& path) {
        TapPath(path);
        engine::GameObject* o = engine::GameObject::FindGlobal(path);
        if (o && !o->IsDestroyed() && o->activeInHierarchy()) {
            if (auto* button = o->GetComponent<engine::Button>()) {
                ++m_pressedThroughGuide;
                button->onClick.Invoke();
                Step(1);
            }
        }
    }
    void StartChapter() {
        UIManager::Instance().OpenUI("useEndlessPanel", nullptr, {1});
        Step(2);
        Press(std::string(kNormal) + "useEndlessPanel/bg/useBtn");
        Until("the chapter did not start", 10.0, [] { return Open("MainPanel") && BattleManager::Instance().chapterComponent; });
    }
    void StartEndless() {
        UIManager::Instance().OpenUI("endlessStartPanel");
        Step(2);
        Press(std::string(kHintBox) + "endlessStartPanel/bg/useBtn");
        Until("the endless run did not start", 10.0, [] { return Open("MainPanel") && BattleManager::Instance().endlessComponent; });
    }
    void ReturnToStart(const std::string& when) {
        Until("no start screen", 10.0, [] { return Open("StartPanel") != nullptr; });
        Step(60);  // its opening tweens end, destroyed objects go
        // The same screen painted whole once more, with everything it draws made already: set
        // against the switch's own frames, what is left over is the cost of a first sight.
        const auto start = Clock::now();
        m_renderer->DrawNow();
        const double repaint = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        m_returns.push_back({when, engine::ObjectRegistry::LiveCount(), engine::Texture::LiveCount(), ResidentBytes(), repaint});
    }

    void Report() const {
        std::printf("bench_playthrough: %zu frames, %d of them in battles; renderer drew %lld, skipped %lld\n",
                    m_all.size(), m_battleFrames, static_cast<long long>(m_renderer->framesDrawn()),
                    static_cast<long long>(m_renderer->framesSkipped()));
        std::printf("%-28s %7s %7s %7s %7s %7s %7s %6s\n", "phase (frame ms)", "frames", "p50", "p90", "p99", "p99.9", "max", ">50ms");
        auto row = [](const std::string& name, const std::vector<double>& ms) {
            const Percentiles p = Measure(ms);
            std::printf("%-28s %7zu %7.2f %7.2f %7.2f %7.2f %7.2f %6zu\n", name.c_str(), ms.size(), p.p50, p.p90, p.p99, p.p999, p.max, p.over50);
        };
        if (m_pressedThroughGuide) std::printf("buttons pressed under the guide's overlay: %d\n", m_pressedThroughGuide);
        for (const Phase& phase : m_phases) row(phase.name, phase.ms);
        row("whole run", m_all);
        std::vector<double> afterFirst(m_all.begin() + 1, m_all.end());
        std::printf("first frame with content: frame %d, %.1f ms after launch\n", m_firstContentFrame, m_firstFrameMs);
        std::printf("frames over 50 ms after the first: %zu\n", Measure(afterFirst).over50);
        std::printf("frames over %.1f ms: %zu (frame, ms, phase, screens opened + and closed -, #n: its n-th opening)\n",
                    kFrameBudgetMs, m_slow.size());
        std::size_t again = 0;
        for (const Slow& f : m_slow) {
            std::printf("  %6zu %7.2f  %-26s%s\n", f.frame, f.ms, f.phase.c_str(), f.change.c_str());
            again += f.visit >= 2;
        }
        std::printf("switch frames over %.1f ms where every screen opened or closed had been open before: %zu\n", kFrameBudgetMs, again);
        std::printf("memory: peak %.1f MiB, final %.1f MiB resident\n", MiB(PeakResidentBytes()), MiB(ResidentBytes()));
        std::printf("%-36s %8s %9s %12s %11s\n", "return to the start screen", "objects", "textures", "resident MiB", "repaint ms");
        for (const Return& r : m_returns)
            std::printf("%-36s %8zu %9zu %12.1f %11.2f\n", r.when.c_str(), r.objects, r.textures, MiB(r.resident), r.repaintMs);
        // The two rounds play the same: their returns should find the same world.
        const std::size_t n = m_returns.size();
        if (n >= 4) {
            const Return& a = m_returns[n - 3];
            const Return& b = m_returns[n - 1];
            std::printf("growth between the rounds' last returns: %+lld objects, %+lld textures, %+.1f MiB resident\n",
                        static_cast<long long>(b.objects) - static_cast<long long>(a.objects),
                        static_cast<long long>(b.textures) - static_cast<long long>(a.textures), MiB(b.resident - a.resident));
        }
    }

    std::filesystem::path m_dir;
    LocalServer m_server;
    std::unique_ptr<engine::Application> m_app;
    engine::OffscreenRenderer* m_renderer = nullptr;
    engine::ScriptedInput* m_input = nullptr;
    std::vector<Phase> m_phases;
    std::vector<double> m_all;
    std::vector<Return> m_returns;
    double m_firstFrameMs = 0;
    int m_firstContentFrame = 0;
    std::vector<std::string> m_screens;
    std::map<std::string, int> m_opened;  // openings by screen
    std::size_t m_lastChange = 0;         // the frame of the latest switch (0: none yet)
    int m_lastVisit = 0;
    std::vector<Slow> m_slow;
    int m_battleFrames = 0;
    int m_pressedThroughGuide = 0;
};

}  // namespace

int main() {
    if (!Startup::WireGameOrReport()) return 1;
    Player player;
    player.Run();
    return 0;
}
