// WorkerSlot: a factory's worker slot.
#include "panels/workshop/WorkerSlot.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/workshop/WorkshopUi.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

using namespace ProgressionUi;

// Shows who works in one factory slot and opens the worker choice for it when tapped. Show stores
// the factory and slot that OnClick later passes on.
void WorkerSlot::Describe(engine::ComponentDescriptor& d) {
    d.Ref("icon", &WorkerSlot::icon).Ref("emptyText", &WorkerSlot::emptyText);
}

engine::Button* WorkerSlot::button() const { return gameObject()->GetComponent<engine::Button>(); }

void WorkerSlot::Start() {
    if (engine::Button* b = button()) b->onClick.AddListener(this, &WorkerSlot::OnClick);
}

void WorkerSlot::Show(int factory, int slotIndex, int type) {
    factoryId = factory;
    slot = slotIndex;
    const bool working = type > 0;
    SetActive(icon, working);
    SetActive(emptyText, !working);
    // The picture is set only for a real kind, as an empty slot has no kind to build a path from.
    if (working) SetSprite(icon, WorkshopUi::ZorbitIcon(type));
}

void WorkerSlot::OnClick() {
    SoundManager::Instance().PlaySound(kButtonSound);
    // SelectWorkerDialog reads these by position and as int, so their order and type must stay.
    UIManager::Instance().OpenUI("SelectWorkerDialog", nullptr, {factoryId, slot});
}
