// InputSystem: the first step of every frame: collects the platform's (or a script's)
// happenings since the last frame and makes them the frame's input state.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/FrameSystem.h"

namespace engine {

class Application;

// Where input comes from: the SDL window, or a script in tests. Poll may also act on the
// application (a closed window quits, a minimised one pauses).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(Application& app, std::vector<InputEvent>& out) = 0;
};

class InputSystem final : public FrameSystem {
public:
    static constexpr FramePhase kPhases[] = {FramePhase::Input};

    InputSystem();
    ~InputSystem() override;
    const char* Name() const override { return "InputSystem"; }
    void OnFrame(FramePhase phase) override;

    void SetSource(std::unique_ptr<InputSource> source) { m_source = std::move(source); }
    InputSource* source() const { return m_source.get(); }

private:
    std::unique_ptr<InputSource> m_source;
    std::vector<InputEvent> m_events;
};

}  // namespace engine
