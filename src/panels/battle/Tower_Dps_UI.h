// One row of the battle's per-tower DPS list: the tower's picture, name and DPS figure, one
// icon per skill effect it carries and the technique markers of its view.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
}  // namespace engine
class TowerActor;

// Filled once by the player panel right after it made the row; it shows the values of that
// moment (the markers are copied from the tower's view, not recomputed).
class Tower_Dps_UI : public engine::Component {
public:
    engine::Ref<engine::GameObject> nameTxt;
    engine::Ref<engine::GameObject> DpsText;
    engine::Ref<engine::GameObject> buffCom;
    engine::Ref<engine::GameObject> UI;
    engine::Ref<engine::GameObject> kejiCom;

    // Icons, in order: the artifact (skill 6 with its stacks) when it has any, one per skill
    // id, one per ranked damage addition.
    void setData(const TowerActor& tower);

    static void Describe(engine::ComponentDescriptor& d);
};
