// SdlInput: the window's events as input: mouse, touches, keys and text, and the window's
// own changes (closing quits, minimising pauses, focus).
#pragma once

#include "engine/input/InputSystem.h"

namespace engine {

class SdlWindowRenderer;

class SdlInput final : public InputSource {
public:
    explicit SdlInput(SdlWindowRenderer& window) : m_window(window) {}
    void Poll(Application& app, std::vector<InputEvent>& out) override;

private:
    SdlWindowRenderer& m_window;
    bool m_pausedByMinimise = false;
};

// SDL key → engine key code (None for keys the game does not know).
KeyCode KeyCodeFromSdl(int sdlKey);

}  // namespace engine
