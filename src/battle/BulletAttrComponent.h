// A bullet's damage values, read by the monster view when it hits.
#pragma once

#include <memory>

#include "battle/ActorParams.h"
#include "battle/BaseComponent.h"

class BulletAttrComponent : public BaseComponent {
public:
    explicit BulletAttrComponent(std::shared_ptr<BulletAttrParam> attr)
        : param(attr ? std::move(attr) : std::make_shared<BulletAttrParam>()) {}

    const BigInteger& GetDamage() const { return param->damage; }
    float GetCritRate() const { return param->critRate; }
    float GetCritDmg() const { return param->critDmg; }

    std::shared_ptr<BulletAttrParam> param;
};
