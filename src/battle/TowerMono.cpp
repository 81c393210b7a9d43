// TowerMono: the markers of a tower view.
#include "battle/TowerMono.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ResourceManager.h"

namespace {
// Stacks are the picture's file name, so 3 loads "image/godQi/3". The sprite is set before the
// icon is activated, so a reused view does not show its former picture.
void ShowArtifact(engine::Image* icon, int stacks) {
    if (!icon) return;
    if (stacks < 1) {
        icon->gameObject()->SetActive(false);
        return;
    }
    icon->SetSprite(ResourceManager::Instance().Load<engine::Sprite>(TowerMono::kArtifactSpritePrefix +
                                                                      std::to_string(stacks)));
    icon->gameObject()->SetActive(true);
}
}  // namespace

// Pairs each reference with a text key spelled like its member; a new reference that should be
// described needs its own entry.
void TowerMono::Describe(engine::ComponentDescriptor& d) {
    d.Ref("atkIcon", &TowerMono::atkIcon)
        .Ref("critIcon", &TowerMono::critIcon)
        .Ref("speedIcon", &TowerMono::speedIcon)
        .Ref("atkBuff", &TowerMono::atkBuff)
        .Ref("critBuff", &TowerMono::critBuff)
        .Ref("speedBuff", &TowerMono::speedBuff)
        .Ref("Cd", &TowerMono::Cd)
        .Ref("upBuff", &TowerMono::upBuff)
        .Ref("shenqi", &TowerMono::shenqi)
        .Ref("kejiCom", &TowerMono::kejiCom)
        .Ref("EndlessAtkText", &TowerMono::EndlessAtkText)
        .Ref("image", &TowerMono::image)
        .Ref("hecheng1", &TowerMono::hecheng1)
        .Ref("hecheng2", &TowerMono::hecheng2)
        .Ref("animator", &TowerMono::animator);
}

// Any of these references may be empty, so each is tested before use.
void TowerMono::Awake() {
    for (const auto& icon : {atkIcon, critIcon, speedIcon})
        if (engine::GameObject* object = icon.Get()) object->SetActive(false);
    if (engine::Image* icon = shenqi.Get()) icon->gameObject()->SetActive(false);
}

void TowerMono::SetDebugText(const std::string& text) {
    if (engine::Text* label = EndlessAtkText.Get()) label->SetText(text);
}

void TowerMono::setShenQi(int count) { ShowArtifact(shenqi.Get(), count); }

void TowerMono::UpdateBuffIcon(float, float, float, int artifact, const std::optional<std::vector<bool>>& markers) {
    // Capped here, so 14 stacks show picture 10. setShenQi passes its count on without a cap.
    ShowArtifact(shenqi.Get(), artifact < 10 ? artifact : 10);
    engine::GameObject* group = kejiCom.Get();
    if (!group) return;
    // No list at all differs from a list of false values: the first hides the whole group, the
    // second leaves it active with its markers off.
    if (!markers) {
        group->SetActive(false);
        return;
    }
    group->SetActive(true);
    // Children beyond the end of the list are switched off and surplus markers are ignored. A list
    // of {true, false} over three children lights only the first.
    for (std::size_t i = 0; i < group->childCount(); ++i)
        if (engine::GameObject* marker = group->GetChild(i))
            marker->SetActive(i < markers->size() && (*markers)[i]);
}

// Null when Cd is empty or holds no Image; the shot timer then runs without a fill.
engine::Image* TowerMono::CdImage() const {
    engine::GameObject* object = Cd.Get();
    return object ? object->GetComponent<engine::Image>() : nullptr;
}
