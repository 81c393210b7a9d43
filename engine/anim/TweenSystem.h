// TweenSystem: owns the running tweens of the application and steps them in the animation
// phase of every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/runtime/FrameSystem.h"

namespace engine {

class Tween;

// Duties: step top-level tweens in creation order (a later tween on the same property wins);
// kill a tween whose target or link is gone before it touches it; free finished and killed
// tweens after the pass; leave tweens made during the pass for the next frame.
class TweenSystem final : public FrameSystem {
public:
    static constexpr FramePhase kPhases[] = {FramePhase::Animation};
    static constexpr int kOrder = 0;  // before the animators

    TweenSystem() = default;
    ~TweenSystem() override;

    const char* Name() const override { return "tweens"; }
    void OnFrame(FramePhase phase) override;
    bool HasWorkUnderWay() const override { return ActiveCount() > 0; }

    // The live application's system, added on first use; nullptr without an application.
    static TweenSystem* Get();
    // The live application's system if it has one.
    static TweenSystem* Find();

    TweenHandle Add(std::unique_ptr<Tween> tween);
    Tween* Resolve(const TweenHandle& handle) const;
    // Takes a tween that has not been stepped yet out of the system (to nest it).
    std::unique_ptr<Tween> Detach(const TweenHandle& handle);

    // One frame: game-time tweens advance by dt, unscaled ones by unscaledDt.
    void Step(double dt, double unscaledDt);
    // Kills every tween that drives `target`. Returns how many.
    int KillTweensOf(ObjectId target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens alive (not finished, not killed), nested ones not counted.
    std::size_t ActiveCount() const;

private:
    struct Slot {
        std::unique_ptr<Tween> tween;
        std::uint32_t generation = 0;
    };
    void WalkTweens(const std::function<void(Tween&)>& visit);
    void Compact();

    std::vector<Slot> m_slots = std::vector<Slot>(1);  // slot 0 is never used
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_order;  // live slots in creation order
    int m_walking = 0;  // passes over m_order in progress; tweens are freed after the outermost
    // Generations are unique across applications, so a handle kept from an earlier run
    // (a previous test) never reaches a tween of a later one.
    static inline std::uint32_t s_generation = 0;
};

}  // namespace engine
