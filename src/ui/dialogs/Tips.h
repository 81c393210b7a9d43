// Tips: one floating tip: shows its message, rises 100 units over 1.3 s and is gone 1.3 s
// after it was filled.
#pragma once

#include <optional>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ComponentDescriptor;
class Text;
}

class Tips : public engine::Component {
public:
    static constexpr float kLifeSeconds = 1.3f;
    static constexpr float kRise = 100.0f;
    static constexpr engine::Ease kRiseEase = engine::Ease::OutQuad;

    // How far a tip has risen `seconds` after its rise began (kRise from kLifeSeconds on).
    static float RiseAfter(float seconds);

    engine::Ref<engine::Text> text;

    // Shows the message and starts the countdown to the tip's destruction.
    void SetMassage(const std::string& message);
    const std::string& message() const { return m_message; }
    // The local y the tip will stand at `seconds` from now.
    float YAfter(float seconds) const;
    // Seconds until the tip is gone.
    float SecondsLeft() const;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    // Rises from where it stands once it has been placed (after any offset of ShowTipAt).
    void Start() override;

private:
    std::string m_message;
    struct Rise {
        float from = 0.0f;
        float began = 0.0f;  // game time
    };
    std::optional<Rise> m_rise;
    std::optional<float> m_filledAt;  // game time
};
