// MonsterHpMono: the monster's hit-point label.
#include "battle/MonsterHpMono.h"

#include "battle/ActorManager.h"
#include "battle/BaseActor.h"
#include "battle/MonsterAttrComponent.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// Keeps a text label at the hit points last announced through UI_OnSyncHp. Start subscribes,
// settles which monster view the label belongs to and shows that monster's current hit points
// straight away; later events overwrite the text until OnDestroy ends the subscription.
void MonsterHpMono::Describe(engine::ComponentDescriptor& d) { d.Ref("monsterGameObj", &MonsterHpMono::monsterGameObj); }

void MonsterHpMono::Start() {
    m_onSyncHp = EventManager::Instance().Subscribe<EventType::UI_OnSyncHp>(this, &MonsterHpMono::OnSyncHp);
    // A label placed on its monster's view needs no reference: templates bind downwards only.
    if (!monsterGameObj.Get()) monsterGameObj = gameObject()->parent();
    BaseActor* monster = ActorManager::Instance().FindByView(monsterGameObj.Get());
    // A view without an actor, or an actor without hit points, leaves the label's text as it is
    // until the first event arrives.
    if (auto* attr = monster ? monster->GetActorComponent<MonsterAttrComponent>() : nullptr) Show(attr->GetHp());
}

void MonsterHpMono::OnDestroy() { m_onSyncHp.Disconnect(); }

void MonsterHpMono::OnSyncHp(BigInteger hp, BigInteger, float) { Show(hp); }

void MonsterHpMono::Show(const BigInteger& hp) {
    if (auto* text = GetComponent<engine::Text>()) text->SetText(BigNumber::Format(hp));
}
