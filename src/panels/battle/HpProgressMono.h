// HpProgressMono: the hit-point bar of the level's monster with its name and the boss
// decoration.
#pragma once

#include <string>

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine
class BigInteger;

// Hidden from its creation until a synchronisation reports hit points above 0; subscribes
// when created (a hidden component gets no Start) and unsubscribes when destroyed.
class HpProgressMono : public engine::Component {
public:
    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::Text> HpText;
    engine::Ref<engine::Text> BossName;
    engine::Ref<engine::GameObject> bossUI;

    // The maximum is not read: the raiser has worked out the ratio.
    void SyncHp(const BigInteger& hp, const BigInteger& maxHp, float ratio);
    // The boss table's name of the monster id, or the id itself when it has no row.
    void SetBossName(const std::string& monsterId);
    // "C" shows the boss decoration, "A" and "B" hide it, anything else leaves it.
    void SetBossType(const std::string& kind);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Core::Events::Subscriptions m_subscriptions;
};
