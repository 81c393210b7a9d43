// UnlockZorbit: one Zorbit kind in the quest info dialog's list of kinds the player can
// send: its picture, whether it is away on another quest or recommended, and picking it.
#pragma once

#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "quests/QuestManager.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
}  // namespace engine

class UnlockZorbit : public engine::Component {
public:
    // (kind, pick) -> whether the dialog took the pick (or the unpick).
    using PickCallback = std::function<bool(int, bool)>;

    int zorbitLevel = 0;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Button> IconButton;
    engine::Ref<engine::Button> CheckMarkButton;
    engine::Ref<engine::GameObject> CoverSent;
    engine::Ref<engine::GameObject> RecommendedImage;

    UnlockZorbit* Load(const Zorbit& item);
    // Replaces every earlier listener of both buttons.
    void AddListener(PickCallback callback);
    UnlockZorbit* SetActive();

    static void Describe(engine::ComponentDescriptor& d);
};
