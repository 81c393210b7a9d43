/*
 * Holds one process-wide snapshot of mouse, touches, keys and typed text, and answers queries from
 * it. ApplyFrame is the step that moves it on: it clears what lasts a single frame, settles the
 * surviving touches, then replays the events in order. Held buttons and keys, the pointer position
 * and unfinished touches carry over between frames. With no screen touch present, the left mouse
 * button is presented as a touch.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

// `held` and `keysHeld` persist until a release arrives; the down and up flags, the wheel and the
// text describe the current frame alone. `lastMouse` is the pointer at the end of the previous
// frame.
struct State {
    bool mousePresent = true;
    Vec2 mouse;
    Vec2 lastMouse;
    bool held[3] = {};
    bool down[3] = {};
    bool up[3] = {};
    Vec2 wheel;
    std::vector<Touch> touches;
    bool multiTouch = true;
    std::set<int> keysHeld, keysDown, keysUp;
    std::string text;
};

// Built on first use, so it does not depend on the initialisation order of other statics.
State& S() {
    static State s;
    return s;
}

// The pointer refers into the touch vector and lasts until that vector next grows or shrinks.
Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

}  // namespace

bool Input::mousePresent() { return S().mousePresent; }
Vec2 Input::mousePosition() { return S().mouse; }
// The range test comes first, so an unknown button reads as false instead of indexing outside the
// array.
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().up[b]; }
Vec2 Input::mouseScrollDelta() { return S().wheel; }

const std::vector<Touch>& Input::screenTouches() { return S().touches; }

int Input::touchCount() {
    const State& s = S();
    if (!s.touches.empty()) return s.multiTouch ? static_cast<int>(s.touches.size()) : 1;
    // The up flag counts as well, so the simulated finger is still there in its release frame,
    // where its Ended phase can be read.
    return (s.held[0] || s.down[0] || s.up[0]) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const State& s = S();
    if (!s.touches.empty()) {
        if (index >= 0 && index < static_cast<int>(s.touches.size())) return s.touches[static_cast<std::size_t>(index)];
        return {};
    }
    Touch t;
    if (index != 0 || !(s.held[0] || s.down[0] || s.up[0])) return t;
    t.fingerId = 0;
    t.position = s.mouse;
    t.deltaPosition = s.mouse - s.lastMouse;
    // A press and release within one frame set both flags; Began wins, and the touch is gone in
    // the next frame.
    if (s.down[0]) t.phase = TouchPhase::Began;
    else if (s.up[0]) t.phase = TouchPhase::Ended;
    else t.phase = (t.deltaPosition == Vec2{}) ? TouchPhase::Stationary : TouchPhase::Moved;
    return t;
}

bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

bool Input::GetKey(KeyCode k) { return S().keysHeld.count(static_cast<int>(k)) > 0; }
bool Input::GetKeyDown(KeyCode k) { return S().keysDown.count(static_cast<int>(k)) > 0; }
bool Input::GetKeyUp(KeyCode k) { return S().keysUp.count(static_cast<int>(k)) > 0; }
bool Input::anyKeyDown() {
    const State& s = S();
    return !s.keysDown.empty() || s.down[0] || s.down[1] || s.down[2];
}
const std::string& Input::inputString() { return S().text; }

void Input::ApplyFrame(const std::vector<InputEvent>& events) {
    State& s = S();
    // Taken before the events run, so the simulated touch's delta spans all of this frame's moves.
    s.lastMouse = s.mouse;
    for (bool& d : s.down) d = false;
    for (bool& u : s.up) u = false;
    s.wheel = {};
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    // Touches that ended last frame are gone; the others start the frame at rest.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::MouseMove: s.mouse = e.position; break;
            case InputEvent::Type::MouseDown:
                s.mouse = e.position;
                if (e.button >= 0 && e.button < 3) {
                    s.held[e.button] = true;
                    s.down[e.button] = true;
                }
                break;
            case InputEvent::Type::MouseUp:
                s.mouse = e.position;
                if (e.button >= 0 && e.button < 3) {
                    s.held[e.button] = false;
                    s.up[e.button] = true;
                }
                break;
            case InputEvent::Type::Wheel: s.wheel += e.position; break;
            case InputEvent::Type::TouchDown: {
                Touch* t = FindTouch(e.finger);
                if (!t) {
                    s.touches.push_back({});
                    t = &s.touches.back();
                }
                *t = {e.finger, e.position, {}, TouchPhase::Began};
                break;
            }
            case InputEvent::Type::TouchMove:
                if (Touch* t = FindTouch(e.finger)) {
                    // Moves within a frame add up: from x = 10 to 14 to 20 gives a delta of 4 + 6
                    // = 10. The old position is needed here, so it is overwritten afterwards.
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    // A touch that began this frame keeps Began even if it also moved, so readers
                    // do not miss its start.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            case InputEvent::Type::TouchUp:
            case InputEvent::Type::TouchCancel:
                if (Touch* t = FindTouch(e.finger)) {
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    t->phase = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                break;
            case InputEvent::Type::KeyDown:
                // Tested before the key joins the held set; a repeated down for a held key is
                // therefore not a new press.
                if (!s.keysHeld.count(static_cast<int>(e.key))) s.keysDown.insert(static_cast<int>(e.key));
                s.keysHeld.insert(static_cast<int>(e.key));
                break;
            case InputEvent::Type::KeyUp:
                s.keysHeld.erase(static_cast<int>(e.key));
                s.keysUp.insert(static_cast<int>(e.key));
                break;
            case InputEvent::Type::Text: s.text += e.text; break;
        }
    }
}

// Replaces the whole state, which also turns multi-touch back on and drops held buttons and keys.
void Input::Reset() { S() = State{}; }

}  // namespace engine
