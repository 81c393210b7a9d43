// SuccessConfirm: the card shown after a successful break: the type's new star level and its
// attack addition. Confirming makes the rest of the game take the new star into account.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class ComponentDescriptor;
class Image;
class Text;
}  // namespace engine

class SuccessConfirm : public engine::Component {
public:
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> CurrentLevel;
    engine::Ref<engine::Text> CurrentAddition;
    engine::Ref<engine::Button> ConfirmButton;
    int zorbitType = 0;

    // Fills the card and binds the confirm button; called once per card.
    void Load(int type);
    // Recomputes the line-up's attack, raises UpGradeZorbit then RefreshStarLevel, and
    // removes the card.
    void Confirm();

    static void Describe(engine::ComponentDescriptor& d);
};
