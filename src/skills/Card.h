// The skill card of both skill panels: icon, level badge, name and the description with its
// numbers filled in, for one row of the running battle's skill table.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

struct SkillTableData;

namespace engine {
class ComponentDescriptor;
class Image;
class Text;
}

// The component of the card template "CardSelect"; the template's root also carries the
// button that the selection panel listens to.
class Card : public engine::Component {
public:
    static constexpr const char* kIconPath = "image/buffUI/";
    static constexpr const char* kLevelPath = "image/skillLevel/";

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> level;  // may be missing from a template
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> description;
    int keyId = 0;

    // Shows row id of the table of the running mode (ranked endless tested first, then the
    // mining fight, else the chapter table). An id the table lacks throws TableKeyNotFound.
    void Load(int id);

    static void Describe(engine::ComponentDescriptor& d);

private:
    void LoadMining(int id);
    void LoadRankEndless(int id);
    void Show(const SkillTableData& row, bool rankEndless);
};
