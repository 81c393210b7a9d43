// The look of a locked entrance.
#include "ui/widgets/LockedLook.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

namespace {
// Grey enough to read as switched off, light enough that a white label stays readable.
constexpr engine::Color kLockedTint{0.55f, 0.55f, 0.55f, 1.0f};
}  // namespace

void ShowLockedLook(engine::GameObject* entrance, bool locked) {
    if (!entrance) return;
    if (auto* picture = entrance->GetComponent<engine::Image>()) picture->SetColor(locked ? kLockedTint : engine::Color::White());
    if (engine::GameObject* lock = entrance->Find("lock")) lock->SetActive(locked);
}
