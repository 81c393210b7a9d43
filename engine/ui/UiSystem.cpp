#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void UiSystem::OnFrame(FramePhase) { UpdateNow(); }

void UiSystem::UpdateNow() {
    // Each root canvas is placed on its own: their drawing order does not matter here.
    for (Canvas* canvas : Canvas::Roots()) canvas->UpdatePlacement();
    LayoutRebuilder::RebuildPending();
}

}  // namespace engine
