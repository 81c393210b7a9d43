// One stat modifier of a tower: a kind and an integer amount, folded into and out of the
// tower's buff totals.
#pragma once

struct BuffParam;

// A shared flyweight: one Buff serves every tower that carries that kind and amount; the
// only per-tower state is the tower's BuffParam.
class Buff {
public:
    // The kinds as the skill design rows store them.
    enum BuffType : int {
        FixAtk = 1,  // attack points
        Atk = 2,     // attack multiplier, in hundredths
        CalAtk = 3,  // attack points worked out by ComputeValue
        Crt = 4,     // crit chance, in hundredths
        CrtDmg = 5,  // crit damage, in hundredths
        FixSpd = 6,  // shot-interval units taken off the base interval
        Spd = 7,     // shot interval cut, in hundredths
        DPSdep = 8,  // attack points: a percent of a damage-per-second figure
    };

    Buff(int type, int value);
    virtual ~Buff() = default;

    // Adds the buff to the totals (add) or takes it off; float totals never go below 0 (a
    // clamp is reported in the error log), integer totals clamp silently.
    virtual void ApplyToParam(BuffParam& param, bool add);
    virtual void Apply(BuffParam& param) { ApplyToParam(param, true); }
    virtual void Revert(BuffParam& param) { ApplyToParam(param, false); }
    // The attack points of a CalAtk buff: none.
    virtual int ComputeValue() { return 0; }

    const int type;
    const int value;
    int cachedValue = -1;  // ComputeValue's answer once asked; -1 before
};
