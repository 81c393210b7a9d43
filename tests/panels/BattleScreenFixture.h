// BattleScreenFixture: the whole game on a headless engine, as a player meets it: the save
// store in a temporary folder, the game's manager registry started on a root GameCore (the
// start screen opens on its own), scripted input for taps and swipes, a clock the test
// sets, adverts that grant at once, and screenshots when drawn offscreen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Math.h"
#include "support/EngineFixture.h"
#include "support/LayoutCheck.h"

namespace engine {
class Texture;
}

class BattleScreenFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void ConfigureApplication(engine::ApplicationConfig& config) override;

    // Starts the registry; store what the run should find before calling it. `frames`: how
    // many frames it runs before returning.
    void StartGame(int frames = 3);
    // The object at a scene path, or nullptr (and a test failure when `required`).
    engine::GameObject* At(std::string_view path, bool required = true);
    // The open panel's object ("Dialog/.../<name>"), or nullptr.
    static engine::GameObject* Panel(std::string_view name);
    // The string of the Text on the object at the path ("" when missing).
    std::string TextAt(std::string_view path);
    bool Active(std::string_view path);
    // A tap on the centre of the object, as the player's finger makes it.
    void Tap(engine::GameObject& object);
    void Tap(std::string_view path);
    // A drag over the battle board ('A', 'D', 'S' or 'W' direction), then the frames for the
    // swipe to settle.
    void Swipe(char direction);
    // Steps frames (sleeping a little, so that server replies arrive) until `done` holds;
    // false after `realSeconds`.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 15.0);
    // Records every raise of an event without arguments under its name.
    void Note(Core::Events::EventType type, const char* name);
    int Count(const std::string& name) const;
    // Records Battle_GameLoopStop as "pause" (true) and "resume" (false).
    void NotePauses();

    std::shared_ptr<engine::Texture> Screenshot();
    // Draws the frame and saves it as `name`.png (in ZORBITS_SCREENSHOT_DIR when set, else in
    // the data folder); false without the offscreen renderer.
    bool SaveShot(const std::string& name);
    // The layout findings under `root` whose text or button path holds `part`.
    static std::vector<LayoutFinding> FindingsAt(const engine::GameObject& root, const std::string& part);
    // The screen rectangle of the object at the path (y from the bottom); empty when missing.
    engine::Rect ScreenRectAt(std::string_view path);
    // The messages of the floating tips on screen now.
    std::vector<std::string> TipsShown();
    // Names of the effects started since the game started ("button"), music left out.
    std::vector<std::string> sounds;

    // The game's clock (ClockTime): set it before StartGame or move it at any time.
    DateTime now = DateTime(2024, 3, 5, 10, 0, 0, 0, DateTimeKind::Local);
    bool offscreen = false;
    // The window's size in pixels; set it in the test's constructor.
    engine::Vec2i screenSize{750, 1334};
    engine::ScriptedInput* input = nullptr;
    std::vector<std::string> events;
    std::vector<Core::Events::ScopedConnection> connections;

    static constexpr const char* kNormal = "Dialog/DialogRoot/NormalUI/";
    static constexpr const char* kHintBox = "Dialog/UIRoot/HintBoxUI/";
};
