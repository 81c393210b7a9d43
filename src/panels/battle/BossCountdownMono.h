// BossCountdownMono: the level timer of the battle screen: the time left of a chapter level
// or a mining fight, as text and as a bar.
#pragma once

#include <string>

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ComponentDescriptor;
class Image;
class Text;
}  // namespace engine

// Only a display: the battle modes keep their own countdown and decide the loss. Hidden from
// its creation (a hidden component gets no Start, so it subscribes when created) until a
// level begins; unsubscribes when destroyed with its screen.
// States: hidden → running (shown) ↔ paused (shown, frozen) → hidden (clearTime, exit).
class BossCountdownMono : public engine::Component {
public:
    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> timeText1;

    bool isRunning = false;
    float leftTime = 0.0f;
    float totalTime = 0.0f;
    // Survives clearTime and the next level: only UI_OnChaoterTimeStop changes it.
    bool isPaused = false;
    // Refilled every frame; kept for the component's whole life.
    std::string timeBuilder;

    void OnEnterBossLevel(float seconds);
    void OnExitBossLevel();
    void SetPause(bool paused);
    void clearTime();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
    // The label is not clamped: once the time has run out it counts on below zero while the
    // loss dialogs are up, and the bar stays empty.
    void Update() override;
    void OnDestroy() override;

private:
    // The seconds left on the label and the bar's share.
    void ShowTime();
    Core::Events::Subscriptions m_subscriptions;
};
