#include "skills/Buff.h"

#include "battle/ActorParams.h"
#include "battle/BattleManager.h"
#include "engine/runtime/Log.h"
#include "skills/SkillBattle.h"

namespace {

void AddClamped(float& total, float step, const char* message) {
    total += step;
    if (total < 0.0f) {
        total = 0.0f;
        engine::Log::Error(message);
    }
}

void AddAttackPoints(BigInteger& total, const BigInteger& amount) {
    total += amount;
    if (total.IsNegative()) total = BigInteger(0);
}

}  // namespace

Buff::Buff(int buffType, int buffValue) : type(buffType), value(buffValue) {}

void Buff::ApplyToParam(BuffParam& param, bool add) {
    const int sign = add ? 1 : -1;
    // The step of an add and of a subtract are exact opposites in single precision.
    const float d = static_cast<float>(value) / 100.0f;
    const float step = add ? d : -d;
    switch (type) {
        case FixAtk: AddAttackPoints(param.fixAtk, BigInteger(sign * value)); break;
        case Atk: AddClamped(param.atkBuff, step, "towerBuffParam.atkBuff value error"); break;
        case CalAtk:
            if (cachedValue == -1) cachedValue = ComputeValue();
            AddAttackPoints(param.fixAtk, BigInteger(sign * cachedValue));
            break;
        case Crt: AddClamped(param.critBuff, step, "towerBuffParam.critBuff value error"); break;
        // Crit damage reports its clamp under the crit chance's text.
        case CrtDmg: AddClamped(param.critDmgBuff, step, "towerBuffParam.critBuff value error"); break;
        case FixSpd: param.fixSpeed = param.fixSpeed + sign * value < 0 ? 0 : param.fixSpeed + sign * value; break;
        case Spd: AddClamped(param.speedBuff, step, "towerBuffParam.speedBuff value error"); break;
        case DPSdep: {
            // D is read afresh each time: a removal takes off what D gives now.
            BigInteger amount = BigInteger(value) * SkillBattle::DamageReference(BattleManager::Instance());
            amount /= BigInteger(100);
            if (!add) amount = -amount;
            AddAttackPoints(param.fixAtk, amount);
            break;
        }
        default: break;
    }
}
