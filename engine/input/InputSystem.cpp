/*
 * Gathers events from the source and applies them; the state advances even without a source, so
 * single-frame flags still expire.
 */
#include "engine/input/InputSystem.h"

#include "engine/runtime/Application.h"

namespace engine {

InputSystem::InputSystem() { Input::Reset(); }

InputSystem::~InputSystem() { Input::Reset(); }

void InputSystem::OnFrame(FramePhase) {
    m_events.clear();
    if (m_source)
        if (Application* app = Application::Current()) m_source->Poll(*app, m_events);
    Input::ApplyFrame(m_events);
}

}  // namespace engine
