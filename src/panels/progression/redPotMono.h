// redPotMono: a red-dot badge that follows the player's red-dot counter named like its own
// object.
#pragma once

#include <string>

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
}  // namespace engine

// A screen that renames the object (to pick the counter) calls init again. The badge is the
// `pot` object (the component's own first child when the template names none); it shows
// while the counter is 1 or more, and follows UI_redPotShow of that name.
class redPotMono : public engine::Component {
public:
    engine::Ref<engine::GameObject> pot;

    void init();
    void OnRedPotShow(std::string name, int count);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Badge() const;
    Core::Events::ScopedConnection m_onRedPotShow;
};
