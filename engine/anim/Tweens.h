// Tweens: the calls that start tweens on game objects and graphics.
#pragma once

#include <functional>

#include "engine/anim/TweenHandle.h"
#include "engine/runtime/Math.h"

namespace engine {

class Component;
class GameObject;
class Object;

// Every call starts a tween at once (it first plays in this frame's animation phase) and
// returns its handle; the start value is read when it first plays. A null or destroyed
// target gives a null handle. Tweens hold weak handles only: a tween whose target is
// destroyed stops without touching it, and runs no completion.
//
//   Tweens::MoveLocalY(tip, tip->transform().localPosition().y + 100.0f, 1.3f);
//   Tweens::NewSequence()
//       .Append(Tweens::ColorTo(image, {1, 0.8f, 0.8f, 1}, 0.1f))
//       .Append(Tweens::ColorTo(image, Color::White(), 0.1f));
class Tweens {
public:
    // ----- transform, in the parent's space -----
    static TweenHandle MoveLocal(GameObject* target, Vec2 to, float duration);
    static TweenHandle MoveLocalX(GameObject* target, float to, float duration);
    static TweenHandle MoveLocalY(GameObject* target, float to, float duration);
    static TweenHandle ScaleTo(GameObject* target, Vec2 to, float duration);
    static TweenHandle ScaleTo(GameObject* target, float to, float duration);
    static TweenHandle RotateTo(GameObject* target, float degrees, float duration);

    // Shakes the local position around where it stands and ends exactly there. `vibrato`
    // shakes per second, `randomness` 0..180 degrees of turn between shakes, `fadeOut`
    // lets the shakes die down, `snapping` keeps whole units.
    static TweenHandle ShakePosition(GameObject* target, float duration, float strength = 1.0f, int vibrato = 10,
                                     float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static TweenHandle ShakePosition(GameObject* target, float duration, Vec2 strength, int vibrato = 10,
                                     float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    // ----- graphics: a component implementing IColorTarget or IFillTarget -----
    // Null handle (and a logged line) when the component does not implement it.
    static TweenHandle ColorTo(Component* target, Color to, float duration);
    static TweenHandle FadeTo(Component* target, float alpha, float duration);
    static TweenHandle FillTo(Component* target, float amount, float duration);
    // The same on the first component of the object that has a colour.
    static TweenHandle ColorTo(GameObject* target, Color to, float duration);
    static TweenHandle FadeTo(GameObject* target, float alpha, float duration);

    // ----- anything -----
    // Drives a value through a getter and setter. With an owner the tween stops when the
    // owner is destroyed; without one the caller guarantees the getter and setter stay valid.
    static TweenHandle FloatTo(const Object* owner, std::function<float()> get, std::function<void(float)> set,
                               float to, float duration);
    static TweenHandle Delay(float seconds, Tween::Callback callback);

    static SequenceHandle NewSequence();

    // Kills every tween made with `target` (the game object or the graphic component).
    static int Kill(const Object* target, bool complete = false);

    // Shakes draw from a generator of their own so that they never move the game's random
    // stream; tests seed it to get repeatable shakes.
    static void SeedShakes(unsigned seed);
};

}  // namespace engine
