// Tower_Dps_UI: a tower's row of the DPS list.
#include "panels/battle/Tower_Dps_UI.h"

#include "battle/ShootBulletComponent.h"
#include "battle/TowerActor.h"
#include "battle/TowerAttrComponent.h"
#include "battle/TowerBuffComponent.h"
#include "battle/TowerMono.h"
#include "core/BigNumber.h"
#include "engine/assets/Sprite.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "skills/SkillIcon.h"
#include "tables/Table_zorbitStatic.h"
#include "ui/PrefabManager.h"
#include "ui/ResourceManager.h"

namespace {
// Fills a tower's row in one pass from its components and its view; nothing here subscribes, so
// later changes to the tower do not reach the row. setData takes picture and name from the level,
// the damage figure from the shooter, then adds the skill icons to the strip and copies the
// technique markers. Icons are added, not replaced, so a second call on the same row would append
// a second set. A missing shooter or buff component leaves its part of the row as it was.
void SetText(const engine::Ref<engine::GameObject>& object, const std::string& text) {
    if (engine::GameObject* o = object.Get())
        if (auto* label = o->GetComponent<engine::Text>()) label->SetText(text);
}

// Null when the prefab could not be made or holds no SkillIcon; the callers then skip that icon.
// The icon becomes a child of the strip, which is how FitStrip finds and measures it.
SkillIcon* NewIcon(engine::GameObject* strip) {
    engine::GameObject* icon = PrefabManager::Instance().Create("SkillIcon", strip);
    return icon ? icon->GetComponentInChildren<SkillIcon>(true) : nullptr;
}
// More skills than the strip holds side by side are drawn smaller, so the strip keeps to its
// place in the row (it shrinks toward its right edge, where it is pinned).
void FitStrip(engine::GameObject* strip) {
    engine::RectTransform* rect = strip ? strip->rectTransform() : nullptr;
    if (!rect || strip->childCount() == 0) return;
    const auto* layout = strip->GetComponent<engine::HorizontalLayoutGroup>();
    const float spacing = layout ? layout->spacing() : 0.0f;
    // Between n icons there are n − 1 gaps: four icons at a spacing of 5 start the sum at 15,
    // before their widths.
    float needed = spacing * static_cast<float>(strip->childCount() - 1);
    for (std::size_t i = 0; i < strip->childCount(); ++i)
        if (const engine::RectTransform* child = strip->GetChild(i)->rectTransform()) needed += child->rect().width;
    // Must be worked out before the resize below, which changes the width read here. A strip 200
    // wide whose icons need 300 gets scale 2/3 and width 300, so it still covers 200 in the row.
    const float scale = needed > rect->rect().width ? rect->rect().width / needed : 1.0f;
    rect->SetSizeDelta({needed > rect->rect().width ? needed : rect->rect().width, rect->rect().height});
    strip->transform().SetLocalScale({scale, scale});
}
}  // namespace

void Tower_Dps_UI::Describe(engine::ComponentDescriptor& d) {
    d.Ref("nameTxt", &Tower_Dps_UI::nameTxt)
        .Ref("DpsText", &Tower_Dps_UI::DpsText)
        .Ref("buffCom", &Tower_Dps_UI::buffCom)
        .Ref("UI", &Tower_Dps_UI::UI)
        .Ref("kejiCom", &Tower_Dps_UI::kejiCom);
}

void Tower_Dps_UI::setData(const TowerActor& tower) {
    auto* attr = tower.GetActorComponent<TowerAttrComponent>();
    // Without an attribute component the tower counts as level 0 for both picture and name.
    const int level = attr ? attr->GetLevel() : 0;
    if (engine::GameObject* picture = UI.Get())
        if (auto* image = picture->GetComponent<engine::Image>())
            image->SetSprite(ResourceManager::Instance().Load<engine::Sprite>(TowerAttrComponent::SpritePath(level)));
    if (auto* shooter = tower.GetActorComponent<ShootBulletComponent>()) SetText(DpsText, BigNumber::Format(shooter->GetDps()));
    if (const auto* row = Table_zorbitStatic::Rows().Find(level)) SetText(nameTxt, row->name);

    if (auto* buffs = tower.GetActorComponent<TowerBuffComponent>()) {
        engine::GameObject* strip = buffCom.Get();
        if (buffs->artifactStacks > 0)
            if (SkillIcon* icon = NewIcon(strip)) icon->Load(SkillIcon::kArtifactSkillId, buffs->artifactStacks);
        for (int id : buffs->buffIds)
            if (SkillIcon* icon = NewIcon(strip)) icon->Load(id, 0);
        for (const RankDpsAddData& add : buffs->dpsAdds)
            if (SkillIcon* icon = NewIcon(strip)) icon->loadDpsAddICon(add);
        // Comes after the last icon, as the fit sums the widths of the children present at this
        // moment.
        FitStrip(strip);
    }

    engine::GameObject* rowMarkers = kejiCom.Get();
    engine::GameObject* view = tower.view();
    auto* mono = view ? view->GetComponent<TowerMono>() : nullptr;
    engine::GameObject* towerMarkers = mono ? mono->kejiCom.Get() : nullptr;
    if (!rowMarkers) return;
    for (std::size_t i = 0; i < 3; ++i) {
        engine::GameObject* marker = rowMarkers->GetChild(i);
        engine::GameObject* source = towerMarkers ? towerMarkers->GetChild(i) : nullptr;
        // Markers are paired by index. With no view, or no TowerMono on it, there is no source and
        // the row's marker is switched off.
        if (marker) marker->SetActive(source && source->activeSelf());
    }
}
