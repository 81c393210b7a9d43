// A tower of the battle: one Zorbit standing on the merge board.
#pragma once

#include "battle/BaseActor.h"

// Loads the tower view in its constructor.
class TowerActor : public BaseActor {
public:
    explicit TowerActor(int uid);
    // Leaves the battle's tower list, then the base destruction.
    void Destroy() override;
};
