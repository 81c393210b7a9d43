// Tips: the rise and the timed end of a floating tip.
#include "ui/dialogs/Tips.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"

namespace {

// Shows a tip's message, moves it up and removes it after kLifeSeconds. SetMassage fills the
// label, notes the time and starts the task that waits and then destroys the object; Start notes
// the starting height and starts the tween. From these two notes SecondsLeft and YAfter work out
// their answers by arithmetic, without asking the task or the tween.
engine::Task DestroyAfter(engine::GameObject* owner, float seconds) {
    co_await engine::WaitSeconds(seconds);
    engine::Destroy(owner);
}

}  // namespace

void Tips::Describe(engine::ComponentDescriptor& d) { d.Ref("text", &Tips::text); }

void Tips::SetMassage(const std::string& message) {
    m_message = message;
    if (auto* label = text.Get()) label->SetText(message);
    m_filledAt = engine::Time::time();
    StartTask(DestroyAfter(gameObject(), kLifeSeconds));
}

float Tips::SecondsLeft() const {
    // Filled at 10.0 and asked at 10.5, this gives 0.8; an unfilled tip reports its full life.
    return m_filledAt ? std::max(0.0f, kLifeSeconds - (engine::Time::time() - *m_filledAt)) : kLifeSeconds;
}

float Tips::RiseAfter(float seconds) {
    // Halfway, at 0.65 s, OutQuad gives 0.75, so the tip has risen 75 units.
    return kRise * engine::Evaluate(kRiseEase, std::clamp(seconds / kLifeSeconds, 0.0f, 1.0f));
}

float Tips::YAfter(float seconds) const {
    if (!m_rise) return transform().localPosition().y + RiseAfter(seconds);  // rises from its next frame
    return m_rise->from + RiseAfter(engine::Time::time() - m_rise->began + seconds);
}

void Tips::Start() {
    m_rise = Rise{transform().localPosition().y, engine::Time::time()};
    // Distance, duration and ease must match RiseAfter, or YAfter would predict heights the tween
    // does not reach.
    engine::Tweens::MoveLocalY(gameObject(), m_rise->from + kRise, kLifeSeconds).SetEase(kRiseEase);
}
