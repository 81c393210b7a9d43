// The monster view's own component: takes the bullet hits (damage, critical hits, floating
// damage numbers, shake and flash).
#pragma once

#include <string>

#include "engine/anim/TweenHandle.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine
class Pool;

// A bullet's collider entering the monster's collider is a hit: the bullet's damage, doubled
// (and more, by its crit damage) on a critical roll, is taken by the monster, raised as
// Battle_DealDamage and shown as a floating number; the bullet is destroyed in any case.
class MonsterMono : public engine::Component, public engine::ITriggerListener {
public:
    static constexpr const char* kTextLayerPath = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/zidanPiaozi";
    static constexpr const char* kCritTextLayerPath = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/zidanPiaoziBig";
    static constexpr float kTextColumnSeconds = 0.8f;

    // The damage numbers of every monster; emptied when a battle ends.
    static Pool& dmgTextPool();

    engine::TweenHandle shakeTween;
    engine::TweenHandle flashTween;
    engine::Ref<engine::GameObject> textLayer;
    engine::Ref<engine::GameObject> critTextLayer;
    float textTimer = 0.0f;
    std::string size;  // the monster's size grade, written by the spawner
    // The monster's picture (the first child of "Image") and its own hit-point text ("Hp").
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> hpText;

    void setSize(const std::string& grade) { size = grade; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The multiplier of a critical hit, in percent: the whole part of (critDmg + 2) × 100 in
    // single precision (a crit damage of 0.1 gives 209).
    static std::int64_t CritPercent(float critDmg);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowDamage(const std::string& text, bool crit, const engine::GameObject& at);
};
