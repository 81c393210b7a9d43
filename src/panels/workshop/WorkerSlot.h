// WorkerSlot: one worker slot of a factory (template "WorkerPrefab"): the Zorbit working
// there, or an empty slot; a tap opens the worker choice for it.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class ComponentDescriptor;
class Image;
class Text;
}  // namespace engine

class WorkerSlot : public engine::Component {
public:
    engine::Ref<engine::Image> icon;        // the worker's picture; hidden while empty
    engine::Ref<engine::Text> emptyText;    // shown while empty

    int factoryId = 0;
    int slot = 0;  // 0-based

    // Zorbit kind `type` at work there, -1 for none.
    void Show(int factory, int slotIndex, int type);
    // Opens "SelectWorkerDialog" with the factory and the slot.
    void OnClick();

    // The button on the same object.
    engine::Button* button() const;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
};
