// TutorialPanel: the overlay above the game while the tutorial runs: a full-screen mask, the
// two spotlights, the arrow and the finger, a message box with a tap-to-continue hint and a
// transparent click-through button.
#pragma once

#include <array>
#include <string>

#include "core/EventManager.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "tutorial/SpotlightMasks.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Camera;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

// How a touch on the overlay is handled.
enum class ClickType : int {
    none = 0,        // nothing
    button = 1,      // only a tap on "btn" counts: it is passed on to what lies under it
    fullScreen = 2,  // any tap continues the tutorial (OnClickNextStep)
    mask = 3,        // as button; nothing sets it
};

// Created by TutorialManager::CreatePanel under the hint-box layer, not through the panel
// manager. Chains call NextStepReset, then the set-up calls, then raise TutorialSmallStep,
// which the overlay answers with BigStep and SmallStep: the message of its template child
// "steps/Step<chain>/step<step>".
class TutorialPanel : public BaseUI, public engine::IPointerDownHandler {
public:
    static constexpr int kMissTaps = 5;
    // How long the message of a step that lights nothing and waits for no tap stays: it says
    // its word and goes, rather than lying over the game the player is playing.
    static constexpr float kPassingMessageSeconds = 3.0f;
    static constexpr const char* kBattlePanelPath = "Dialog/DialogRoot/NormalUI/MainPanel";

    void NextStepReset();
    void ShowMask(float r, float g, float b, float a);
    void SetClickType(ClickType t);
    // Places the click-through button over the target (size + 2 × padding); click type button.
    std::array<float, 2> SetButton(engine::GameObject* target, float px, float py);
    void FocusWithArrowAndButton(engine::GameObject* target, int ignored, float px, float py);
    void FocusWithArrow(const std::string& path, int ignored);
    void SetArrow(float x, float y, float z);
    void SetFinger(float x, float y, float z);
    // Points the finger at the target from beside it: from below, or from above when the
    // screen ends below it, so that it covers neither the control nor its label.
    void SetFingerBeside(engine::GameObject* target);
    // The arrow above the target, its tip on the target's top edge.
    void SetArrowAbove(engine::GameObject* target);
    void SetMsg(const std::string& text);
    void HideMsg() { showMsg = false; }
    void HideButton();
    void Highlight(engine::GameObject*) {}
    void BigStep();
    void SmallStep();
    void Close(bool flag) override;
    // Removes BigStep and SmallStep from TutorialSmallStep.
    void Unsubscribe();
    // The tutorial is over: the overlay drops itself once its last message has been read.
    void CloseWhenSaid() { m_closeWhenSaid = true; }

    void OnPointerDown(engine::PointerEventData& e) override;

    // From the template.
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::Text> msg;
    engine::Ref<engine::GameObject> btn;
    engine::Ref<UserGuidance> rectMask;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::GameObject> highLightObjRoot;
    engine::Ref<engine::GameObject> finger;
    engine::Ref<engine::GameObject> arrowObj;
    ClickType clickType = ClickType::none;

    // Set by the code.
    const engine::Camera* uiCamera = nullptr;
    engine::Ref<Guide> circleMask;
    engine::Ref<engine::GameObject> continueHint;
    engine::Ref<engine::GameObject> dialogRoot;
    engine::Ref<engine::GameObject> stepsRoot;
    engine::Ref<engine::GameObject> currentGroup;
    int shownChain = 0;
    bool showMsg = true;
    int missTapsLeft = kMissTaps;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceAt(engine::GameObject* object, float x, float y);
    engine::GameObject* messageBox() const;
    // Click type fullScreen with something of the overlay there to take the tap.
    bool TapAnywhereGoesOn() const;
    // Nothing lit, pointed at or waiting for a tap: the step only says something.
    bool LightsNothing() const;
    // A message over the battle moves into the room above the monster, its name and health
    // bar and the board, so that the player sees what the message speaks of.
    void KeepClearOfBattle();
    Core::Events::Subscriptions m_subscriptions;
    // Seconds the passing message still stays (0: none pending).
    float m_messageLeft = 0.0f;
    bool m_closeWhenSaid = false;
    // The message box's height in the template: what it takes where nothing squeezes it.
    float m_boxHeight = 0.0f;
    engine::Vec2 m_boxSize;
};
