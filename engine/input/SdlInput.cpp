/*
 * Drains SDL's event queue once per frame and translates it for the engine. Window events act on
 * the application directly, while mouse, touch, key and text events are appended to the output in
 * arrival order. Pointer and finger positions pass through the window renderer's conversion to
 * screen pixels. The one state kept between polls is whether minimising caused the current pause.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/render/sdl/SdlWindowRenderer.h"
#include "engine/runtime/Application.h"

namespace engine {

KeyCode KeyCodeFromSdl(int k) {
    // The engine's letter and digit codes equal SDL's, both being character codes (A is 97), so a
    // cast is enough; the remaining keys need the table.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        default: return KeyCode::None;
    }
}

void SdlInput::Poll(Application& app, std::vector<InputEvent>& out) {
    // One read of the desktop's events a frame (SDL_PollEvent reads them again for each
    // event it hands over); what comes after is taken next frame.
    if (m_window.EventsToPump()) SDL_PumpEvents();
    SDL_Event e;
    // Takes events off the queue one at a time without pumping, so the loop ends once the events
    // already gathered are used up.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (e.type) {
            case SDL_QUIT: app.Quit(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: app.Quit(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // A pause that was already in force is not claimed here, so restoring the
                        // window will not lift a pause that something else set.
                        if (!app.isPaused()) {
                            m_pausedByMinimise = true;
                            app.SetPaused(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // Several of these events can follow one restore; clearing the flag makes
                        // the first of them resume and the others do nothing.
                        if (m_pausedByMinimise) {
                            m_pausedByMinimise = false;
                            app.SetPaused(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: app.SetFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: app.SetFocus(false); break;
                    default: break;  // size changes are read from the renderer each frame
                }
                break;
            case SDL_MOUSEMOTION:
                // SDL can also report a finger as a mouse. Letting that through would deliver the
                // same gesture twice, as a touch and as a pointer.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as touches
                out.push_back({InputEvent::Type::MouseMove, m_window.WindowToScreen(float(e.motion.x), float(e.motion.y))});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                InputEvent ev{e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp,
                              m_window.WindowToScreen(float(e.button.x), float(e.button.y))};
                // SDL numbers its buttons differently from the engine, hence the mapping; whatever
                // is neither left nor right, side buttons included, reads as 2.
                ev.button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                out.push_back(ev);
                break;
            }
            case SDL_MOUSEWHEEL: {
                // The position field carries the scroll amount here, not a place on screen, so it
                // skips the conversion.
                InputEvent ev{InputEvent::Type::Wheel, {float(e.wheel.x), float(e.wheel.y)}};
                out.push_back(ev);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 1, wh = 1;
                // Finger coordinates arrive as fractions of the window, so they are scaled first:
                // 0.5 across a window 800 wide becomes 400, which is then converted like a mouse
                // position.
                SDL_GetWindowSize(m_window.window(), &ww, &wh);
                InputEvent ev{e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                              : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                       : InputEvent::Type::TouchMove,
                              m_window.WindowToScreen(e.tfinger.x * ww, e.tfinger.y * wh)};
                ev.finger = static_cast<int>(e.tfinger.fingerId);
                out.push_back(ev);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped so that holding a key stays one press; repeated
                // characters still arrive as text events.
                if (e.key.repeat) break;
                const KeyCode k = KeyCodeFromSdl(e.key.keysym.sym);
                // Unmapped keys would otherwise all share the code None and be recorded as one
                // key.
                if (k == KeyCode::None) break;
                InputEvent ev{e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp};
                ev.key = k;
                out.push_back(ev);
                break;
            }
            case SDL_TEXTINPUT: {
                // Text is kept apart from keys because layout and input methods decide which
                // characters result, possibly several at once or none for a key.
                InputEvent ev{InputEvent::Type::Text};
                ev.text = e.text.text;
                out.push_back(ev);
                break;
            }
            default: break;
        }
    }
}

}  // namespace engine
