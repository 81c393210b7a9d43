// The skills whose effect is spent.
#pragma once

class BattleManager;

class IConsumable {
public:
    virtual ~IConsumable() = default;
    // Spends one use; true when the skill is used up.
    virtual bool Use(BattleManager& battle) = 0;
};
