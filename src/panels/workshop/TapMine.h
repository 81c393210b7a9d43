// TapMine: the mine's tap target; a tap raises UI_TapMine with where it landed.
#pragma once

#include "engine/object/Component.h"
#include "engine/ui/EventHandlers.h"

class TapMine : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override;
};
