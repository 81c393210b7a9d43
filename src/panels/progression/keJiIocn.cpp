// keJiIocn: filling the row and its popup.
#include "panels/progression/keJiIocn.h"

#include "data/TechniqueData.h"
#include "engine/input/Input.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/Table_RankEndlessTechniqueData.h"
#include "ui/ProgressionUi.h"

using namespace ProgressionUi;

// Fills one ranked-endless tech row from the stored tech level and runs its held popup. Load
// writes the texts once and does not follow later level changes. OnPointerDown lifts the popup out
// of the row, Update brings it back when the touch count drops to zero, and OnDestroy covers a row
// destroyed in between.
void keJiIocn::Describe(engine::ComponentDescriptor& d) {
    d.Ref("Icon", &keJiIocn::Icon)
        .Ref("nameText", &keJiIocn::nameText)
        .Ref("lvText", &keJiIocn::lvText)
        .Ref("descText", &keJiIocn::descText)
        .Ref("description", &keJiIocn::description);
}

void keJiIocn::Load(RankEndlessTechniqueType type) {
    const int level = TechniqueData::Instance().GetRankEndlessTechLevel(type);
    const std::string lv = std::to_string(level);
    // Strengthen has no table row here, so its texts are built straight from the level.
    if (type == RankEndlessTechniqueType::Strengthen) {
        SetSprite(Icon, "image/buffUI/7");
        SetText(nameText, "佐比特强化+" + lv);
        SetText(lvText, "+" + lv);
        SetText(descText, "基础佐比特攻击力 +" + lv);
        return;
    }
    const char* prefix = nullptr;
    switch (type) {
        case RankEndlessTechniqueType::Atk: prefix = "1|"; break;
        case RankEndlessTechniqueType::Crit: prefix = "2|"; break;
        case RankEndlessTechniqueType::doubleShoot: prefix = "3|"; break;
        case RankEndlessTechniqueType::kj_hc: prefix = "5|"; break;
        default: break;
    }
    if (!prefix) return;
    // The table key joins the prefix and the level, so Crit at level 4 looks up "2|4". A missing
    // row leaves the template's texts.
    const auto* row = Table_RankEndlessTechniqueData::Rows().Find(prefix + lv);
    if (!row) return;
    SetText(nameText, row->name + "Lv" + lv);
    SetText(lvText, "lv." + lv);
    SetText(descText, row->info);
    SetSprite(Icon, "image/kejiUI/" + row->iconName);
}

void keJiIocn::OnPointerDown(engine::PointerEventData&) {
    engine::GameObject* popup = description.Get();
    if (!popup) return;
    popup->SetActive(true);
    engine::GameObject* ancestor = gameObject();
    // With fewer than five ancestors the climb ends at null and the popup opens while still inside
    // the row.
    for (int i = 0; i < 5 && ancestor; ++i) ancestor = ancestor->parent();
    if (ancestor) popup->SetParent(ancestor, true);
}

void keJiIocn::Update() {
    engine::GameObject* popup = description.Get();
    if (!popup || !popup->activeSelf() || engine::Input::touchCount() != 0) return;
    popup->SetActive(false);
    popup->SetParent(gameObject(), false);
    // Set again after reattaching, so the next press opens it from the same place.
    popup->transform().SetLocalPosition({0.0f, 71.8f});
}

void keJiIocn::OnDestroy() {
    engine::GameObject* popup = description.Get();
    if (popup && !popup->IsChildOf(gameObject())) engine::Destroy(popup);
}
