// TapMine: a tap on the mine, handed to the workshop page through the event bus.
#include "panels/workshop/TapMine.h"

#include "core/EventManager.h"

void TapMine::OnPointerClick(engine::PointerEventData& e) {
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::UI_TapMine>(e.position);
}
