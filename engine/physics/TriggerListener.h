// ITriggerListener: what a component implements to hear about colliders touching its own.
#pragma once

namespace engine {

class Collider2D;

// Called in the physics phase, for every component of either object that implements it.
// `other` is the collider of the other object; it may be destroyed by a listener called
// before this one, in which case this call is not made.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    // Once when the two colliders start to overlap.
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
    // When they stop overlapping while both are still active. A collider that is disabled,
    // deactivated or destroyed ends its contacts silently.
    virtual void OnTriggerExit2D(Collider2D& other) {}
};

}  // namespace engine
