// The academy's break page: BreakScrollItem, one entry per Zorbit type, whose button opens a
// BreakDialog that attempts a breakthrough (a star level bought with break stones, at a
// success rate) and plays its outcome.
#pragma once

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Animator;
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine
class BreakDialog;
class SuccessConfirm;

class BreakScrollItem : public engine::Component {
public:
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> StarLevel;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DpsText;
    engine::Ref<engine::Text> LockedText;
    engine::Ref<engine::Button> BreakButton;  // opens the dialog
    engine::Ref<engine::Text> ConsumeText;
    engine::Ref<engine::GameObject> ButtonCover;
    engine::Ref<engine::Text> ConsumeTextCover;
    engine::Ref<engine::GameObject> TipMaxLevel;
    engine::Ref<BreakDialog> dialogTemplate;  // kept inactive
    engine::Ref<engine::GameObject> parent;   // where the dialog opens
    int kind = 0;

    void Load(int zorbitKind, engine::GameObject* dialogParent);
    void Refresh();
    void OpenDialog();
    void OnRefreshStarLevel(int refreshedKind);
    void OnUpGradeZorbit() { Refresh(); }

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowLevelText();
    Core::Events::Subscriptions m_subscriptions;
};

// The attempt's animation (states "success" and "fail") calls Success, Fail and
// PlayFailSoundEffect by name; without an animation the outcome follows at once.
class BreakDialog : public engine::Component {
public:
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> CurrentLevel;
    engine::Ref<engine::Text> CurrentAddition;
    engine::Ref<engine::Text> NextLevel;
    engine::Ref<engine::Text> Addition;
    engine::Ref<engine::Animator> Animation;
    engine::Ref<engine::Text> SuccessRate;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::GameObject> ButtonCover;
    engine::Ref<engine::Text> ResNeed;
    engine::Ref<engine::Text> ResNeed1;
    engine::Ref<SuccessConfirm> ConfirmDialog;  // the success card's template, kept inactive
    engine::Ref<engine::Button> CloseButton;
    int kind = 0;

    void Load(int zorbitKind);
    void OnClickConfirm();
    void Success();
    void Fail();
    void PlayFailSoundEffect();
    void Close();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
};
