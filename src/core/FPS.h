// The frame-rate meter: optionally sets the engine's target frame rate, and shows the
// measured rate as a whole number, refreshed every `updateInterval` seconds of real time.
#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ComponentDescriptor;
class Text;
}  // namespace engine

class FPS : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor& d);

    std::int32_t fpsTarget = 0;    // 0: leave the engine's frame rate alone
    float updateInterval = 0.5f;   // seconds of real time between two measurements
    engine::Ref<engine::Text> fpsText;  // where the rate is shown (may be none)

    // The last rate shown ("60"); empty before the first measurement.
    const std::string& shownText() const { return m_shown; }
    float lastRate() const { return m_lastRate; }

protected:
    void Start() override;
    void Update() override;

private:
    float m_lastTime = 0.0f;  // real time since start-up at the last measurement
    std::int32_t m_frames = 0;
    float m_lastRate = 0.0f;
    std::string m_shown;
};
