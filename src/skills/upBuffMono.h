// The buff popup over a tower: a short animated icon shown when a chosen skill has just
// strengthened the tower or levelled it up.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class TowerMono;

namespace engine {
class ComponentDescriptor;
class Image;
}

// Sits on the popup object of the tower view (TowerMono::upBuff), which starts hidden. Its
// animator's state "UpBuff" calls the event "over" when it ends.
class upBuffMono : public engine::Component {
public:
    static constexpr const char* iconPath = "image/buffUI/";
    static constexpr const char* kUpBuffState = "UpBuff";

    engine::Ref<engine::Image> tu;

    // The popup of a tower view (on its upBuff object), or none.
    static upBuffMono* Of(TowerMono* view);

    // The icon of that skill of the running battle's table (ranked endless tested first,
    // then mining, else the chapter table). Does not show the popup.
    void setData(int skillId);
    // Shows the popup and plays "UpBuff".
    void play();
    // Hides the popup (the animation's end event).
    void over();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    // A popup hidden together with its tower view stays hidden when the view comes back.
    void OnDisable() override;
};
