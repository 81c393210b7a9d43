// ScreenFixture: the headless engine fixture with a screen and scripted input, for tests that
// drive screens as a player would: tap and drag at points or on objects found by path, read
// texts, and (with the offscreen renderer) take screenshots.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Math.h"
#include "support/EngineFixture.h"

namespace engine {
class Texture;
class Canvas;
}  // namespace engine

class ScreenFixture : public EngineFixture {
protected:
    void SetUp() override;
    void ConfigureApplication(engine::ApplicationConfig& config) override;

    // Set before SetUp runs (in the test's constructor) to change the screen.
    engine::Vec2i screenSize{750, 1334};
    // Draw into memory (screenshots) instead of drawing nothing.
    bool offscreen = false;

    engine::ScriptedInput& input() { return *m_input; }

    // A root canvas scaled from the 750 × 1334 reference with that width-or-height match.
    engine::GameObject& MakeCanvas(std::string name = "Canvas", float match = 0.0f, engine::GameObject* parent = nullptr);
    // A UI object at `pos` (anchored position from the parent's centre) of `size`, with an
    // Image of that colour.
    engine::GameObject& MakeImage(std::string name, engine::GameObject& parent, engine::Vec2 pos, engine::Vec2 size,
                                  engine::Color color = engine::Color::White());

    // Where the object's rect centre is on screen.
    engine::Vec2 ScreenCenterOf(const engine::GameObject& object) const;
    // A full tap (press frame, release frame) at a screen point; the frames are stepped.
    void Tap(engine::Vec2 screen);
    // Taps the centre of the object at that scene path ("Dialog/UIRoot/HintBoxUI/HintBox/okBtn");
    // false (and nothing tapped) when there is no such active object.
    bool TapPath(std::string_view path);
    void TapObject(const engine::GameObject& object);
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 5);
    // Plays every queued input step, one frame each, then one more frame.
    void PlayInput();
    // The string of the Text on the object at that path ("" when missing).
    std::string TextOf(std::string_view path) const;

    // Offscreen only: the frame as drawn now (layouts brought up to date first).
    std::shared_ptr<engine::Texture> Screenshot();
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    engine::ScriptedInput* m_input = nullptr;
};
