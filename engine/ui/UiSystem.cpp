#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void UiSystem::OnFrame(FramePhase) { UpdateNow(); }

void UiSystem::UpdateNow() {
    for (Canvas* canvas : Canvas::SortedRoots()) canvas->UpdatePlacement();
    LayoutRebuilder::RebuildPending();
}

}  // namespace engine
