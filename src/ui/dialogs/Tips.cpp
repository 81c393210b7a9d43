// Tips: the rise and the timed end of a floating tip.
#include "ui/dialogs/Tips.h"

#include "engine/anim/Tweens.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"

namespace {

engine::Task DestroyAfter(engine::GameObject* owner, float seconds) {
    co_await engine::WaitSeconds(seconds);
    engine::Destroy(owner);
}

}  // namespace

void Tips::Describe(engine::ComponentDescriptor& d) { d.Ref("text", &Tips::text); }

void Tips::SetMassage(const std::string& message) {
    m_message = message;
    if (auto* label = text.Get()) label->SetText(message);
    StartTask(DestroyAfter(gameObject(), kLifeSeconds));
}

void Tips::Start() {
    engine::Tweens::MoveLocalY(gameObject(), transform().localPosition().y + kRise, kLifeSeconds);
}
