// MonsterSize: the picture's scale by size grade.
#include "battle/MonsterSize.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

// Binds the picture node and sets its local scale outright instead of multiplying it, so repeated
// calls do not add up; an unset picture is skipped.
void MonsterSize::Describe(engine::ComponentDescriptor& d) { d.Ref("tu", &MonsterSize::tu).Ref("box", &MonsterSize::box); }

void MonsterSize::setData(const std::string& grade) {
    engine::GameObject* picture = tu.Get();
    if (!picture) return;
    const float scale = grade == "A" || grade == "B" ? 0.8f : 1.0f;
    picture->transform().SetLocalScale({scale, scale});
}
