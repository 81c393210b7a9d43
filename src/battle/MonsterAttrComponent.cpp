// MonsterAttrComponent: hit points and death.
#include "battle/MonsterAttrComponent.h"

#include "battle/BattleManager.h"
#include "battle/MonsterActor.h"
#include "battle/MonsterMono.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/SaveDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// Applies damage to a monster's hit points and announces each change. TakeDamage lowers the
// record, SyncHp raises UI_OnSyncHp with the new values, the remaining hit points are stored in
// the modes that resume a fight, and only then is a monster at 0 killed. The record is held by
// shared pointer, so a change made through another holder shows up here too.
MonsterAttrComponent::MonsterAttrComponent(std::shared_ptr<MonsterAttrParam> attr) : param(std::move(attr)) {
    if (!param) param = std::make_shared<MonsterAttrParam>();
    param->expectedHp = param->hp;
}

void MonsterAttrComponent::OnAdd() { SyncHp(true); }

float MonsterAttrComponent::HpRatio(const BigInteger& hp, const BigInteger& maxHp) {
    // A monster record without hit points would divide by zero; it shows as empty.
    if (maxHp.Sign() <= 0) return 0.0f;
    // Multiplying before the integer division keeps four decimals: 1 of 3 hit points gives 10000 /
    // 3 = 3333, which becomes 0.3333.
    const std::int32_t tenThousandths = static_cast<std::int32_t>((hp * 10000 / maxHp).ToInt64());
    return static_cast<float>(tenThousandths) * 0.0001f;
}

void MonsterAttrComponent::SyncHp(bool initial) {
    if (param->infinite) {
        engine::GameObject* view = owner ? owner->view() : nullptr;
        auto* mono = view ? view->GetComponent<MonsterMono>() : nullptr;
        if (engine::Text* text = mono ? mono->hpText.Get() : nullptr) text->SetText(BigNumber::Format(param->hp));
    }
    const float ratio = HpRatio(param->hp, param->maxHp);
    if (initial) EventManager::Instance().DispatchQueued<EventType::UI_OnSyncHp>(param->hp, param->maxHp, ratio);
    else EventManager::Instance().Dispatch<EventType::UI_OnSyncHp>(param->hp, param->maxHp, ratio);
}

void MonsterAttrComponent::TakeDamage(const BigInteger& damage) {
    param->hp -= damage;
    BigInteger overkill = 0;
    if (param->hp.Sign() <= 0) {
        // With 30 hit points left and 50 damage the record stands at -20, so the overkill is 20;
        // the record then goes to 0 before the sync and the save, and neither sees a negative
        // value.
        overkill = -param->hp;
        param->hp = 0;
    }
    SyncHp(false);
    if (param->infinite) SaveDataManager::SaveString(SaveKeys::EndlesssBossNowHp, param->hp.ToString());
    if (BattleManager::Instance().rankEndlessComponent) SaveDataManager::SaveString(SaveKeys::RankEndlesssBossNowHp, param->hp.ToString());
    if (param->hp.Sign() <= 0) {
        // The kill comes last because its event can start the next fight at once; the sync and the
        // save above must belong to this monster.
        if (auto* monster = dynamic_cast<MonsterActor*>(owner)) monster->Kill(overkill);
    }
}
