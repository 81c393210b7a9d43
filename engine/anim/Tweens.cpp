/*
 * Builds the tweens that drive transforms, colours, fills and free values, and hands them to the
 * tween system. A small access struct reads and writes one property, and one tween template
 * interpolates through it; shakes and delays have tween classes of their own. Capture reads the
 * start value and Render writes the value for an eased progress e, so Capture has to come first.
 * The public calls end in Start, which sets duration and target before the system takes ownership.
 */
#include "engine/anim/Tweens.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/TweenSystem.h"
#include "engine/anim/TweenTargets.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// ----- value arithmetic -----

Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
// Channels are not clamped: going from 1 to 0.2 needs the difference -0.8, which Mix then scales.
Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

// Exact at both ends: a finished tween sits on its end value bit for bit.
template <class V>
V Mix(const V& a, const V& b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    // Progress outside 0 to 1 extrapolates: from 10 to 20, e = 1.5 gives 25.
    return a + (b - a) * e;
}

// ----- what a tween drives -----

struct TransformAccess {
    Ref<GameObject> object;
    bool Alive() const { return object.Get() != nullptr; }
    // Dereferences the handle unchecked, so call it only after Alive has returned true.
    Transform& T() const { return object.Get()->transform(); }
};

struct MoveAccess : TransformAccess {
    using Value = Vec2;
    Value Read() const { return T().localPosition(); }
    void Write(Value v) const { T().SetLocalPosition(v); }
};

// One axis only, so a move along x and another along y can run together.
template <bool kX>
struct MoveAxisAccess : TransformAccess {
    using Value = float;
    Value Read() const { return kX ? T().localPosition().x : T().localPosition().y; }
    void Write(Value v) const {
        // Starts from the current position, so whatever another tween wrote to the other axis is
        // kept.
        Vec2 p = T().localPosition();
        (kX ? p.x : p.y) = v;
        T().SetLocalPosition(p);
    }
};

struct ScaleAccess : TransformAccess {
    using Value = Vec2;
    Value Read() const { return T().localScale(); }
    void Write(Value v) const { T().SetLocalScale(v); }
};

struct RotateAccess : TransformAccess {
    using Value = float;
    Value Read() const { return T().localRotation(); }
    void Write(Value v) const { T().SetLocalRotation(v); }
};

// The interface pointer is only used while the component's handle resolves, which proves
// the component (and so the interface inside it) still exists.
template <class I>
struct GraphicAccess {
    Ref<Component> owner;
    I* graphic = nullptr;
    bool Alive() const { return owner.Get() != nullptr; }
};

struct ColorAccess : GraphicAccess<IColorTarget> {
    using Value = Color;
    Value Read() const { return graphic->GetColor(); }
    void Write(Value v) const { graphic->SetColor(v); }
};

struct AlphaAccess : GraphicAccess<IColorTarget> {
    using Value = float;
    Value Read() const { return graphic->GetColor().a; }
    void Write(Value v) const {
        // Reads the whole colour again on each write, so changes made to r, g and b while the fade
        // runs are kept.
        Color c = graphic->GetColor();
        c.a = v;
        graphic->SetColor(c);
    }
};

struct FillAccess : GraphicAccess<IFillTarget> {
    using Value = float;
    Value Read() const { return graphic->GetFillAmount(); }
    void Write(Value v) const { graphic->SetFillAmount(v); }
};

struct FloatAccess {
    using Value = float;
    Ref<Object> owner;
    // Tells "no owner was given" from "the owner was destroyed": the handle resolves to null in
    // both cases, but only the second stops the tween.
    bool owned = false;
    std::function<float()> get;
    std::function<void(float)> set;
    bool Alive() const { return !owned || owner.Get() != nullptr; }
    // Without a getter the tween starts from 0.
    Value Read() const { return get ? get() : 0.0f; }
    void Write(Value v) const {
        if (set) set(v);
    }
};

// ----- tween kinds -----

template <class Access>
class PropertyTween final : public Tween {
public:
    using Value = typename Access::Value;
    PropertyTween(Access access, Value end) : m_access(std::move(access)), m_end(end) {}
    bool TargetAlive() const override { return m_access.Alive(); }

protected:
    void Capture() override {
        m_from = m_access.Read();
        // With a start of 5 and an end of 3, a relative tween goes to 8 and an absolute one to 3.
        // m_end keeps the value as given, so capturing again does not add the offset twice.
        m_to = relative ? m_from + m_end : m_end;
    }
    void Render(float e, int loop) override {
        // Each loop starts where the one before ended: from 0 to 10, loop 2 runs from 20 to 30,
        // and e = 0.5 writes 25.
        if (loopType == LoopType::Incremental && loop > 0) {
            const Value step = m_to - m_from;
            const Value start = m_from + step * static_cast<float>(loop);
            m_access.Write(Mix(start, start + step, e));
            return;
        }
        m_access.Write(Mix(m_from, m_to, e));
    }

private:
    Access m_access;
    Value m_end;
    Value m_from{};
    Value m_to{};
};

// A tween with nothing to drive: a timed callback.
class EmptyTween final : public Tween {
protected:
    // Nothing is written; the tween exists for its duration and its onComplete callback.
    void Render(float, int) override {}
};

std::minstd_rand& ShakeRandom() {
    // The constant seed gives the same sequence in each run until SeedShakes changes it. All
    // shakes share the generator, so the order in which they capture decides which numbers each
    // one gets.
    static std::minstd_rand generator(20240611u);
    return generator;
}

float ShakeRange(float min, float max) {
    std::uniform_real_distribution<float> d(min, max);
    return d(ShakeRandom());
}

// The shake is a path of offsets from the start position, one leg per shake, each turned
// round by about half a circle from the last; the path ends on the start position.
class ShakeTween final : public Tween {
public:
    ShakeTween(Ref<GameObject> object, Vec2 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
        : m_object(object), m_strength(strength), m_vibrato(vibrato), m_randomness(randomness),
          m_snapping(snapping), m_fadeOut(fadeOut) {
        // Linear progress gives each leg of the path an equal share of the time.
        ease = Ease::Linear;
    }
    bool TargetAlive() const override { return m_object.Get() != nullptr; }

protected:
    // Computes the whole path once, so Render draws no random numbers and the same progress gives
    // the same offset. Needs a live target and the duration that Start has set.
    void Capture() override {
        m_start = m_object.Get()->transform().localPosition();
        // A vibrato of 10 over 0.5 seconds gives 5 legs. The minimum of 2 leaves at least one
        // point between the two ends, so even a very short shake moves.
        const int legs = std::max(2, static_cast<int>(static_cast<float>(m_vibrato) * duration));
        const float randomness = std::clamp(m_randomness, 0.0f, 180.0f);
        // One point more than legs. The first and last stay zero because the loop fills only 1 to
        // legs - 1, which makes the path begin and end at the start position.
        m_points.assign(static_cast<std::size_t>(legs) + 1, Vec2{});
        float angle = ShakeRange(0.0f, 360.0f);
        for (int i = 1; i < legs; ++i) {
            // A randomness of 90 turns the direction back by 90 to 270 degrees; 0 reverses it
            // exactly, so the shake stays on one line.
            if (i > 1) angle = angle - 180.0f + ShakeRange(-randomness, randomness);
            // With 5 legs the strength falls from 0.8 at point 1 to 0.2 at point 4.
            const float strength = m_fadeOut ? static_cast<float>(legs - i) / static_cast<float>(legs) : 1.0f;
            const float rad = angle * 3.14159265358979323846f / 180.0f;
            Vec2 offset{std::cos(rad) * m_strength.x * strength, std::sin(rad) * m_strength.y * strength};
            if (m_snapping) offset = {std::round(offset.x), std::round(offset.y)};
            m_points[static_cast<std::size_t>(i)] = offset;
        }
    }
    void Render(float e, int) override {
        Transform& t = m_object.Get()->transform();
        // Writes the captured position itself, so no rounding is left over at the end. It also
        // keeps progress below 0 or above 1, as an overshooting ease can give, away from the index
        // arithmetic below.
        if (e >= 1.0f || e <= 0.0f) {
            t.SetLocalPosition(m_start);
            return;
        }
        const float legs = static_cast<float>(m_points.size() - 1);
        // With 5 legs, e = 0.5 gives 2.5: halfway between points 2 and 3.
        const float at = e * legs;
        // Caps the leg so that leg + 1 is still a valid point if rounding brings the product up to
        // the number of legs.
        const auto leg = std::min(static_cast<std::size_t>(at), m_points.size() - 2);
        Vec2 offset = Vec2::Lerp(m_points[leg], m_points[leg + 1], at - static_cast<float>(leg));
        // Rounded again because blending two whole-unit points gives fractions. Only the offset is
        // rounded, so a fractional start position keeps its fraction.
        if (m_snapping) offset = {std::round(offset.x), std::round(offset.y)};
        t.SetLocalPosition(m_start + offset);
    }

private:
    Ref<GameObject> m_object;
    Vec2 m_strength;
    int m_vibrato;
    float m_randomness;
    bool m_snapping;
    bool m_fadeOut;
    Vec2 m_start;
    std::vector<Vec2> m_points;
};

// ----- making them -----

TweenHandle Start(std::unique_ptr<Tween> tween, float duration, ObjectId target) {
    // Get adds the system on first use, so null here means that no application is running; the
    // tween is then freed on return.
    TweenSystem* system = TweenSystem::Get();
    if (!system) {
        Log::Error("Tweens: no running application");
        return {};
    }
    // A negative duration counts as 0.
    tween->duration = std::max(0.0f, duration);
    // KillTweensOf compares this id, so it decides which object a later Kill has to name.
    tween->target = target;
    return system->Add(std::move(tween));
}

template <class Access>
TweenHandle StartOnObject(GameObject* target, typename Access::Value to, float duration) {
    if (!target || target->IsDestroyed()) return {};
    Access access;
    access.object = Ref<GameObject>(target);
    return Start(std::make_unique<PropertyTween<Access>>(std::move(access), to), duration, target->id());
}

template <class Access, class I>
TweenHandle StartOnGraphic(Component* target, typename Access::Value to, float duration, const char* what) {
    if (!target || target->IsDestroyed()) return {};
    // A cross-cast from the component to an interface it also implements. The two pointers may
    // differ, so the access keeps the interface for calls and the component for the life check.
    auto* graphic = dynamic_cast<I*>(target);
    if (!graphic) {
        Log::Error(std::string("Tweens: ") + target->DebugName() + " has no " + what);
        return {};
    }
    Access access;
    access.owner = Ref<Component>(target);
    access.graphic = graphic;
    // Filed under the component's id, so Kill finds this tween by the component.
    return Start(std::make_unique<PropertyTween<Access>>(std::move(access), to), duration, target->id());
}

// Takes the first match in component order. A null or destroyed object returns null silently; only
// an object without a coloured component is logged.
Component* FirstColored(GameObject* target) {
    if (!target || target->IsDestroyed()) return nullptr;
    for (const auto& c : target->components()) {
        if (!c->IsDestroyed() && dynamic_cast<IColorTarget*>(c.get())) return c.get();
    }
    Log::Error("Tweens: \"" + target->Path() + "\" has no component with a colour");
    return nullptr;
}

}  // namespace

TweenHandle Tweens::MoveLocal(GameObject* target, Vec2 to, float duration) {
    return StartOnObject<MoveAccess>(target, to, duration);
}
TweenHandle Tweens::MoveLocalX(GameObject* target, float to, float duration) {
    return StartOnObject<MoveAxisAccess<true>>(target, to, duration);
}
TweenHandle Tweens::MoveLocalY(GameObject* target, float to, float duration) {
    return StartOnObject<MoveAxisAccess<false>>(target, to, duration);
}
TweenHandle Tweens::ScaleTo(GameObject* target, Vec2 to, float duration) {
    return StartOnObject<ScaleAccess>(target, to, duration);
}
TweenHandle Tweens::ScaleTo(GameObject* target, float to, float duration) { return ScaleTo(target, Vec2{to, to}, duration); }
TweenHandle Tweens::RotateTo(GameObject* target, float degrees, float duration) {
    return StartOnObject<RotateAccess>(target, degrees, duration);
}

TweenHandle Tweens::ShakePosition(GameObject* target, float duration, float strength, int vibrato, float randomness,
                                  bool snapping, bool fadeOut) {
    return ShakePosition(target, duration, Vec2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

TweenHandle Tweens::ShakePosition(GameObject* target, float duration, Vec2 strength, int vibrato, float randomness,
                                  bool snapping, bool fadeOut) {
    if (!target || target->IsDestroyed()) return {};
    return Start(std::make_unique<ShakeTween>(Ref<GameObject>(target), strength, vibrato, randomness, snapping, fadeOut),
                 duration, target->id());
}

TweenHandle Tweens::ColorTo(Component* target, Color to, float duration) {
    return StartOnGraphic<ColorAccess, IColorTarget>(target, to, duration, "colour");
}
TweenHandle Tweens::FadeTo(Component* target, float alpha, float duration) {
    return StartOnGraphic<AlphaAccess, IColorTarget>(target, alpha, duration, "colour");
}
TweenHandle Tweens::FillTo(Component* target, float amount, float duration) {
    return StartOnGraphic<FillAccess, IFillTarget>(target, amount, duration, "fill amount");
}
TweenHandle Tweens::ColorTo(GameObject* target, Color to, float duration) {
    Component* graphic = FirstColored(target);
    return graphic ? ColorTo(graphic, to, duration) : TweenHandle{};
}
TweenHandle Tweens::FadeTo(GameObject* target, float alpha, float duration) {
    Component* graphic = FirstColored(target);
    return graphic ? FadeTo(graphic, alpha, duration) : TweenHandle{};
}

TweenHandle Tweens::FloatTo(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                            float duration) {
    // A null owner is allowed and means the tween is bound to no object; a destroyed one gives a
    // null handle.
    if (owner && owner->IsDestroyed()) return {};
    FloatAccess access;
    access.owned = owner != nullptr;
    if (owner) access.owner = Ref<Object>::FromId(owner->id());
    access.get = std::move(get);
    access.set = std::move(set);
    return Start(std::make_unique<PropertyTween<FloatAccess>>(std::move(access), to), duration,
                 owner ? owner->id() : ObjectId{});
}

TweenHandle Tweens::Delay(float seconds, Tween::Callback callback) {
    auto tween = std::make_unique<EmptyTween>();
    // Set before Start, which gives the tween away.
    tween->onComplete = std::move(callback);
    return Start(std::move(tween), seconds, ObjectId{});
}

// Registered empty with a duration of 0; the caller fills it through the returned handle.
SequenceHandle Tweens::NewSequence() { return SequenceHandle(Start(std::make_unique<Sequence>(), 0.0f, ObjectId{})); }

int Tweens::Kill(const Object* target, bool complete) {
    // Find rather than Get, so that killing never creates a system just to search it. Without a
    // system or a target the count is 0.
    TweenSystem* system = TweenSystem::Find();
    return system && target ? system->KillTweensOf(target->id(), complete) : 0;
}

// Affects only shakes that capture afterwards; a shake already under way keeps its computed path.
void Tweens::SeedShakes(unsigned seed) { ShakeRandom().seed(seed); }

}  // namespace engine
