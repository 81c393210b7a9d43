// The look of an entrance whose function is still locked: tapping it only tells how to unlock
// it, so it must not look like an open button.
#pragma once

namespace engine {
class GameObject;
}

// Locked: the entrance's picture turns grey and its child "lock" (a lock icon the template
// places where it covers no label) shows; unlocked, both go back. An entrance without a
// picture or a "lock" child gets what it has.
void ShowLockedLook(engine::GameObject* entrance, bool locked);
