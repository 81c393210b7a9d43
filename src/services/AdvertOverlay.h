// The simulated advert on screen: a full-screen overlay with a countdown and a close button.
// The reward is earned when the countdown reaches its end; closing earlier earns nothing.
#pragma once

#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class AdvertOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 30000;  // above every screen of the game
    static constexpr const char* kObjectName = "AdvertOverlay";
    // The close button every screen of the game shows.
    static constexpr const char* kCloseTemplatePath = "ui_prefab/common/CloseButton";

    // Opens the overlay on its own root object (kept across scene changes).
    // "AdvertOverlay/Panel/Countdown" and "AdvertOverlay/Panel/CloseButton" are its parts.
    static AdvertOverlay* Open(const char* useName, double lengthSeconds, std::function<void()> onRewarded,
                               std::function<void()> onClosed);

    // The close button: reports the close and takes the overlay away.
    void Close();
    double remainingSeconds() const { return m_remaining; }
    bool rewarded() const { return m_rewarded; }
    engine::Button* closeButton() const;

protected:
    void Update() override;

private:
    void ShowCountdown();

    double m_remaining = 0.0;
    bool m_rewarded = false;
    bool m_closed = false;
    std::function<void()> m_onRewarded;
    std::function<void()> m_onClosed;
    engine::Ref<engine::Text> m_countdown;
    engine::Ref<engine::Button> m_closeButton;
};
