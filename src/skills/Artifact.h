// Artifacts: stacks on one tower, each stack level adding an attack and a crit-damage
// percent from the artifact level table; the stacks of merged towers add up.
#pragma once

#include "skills/BuffSkill.h"

// Reaches its tower through the buff skill's activation (RandomIgonre prefers towers
// without a stack) and lives on it as its artifactStacks alone.
class Artifact : public BuffSkill {
public:
    // Outside chapter battles the stack count stops at 30.
    static constexpr int kRankedMaxStacks = 30;

    explicit Artifact(int id) : BuffSkill(id) {}

    // One stack more, and the buffs of the new stack level; the earlier levels' buffs stay.
    void ApplyToTower(TowerBuffComponent& tower) override;
};

// The artifact bound to the ranked artifact table in every mode. No design row names it.
class rankArtifact : public BuffSkill {
public:
    explicit rankArtifact(int id) : BuffSkill(id) {}

    void ApplyToTower(TowerBuffComponent& tower) override;
};
