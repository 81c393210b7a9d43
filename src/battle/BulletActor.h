// A bullet in flight toward the monster.
#pragma once

#include "battle/BaseActor.h"

// Loads the view of its kind (the bullet template prefix followed by the kind) in its
// constructor: kind 1 for normal shots, 3 for the first shot of a merge with the merge-damage
// technique.
class BulletActor : public BaseActor {
public:
    BulletActor(int uid, int kind);
    // Leaves the battle's bullet list, then the base destruction.
    void Destroy() override;

    const int kind;
};
