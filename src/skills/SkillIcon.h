// One icon of a tower row's skill strip: the tower's artifact, one buff skill applied to it
// or one ranked endless attack bonus; its description shows while a finger presses it.
#pragma once

#include "battle/ActorParams.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}

// The component of the template "SkillIcon", created by the tower row under its strip.
class SkillIcon : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr const char* kIconPath = "image/buffUI/";
    static constexpr const char* kArtifactIconPath = "image/ArtifactIcon/";
    static constexpr int kArtifactSkillId = 6;

    int skillId = 0;
    int stackCount = 0;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::GameObject> description;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> nameText;

    // A skill of Table_skill in every mode, or for id 6 the artifact with that many stacks
    // (its level row from the ranked artifact table in a ranked endless run).
    void Load(int id, int count);
    // One ranked endless attack bonus: the Table_endless_skill row of the skill that granted
    // it and the attack it added, in plain digits.
    void loadDpsAddICon(const RankDpsAddData& record);

    void OnPointerDown(engine::PointerEventData& e) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Update() override;

private:
    void Show(const std::string& iconPath, const std::string& name, const std::string& desc);
};
