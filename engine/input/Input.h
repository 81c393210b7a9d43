// Input: the pointer, touches and keys as they stand in the current frame, gathered from
// the platform (or a test script) at the start of every frame.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Math.h"

namespace engine {

// Key codes: letters and digits are their lower-case character codes (A = 97), as are
// Backspace 8, Tab 9, Return 13, Escape 27 and Space 32.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    Home = 278, End = 279,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin at the bottom left
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// One platform happening, in screen pixels.
struct InputEvent {
    enum class Type { MouseMove, MouseDown, MouseUp, Wheel, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Text };
    InputEvent(Type t = Type::MouseMove, Vec2 at = {}) : type(t), position(at) {}
    Type type;
    Vec2 position;
    int button = 0;  // 0 left, 1 right, 2 middle
    int finger = 0;
    KeyCode key = KeyCode::None;
    std::string text;  // UTF-8, for Text
};

// Main thread only. Between frames (and before the first) everything reads as idle.
class Input {
public:
    // --- mouse ---
    static bool mousePresent();
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta();

    // --- touches: the screen's touches, or, when there are none, the held left mouse
    // button as touch 0 (so a desktop counts one finger while the button is down) ---
    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // Real screen touches only.
    static const std::vector<Touch>& screenTouches();

    // --- keys ---
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // Begins a frame from the happenings since the last one (the input system calls it).
    static void ApplyFrame(const std::vector<InputEvent>& events);
    // Forgets everything (a fresh application).
    static void Reset();
};

}  // namespace engine
