// Window mode: the window opens portrait, keeps the portrait layout when resized, quits
// when closed and pauses while minimised. Skipped when no display can be opened (SDL's
// dummy driver stands in when there is no X display at all).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef ZORBITS_HAVE_X11
#include <X11/Xlib.h>
#endif

#include "engine/object/Component.h"
#include "engine/object/RectTransform.h"
#include "engine/render/sdl/SdlWindowRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct AppWatcher : Component {
    int quits = 0;
    std::vector<bool> pauses;
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class WindowTest : public EngineFixture {
protected:
    void ConfigureApplication(ApplicationConfig& config) override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 0);
        // No GPU driver in tests: the software renderer draws the same and loads nothing.
        setenv("SDL_RENDER_DRIVER", "software", 0);
        RendererOptions options;
        options.windowSize = {375, 667};
        auto window = SdlWindowRenderer::Create(options);
        m_window = window.get();
        config.renderer = std::move(window);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        if (!m_window) GTEST_SKIP() << "no display can be opened here";
        watcher = Spawn("Watcher").AddComponent<AppWatcher>();
        StepFrame();  // the first frame hooks the window's events into the input system
    }

    SdlWindowRenderer* m_window = nullptr;
    AppWatcher* watcher = nullptr;
};

TEST_F(WindowTest, OpensPortraitAndKeepsThePortraitLayoutWhenResized) {
    const Vec2i opened = m_window->ScreenSize();
    EXPECT_GT(opened.y, opened.x);
    GameObject& canvas = *GameObject::CreateUI("Canvas");
    canvas.AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
    canvas.AddComponent<Canvas>();

    m_window->SetWindowSize({1000, 1000});
    StepFrame(2);
    if (!(m_window->windowSize() == Vec2i{1000, 1000})) GTEST_SKIP() << "this display does not resize windows";
    // A square window shows the game as a centred 3:4 portrait, not stretched.
    const Vec2i screen = m_window->ScreenSize();
    EXPECT_NEAR(float(screen.x) / screen.y, SdlWindowRenderer::kWidestAspect, 0.01f);
    UiSystem::UpdateNow();
    const Rect r = canvas.rectTransform()->rect();
    EXPECT_NEAR(r.height, 1334.0f, 0.5f) << "matched by height, the reference height stays";
    EXPECT_NEAR(r.width / r.height, float(screen.x) / screen.y, 0.01f);

    // A tall window is used whole.
    m_window->SetWindowSize({400, 900});
    StepFrame(2);
    EXPECT_EQ(m_window->ScreenSize().x * 900, m_window->ScreenSize().y * 400);
    EXPECT_TRUE(m_window->SaveScreenshot(dataDir() / "window.png"));
}

TEST_F(WindowTest, ClosingTheWindowRunsTheQuitPath) {
    m_window->PostWindowEvent(SdlWindowRenderer::WindowEvent::Close);
    StepFrame();
    EXPECT_TRUE(app().hasQuit());
    EXPECT_EQ(watcher->quits, 1);
}

TEST_F(WindowTest, MinimisingPausesAndRestoringResumes) {
    m_window->PostWindowEvent(SdlWindowRenderer::WindowEvent::Minimize);
    StepFrame();
    EXPECT_TRUE(app().isPaused());
    m_window->PostWindowEvent(SdlWindowRenderer::WindowEvent::Restore);
    StepFrame();
    EXPECT_FALSE(app().isPaused());
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
}

// A still window waits for input between frames: a wait with nothing coming lasts its time,
// and an event already queued ends it at once, so the frame that takes it runs without delay.
TEST_F(WindowTest, AStillWindowsWaitEndsWithInput) {
    using clock = std::chrono::steady_clock;
    StepFrame(2);
    auto start = clock::now();
    m_window->WaitForInput(0.05);
    EXPECT_GE(clock::now() - start, std::chrono::milliseconds(40)) << "nothing came, and the wait ended early";
    m_window->PostWindowEvent(SdlWindowRenderer::WindowEvent::FocusGained);
    start = clock::now();
    m_window->WaitForInput(5.0);
    EXPECT_LT(clock::now() - start, std::chrono::seconds(2)) << "a queued event did not end the wait";
}

// A still window stops reading a display that stayed silent through a second of waits, but
// reads it again the frame anything comes from it, and once a second in any case.
TEST_F(WindowTest, ASilentDisplayIsReadAgainWhenSomethingComes) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "only an X display is waited on by its connection";
    StepFrame(2);
    auto quietFrame = [&] {
        m_window->WaitForInput(0.002);
        return m_window->EventsToPump();
    };
    int frames = 0;
    while (frames < 200 && quietFrame()) ++frames;
    ASSERT_LT(frames, 200) << "a silent display was read every frame";
    EXPECT_GE(frames, 55) << "read no more after under a second of silence";
    int reads = 0;
    for (int i = 0; i < 130; ++i) reads += quietFrame();
    EXPECT_GE(reads, 2) << "not read once a second";
    EXPECT_LE(reads, 3);

    // A resize comes back from the display as an event, here after the frame's wait: it is
    // read all the same.
    while (quietFrame()) {}
    const Vec2i before = m_window->windowSize();
    m_window->WaitForInput(0.002);
    m_window->SetWindowSize({before.x + 20, before.y + 30});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(m_window->EventsToPump()) << "the display's answer was left unread";
    StepFrame();
    EXPECT_EQ(m_window->windowSize(), (Vec2i{before.x + 20, before.y + 30}));

#ifdef ZORBITS_HAVE_X11
    // A message from another program lies on the connection alone, unread by anyone yet.
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(m_window->window(), &wm));
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    while (quietFrame()) {}
    m_window->WaitForInput(0.002);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = wm.info.x11.window;
    message.xclient.message_type = XInternAtom(other, "ZORBITS_TEST", False);
    message.xclient.format = 32;
    XSendEvent(other, wm.info.x11.window, False, NoEventMask, &message);
    XSync(other, False);
    XCloseDisplay(other);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(m_window->EventsToPump()) << "another program's message was left unread";
#endif
}

}  // namespace
