// A text label showing a monster's hit points.
#pragma once

#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
}  // namespace engine

// UI_OnSyncHp carries no sender, so every label shows the hit points of the monster that
// synced last.
class MonsterHpMono : public engine::Component {
public:
    // The monster view, set in the template; unset, the label's parent.
    engine::Ref<engine::GameObject> monsterGameObj;

    void OnSyncHp(BigInteger hp, BigInteger maxHp, float ratio);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const BigInteger& hp);
    Core::Events::ScopedConnection m_onSyncHp;
};
