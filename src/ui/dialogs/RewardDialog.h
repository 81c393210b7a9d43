// RewardDialog: the dialog that lists a series of rewards already granted, and, when the
// player confirms it, announces them one by one with floating tips.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/dialogs/DialogQueue.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
}
class ShadowedText;

// Warning: the economy's dialog; it lives beside the dialog queue that needs it first.
// Its template holds the title and red-bar labels, the red bar, the confirm button, a
// container for the reward entries and an entry template (an image somewhere below it and a
// child label "text").
class RewardDialog : public engine::Component {
public:
    static constexpr float kTipSpacingMs = 300.0f;

    engine::Ref<ShadowedText> Title;
    engine::Ref<ShadowedText> RedBarText;
    engine::Ref<engine::GameObject> RedBar;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::GameObject> itemContent;
    engine::Ref<engine::GameObject> itemTemplate;
    DialogQueue::WindowData DialogData;

    // Keeps the data and makes one entry per reward, in order.
    void Load(const DialogQueue::WindowData& data);
    // One tip per reward, the first 300 ms from now and each further one 300 ms later; grants
    // nothing (the rewards were granted before the dialog was shown). Answers the
    // milliseconds until the last one is asked for.
    float Award(const DialogQueue::WindowData& data);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    // The confirm button also closes the dialog (after the listeners its opener added).
    void Start() override;
};
