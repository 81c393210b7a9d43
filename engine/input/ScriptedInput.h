// ScriptedInput: input played from a script, one step per frame, so tests press, drag and
// release at screen points and type keys as a player would.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"

namespace engine {

// Every call queues one frame (Tap, Drag and KeyPress queue several); each frame plays the
// next queued step, and frames with nothing queued play nothing. Positions are screen
// pixels with the origin at the bottom left.
//
//   auto& input = ScriptedInput::Install(app);
//   input.Tap({375, 667});
//   StepFrames(input.pendingFrames());
class ScriptedInput final : public InputSource {
public:
    // Makes a scripted source the application's input (adding the input system if needed).
    static ScriptedInput& Install(Application& app);

    void Press(Vec2 at, int button = 0);
    void MoveTo(Vec2 to);
    void Release(int button = 0);
    // Press then release at one point (two frames).
    void Tap(Vec2 at);
    // Press at `from`, `steps` moves to `to`, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 5);

    // The pointer moves to `at`, then the wheel turns by `delta` (notches; y up) in one frame.
    void Wheel(Vec2 at, Vec2 delta);

    void TouchBegin(int finger, Vec2 at);
    void TouchMove(int finger, Vec2 to);
    void TouchEnd(int finger);

    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Down then up (two frames).
    void KeyPress(KeyCode key);
    // Text typed in one frame.
    void TypeText(std::string utf8);
    // Nothing for one frame.
    void Idle();

    std::size_t pendingFrames() const { return m_frames.size(); }
    Vec2 pointer() const { return m_pointer; }

    void Poll(Application& app, std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent>& NewFrame();

    std::deque<std::vector<InputEvent>> m_frames;
    Vec2 m_pointer;
    std::vector<std::pair<int, Vec2>> m_fingers;
};

}  // namespace engine
