// MonsterMono: bullet hits on a monster view.
#include "battle/MonsterMono.h"

#include <memory>

#include "battle/ActorManager.h"
#include "battle/BaseActor.h"
#include "battle/BulletAttrComponent.h"
#include "battle/MonsterAttrComponent.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/Pool.h"
#include "engine/anim/Tweens.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PrefabManager.h"
#include "ui/dialogs/DamageText.h"

namespace {
// Turns a bullet's collider entry into damage, a floating number, a shake and a flash.
// OnTriggerEnter2D finds both actors by their views, rolls for a critical hit, hands the damage to
// MonsterAttrComponent and raises Battle_DealDamage before it starts the visuals. The number pool
// and this text buffer are shared by all monsters, so the buffer is cleared and refilled for each
// hit. The layers found in Start decide where a new number is placed and whether it is shown.
std::string& TextBuilder() {
    static std::string text;
    return text;
}
}  // namespace

Pool& MonsterMono::dmgTextPool() {
    static Pool pool;
    return pool;
}

void MonsterMono::Describe(engine::ComponentDescriptor& d) {
    d.Field("size", &MonsterMono::size).Ref("picture", &MonsterMono::picture).Ref("hpText", &MonsterMono::hpText);
}

std::int64_t MonsterMono::CritPercent(float critDmg) {
    // A crit damage of 0 gives 200 percent and 0.5 gives 250; the cast below cuts the fraction and
    // does not round.
    const float percent = (critDmg + 2.0f) * 100.0f;
    return static_cast<std::int64_t>(percent);
}

void MonsterMono::Start() {
    textLayer = engine::GameObject::FindGlobal(kTextLayerPath);
    critTextLayer = engine::GameObject::FindGlobal(kCritTextLayerPath);
}

void MonsterMono::Update() {
    textTimer -= engine::Time::deltaTime();
    // Each hit sets the timer to kTextColumnSeconds. Once no hit has landed for that long, the
    // counter shared by the damage texts goes back to -3 or 3, depending on r_l, and stays there
    // until the next hit.
    if (textTimer <= 0.0f) DamageText::outCnt = DamageText::r_l ? -3 : 3;
}

void MonsterMono::OnTriggerEnter2D(engine::Collider2D& other) {
    ActorManager& actors = ActorManager::Instance();
    BaseActor* bullet = actors.FindByView(other.gameObject());
    if (!bullet) return;
    auto* bulletAttr = bullet->GetActorComponent<BulletAttrComponent>();
    if (!bulletAttr) return;

    BaseActor* monster = actors.FindByView(gameObject());
    // A killed monster can still be found until the actor manager's next pass. A bullet arriving
    // in that time deals no damage and shows no number, but is still destroyed at the end.
    if (monster && !monster->IsDestroyed()) {
        BigInteger damage = bulletAttr->GetDamage();
        bool crit = false;
        const float roll = engine::Random::Range(0.0f, 1.0f);
        // The comparison is strict, so a crit rate of 0 never crits, even on a roll of 0.
        if (bulletAttr->GetCritRate() > roll) {
            // The multiplication comes first because the division drops the remainder: 15 damage
            // at 209 percent is 3135 / 100 = 31, while dividing first would give 0.
            damage = damage * CritPercent(bulletAttr->GetCritDmg()) / 100;
            crit = true;
        }
        if (auto* attr = monster->GetActorComponent<MonsterAttrComponent>()) attr->TakeDamage(damage);
        // The event and the floating number carry the full rolled damage, even when the monster
        // had fewer hit points left.
        Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::Battle_DealDamage>(damage);

        std::string& text = TextBuilder();
        const std::string amount = BigNumber::Format(damage);
        text.clear();
        text.push_back('-');
        text.append(amount);
        if (engine::GameObject* bulletView = bullet->view()) ShowDamage(text, crit, *bulletView);
        textTimer = kTextColumnSeconds;

        engine::GameObject* self = gameObject();
        // The callback holds a reference that it checks, not a bare pointer, because the tween may
        // complete after this component is gone. Clearing the handle lets the next ordinary hit
        // shake again.
        const auto clearShake = [ref = engine::Ref<MonsterMono>(this)] {
            if (auto* mono = ref.Get()) mono->shakeTween = {};
        };
        if (crit) {
            // A critical hit replaces a running shake with one of strength 30. An ordinary hit, at
            // strength 3, starts a shake only when none is running, so it never cuts a strong one
            // short.
            if (shakeTween) shakeTween.Kill();
            shakeTween = engine::Tweens::ShakePosition(self, 0.5f, 30.0f, 10, 90.0f, false, true).OnComplete(clearShake);
        } else if (!shakeTween) {
            shakeTween = engine::Tweens::ShakePosition(self, 0.5f, 3.0f, 10, 90.0f, false, true).OnComplete(clearShake);
        }
        // Hits during a running flash start no second one; the sequence lasts 0.2 seconds and ends
        // on white.
        if (!flashTween) {
            if (engine::Image* image = picture.Get()) {
                flashTween = engine::Tweens::NewSequence()
                                 .Append(engine::Tweens::ColorTo(image, engine::Color{1.0f, 0.8f, 0.8f, 1.0f}, 0.1f))
                                 .Append(engine::Tweens::ColorTo(image, engine::Color::White(), 0.1f))
                                 .OnComplete([ref = engine::Ref<MonsterMono>(this)] {
                                     if (auto* mono = ref.Get()) mono->flashTween = {};
                                 });
            }
        }
    }
    bullet->Destroy();
}

void MonsterMono::ShowDamage(const std::string& text, bool crit, const engine::GameObject& at) {
    engine::GameObject* layer = crit ? critTextLayer.Get() : textLayer.Get();
    // The battle screen hides the layers while the level is won and the door or the skill
    // button stands where the monster was: the killing shot's number is not shown over it.
    if (layer && !layer->activeInHierarchy()) return;
    Pool& pool = dmgTextPool();
    // Hidden numbers are reused first, so the pool grows only when all of its numbers are on show.
    engine::GameObject* number = pool.GetInactive();
    if (!number) {
        number = PrefabManager::Instance().Create("DamageText", layer);
        if (!number) return;
        pool.Add(number);
    }
    number->SetActive(true);
    number->transform().SetPosition(at.transform().position());
    if (auto* damageText = number->GetComponent<DamageText>()) {
        damageText->KeepInBand(crit, size);
        damageText->SetText(text, crit, &pool, size);
    }
}
