// startAnimePanel: the intro shown the first time the game is entered.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
}

// Opened by name with the callback that continues the first entry. The intro fades its title
// and lines in (the two sound cues mark the title and the story), then the whole screen
// becomes the button that ends it. Music is off while it plays.
//   UIManager::Instance().OpenUI("startAnimePanel", [] { /* start the first battle */ });
class startAnimePanel : public BaseUI {
public:
    static constexpr const char* kName = "startAnimePanel";
    // When the cues sound and the button wakes, counted from the opening.
    static constexpr float kTanhaoMs = 200.0f;
    static constexpr float kXinMs = 1200.0f;
    static constexpr float kTouchReadyMs = 1800.0f;

    engine::Ref<engine::GameObject> title;
    engine::Ref<engine::GameObject> story;
    engine::Ref<engine::GameObject> touchHint;
    engine::Ref<engine::Button> touchBtn;  // covers the screen

    // Sound cues of the intro.
    void playTanhao();
    void playXIn();
    // The end of the intro: music back on, the opener's callback, "FirstGame" = 0, closed.
    void touchOvre();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void OnUIOpen(UICallback callback, UIArgs args) override;

private:
    UICallback m_callback;
    bool m_ended = false;
};
