// Scales a monster's picture by its size grade (the monster view, and the battle screen's boss
// shadow).
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class BoxCollider2D;
class ComponentDescriptor;
class GameObject;
}  // namespace engine

class MonsterSize : public engine::Component {
public:
    engine::Ref<engine::GameObject> tu;        // the picture node that is scaled
    engine::Ref<engine::BoxCollider2D> box;    // not used here

    // "A" and "B" draw the picture at 0.8; every other grade, "C" included, at 1.
    void setData(const std::string& grade);

    static void Describe(engine::ComponentDescriptor& d);
};
