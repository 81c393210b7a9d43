// The base of an actor's components: the hooks the actor calls when it attaches, updates and
// detaches them.
#pragma once

#include "core/IManager.h"

class BaseActor;

// Duties towards a component, all empty here:
//   OnAdd       when attached, after `owner` is set (at once outside the owner's pass, else at
//               the start of the owner's next pass);
//   Update      every frame in the owner's update pass, in attach order;
//   LateUpdate  every frame in the owner's late pass;
//   OnRemove    when the owner is destroyed, before `owner` is cleared.
// A component belongs to one actor and is not reused.
class BaseComponent : public IUpdate, public ILateUpdate {
public:
    ~BaseComponent() override = default;

    void Update() override {}
    void LateUpdate() override {}
    virtual void OnRemove() {}
    virtual void OnAdd() {}

    // The actor it is attached to; none before the attach and after the detach.
    BaseActor* owner = nullptr;
};
