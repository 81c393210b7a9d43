/*
 * Turns script calls into a queue of event lists and hands one list to the input system per Poll.
 * The pointer position and each finger's last position are remembered while scripting, so a
 * release needs no coordinates. They follow the queued script, not what has been played so far.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/runtime/Application.h"

namespace engine {

ScriptedInput& ScriptedInput::Install(Application& app) {
    auto source = std::make_unique<ScriptedInput>();
    // Taken before ownership moves to the input system; the object itself stays put, so the
    // reference holds for as long as the system keeps this source.
    ScriptedInput& ref = *source;
    app.GetOrAddSystem<InputSystem>().SetSource(std::move(source));
    return ref;
}

std::vector<InputEvent>& ScriptedInput::NewFrame() {
    m_frames.emplace_back();
    return m_frames.back();
}

void ScriptedInput::Press(Vec2 at, int button) {
    m_pointer = at;
    auto& f = NewFrame();
    f.push_back({InputEvent::Type::MouseMove, at});
    InputEvent e{InputEvent::Type::MouseDown, at};
    e.button = button;
    f.push_back(e);
}

void ScriptedInput::MoveTo(Vec2 to) {
    m_pointer = to;
    NewFrame().push_back({InputEvent::Type::MouseMove, to});
}

void ScriptedInput::Wheel(Vec2 at, Vec2 delta) {
    MoveTo(at);
    NewFrame().push_back({InputEvent::Type::Wheel, delta});
}

void ScriptedInput::Release(int button) {
    InputEvent e{InputEvent::Type::MouseUp, m_pointer};
    e.button = button;
    NewFrame().push_back(e);
}

void ScriptedInput::Tap(Vec2 at) {
    Press(at);
    Release();
}

void ScriptedInput::Drag(Vec2 from, Vec2 to, int steps) {
    Press(from);
    if (steps < 1) steps = 1;
    // The cast avoids integer division. Five steps from x = 0 to 100 visit 20, 40, 60, 80 and 100,
    // making seven frames with press and release; a step count below 1 acts as 1.
    for (int i = 1; i <= steps; ++i) MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    Release();
}

void ScriptedInput::TouchBegin(int finger, Vec2 at) {
    InputEvent e{InputEvent::Type::TouchDown, at};
    e.finger = finger;
    NewFrame().push_back(e);
    m_fingers.emplace_back(finger, at);
}

void ScriptedInput::TouchMove(int finger, Vec2 to) {
    InputEvent e{InputEvent::Type::TouchMove, to};
    e.finger = finger;
    NewFrame().push_back(e);
    for (auto& [f, p] : m_fingers)
        if (f == finger) p = to;
}

void ScriptedInput::TouchEnd(int finger) {
    Vec2 at;
    // Looked up before the finger is forgotten below, so the touch ends where it last was; a
    // finger not on record ends at a default Vec2.
    for (auto& [f, p] : m_fingers)
        if (f == finger) at = p;
    std::erase_if(m_fingers, [finger](const auto& fp) { return fp.first == finger; });
    InputEvent e{InputEvent::Type::TouchUp, at};
    e.finger = finger;
    NewFrame().push_back(e);
}

void ScriptedInput::KeyDown(KeyCode key) {
    InputEvent e{InputEvent::Type::KeyDown};
    e.key = key;
    NewFrame().push_back(e);
}

void ScriptedInput::KeyUp(KeyCode key) {
    InputEvent e{InputEvent::Type::KeyUp};
    e.key = key;
    NewFrame().push_back(e);
}

void ScriptedInput::KeyPress(KeyCode key) {
    KeyDown(key);
    // A separate frame for the release lets GetKey see the key held during the first one.
    KeyUp(key);
}

void ScriptedInput::TypeText(std::string utf8) {
    InputEvent e{InputEvent::Type::Text};
    e.text = std::move(utf8);
    NewFrame().push_back(e);
}

void ScriptedInput::Idle() { NewFrame(); }

void ScriptedInput::Poll(Application&, std::vector<InputEvent>& out) {
    // An idle frame is an empty list in the queue, so it still uses up a Poll; an empty queue just
    // adds nothing.
    if (m_frames.empty()) return;
    out.insert(out.end(), m_frames.front().begin(), m_frames.front().end());
    m_frames.pop_front();
}

}  // namespace engine
