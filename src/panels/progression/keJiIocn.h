// keJiIocn: one row of the pause panel's ranked-endless tech list: picture, name with
// level, level text, and a description that pops up while the row is held.
#pragma once

#include "data/TechniqueType.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

// While shown, the popup hangs under the row's fifth ancestor (so that it draws over the
// rows after it); it goes back under the row once no finger touches the screen.
class keJiIocn : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::GameObject> description;

    void Load(RankEndlessTechniqueType type);
    void OnPointerDown(engine::PointerEventData& e) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Update() override;
    // A popup still hanging under the ancestor goes with the row.
    void OnDestroy() override;
};
