// The frame-rate meter.
#include "core/FPS.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/ComponentType.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"

void FPS::Describe(engine::ComponentDescriptor& d) {
    d.Field("fpsTarget", &FPS::fpsTarget).Field("updateInterval", &FPS::updateInterval).Ref("fpsText", &FPS::fpsText);
}

void FPS::Start() {
    if (fpsTarget != 0) engine::Application::SetTargetFrameRate(fpsTarget);
    // The clock already counts from start-up, so without this baseline the first measurement would
    // include time from before this component started.
    m_lastTime = engine::Time::realtimeSinceStartup();
    m_frames = 0;
}

void FPS::Update() {
    ++m_frames;
    const float now = engine::Time::realtimeSinceStartup();
    const float elapsed = now - m_lastTime;
    // An interval of 0 with a frame that took no measurable time would divide by zero.
    if (now < m_lastTime + updateInterval || elapsed <= 0.0f) return;
    // Divides by the time really elapsed, not by updateInterval, so a late frame does not inflate
    // the rate: 30 frames in 0.5 s give 60.
    m_lastRate = static_cast<float>(m_frames) / elapsed;
    m_lastTime = now;
    m_frames = 0;
    // The cast drops the fraction, so 59.9 shows as "59".
    m_shown = std::to_string(static_cast<int>(m_lastRate));
    if (engine::Text* text = fpsText.Get()) text->SetText(m_shown);
}
