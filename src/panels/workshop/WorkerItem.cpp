// WorkerItem: a row of the worker choice.
#include "panels/workshop/WorkerItem.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/workshop/WorkshopUi.h"
#include "ui/ProgressionUi.h"

using namespace ProgressionUi;

// Draws one Zorbit kind in the worker choice and keeps the figures that the dialog reads back when
// the row is tapped. The row does not handle its own tap: SelectWorkerDialog adds the listener to
// button().
void WorkerItem::Describe(engine::ComponentDescriptor& d) {
    d.Ref("icon", &WorkerItem::icon)
        .Ref("nameText", &WorkerItem::nameText)
        .Ref("countText", &WorkerItem::countText)
        .Ref("outputText", &WorkerItem::outputText)
        .Ref("selected", &WorkerItem::selected);
}

void WorkerItem::Show(int zorbitType, int freeCount, int owned) {
    // The kind and free count are stored as well as drawn, because OnClickSelectWorker takes both
    // from the tapped row.
    type = zorbitType;
    free = freeCount;
    SetSprite(icon, WorkshopUi::ZorbitIcon(type));
    SetText(nameText, WorkshopUi::ZorbitName(type));
    SetText(countText, "空闲 " + std::to_string(free) + " / 拥有 " + std::to_string(owned));
    SetText(outputText, "+" + WorkshopUi::PerSecond(WorkshopUi::WorkerOutput(type)));
}

engine::Button* WorkerItem::button() const { return gameObject()->GetComponent<engine::Button>(); }

void WorkerItem::SetSelected(bool on) { SetActive(selected, on); }
