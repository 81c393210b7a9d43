#include "engine/assets/Preloader.h"

#include <chrono>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

namespace engine {

void Preloader::NoteAsked() {
    if (!m_queue.empty()) return;
    // Asked between frames (an event sent from outside the loop), the switch is the next one.
    const Application* app = Application::Current();
    const bool between = app && !app->currentPhase();
    m_readyFrame = Time::frameCount() + kSettleFrames + (between ? 1 : 0);
}

void Preloader::Add(std::type_index type, std::string path) {
    NoteAsked();
    Enqueue(type, std::move(path));
}

void Preloader::Enqueue(std::type_index type, std::string path) {
    if (path.empty() || Resources::IsCached(path, type)) return;
    if (type == typeid(Sprite)) InstallSpriteLoaders();  // as Sprite::Load would
    m_queue.push_back({type, std::move(path), false});
}

void Preloader::AddTemplate(std::string path) {
    if (path.empty()) return;
    NoteAsked();
    m_queue.push_back({typeid(Template), std::move(path), true});
}

void Preloader::LoadOne(Entry entry) {
    if (!entry.expand) {
        // Whoever needed it first may have loaded it since: the cache answers then.
        Resources::LoadAhead(entry.path, entry.type);
        return;
    }
    auto templ = Resources::Load<Template>(entry.path);
    if (!templ) return;
    for (const std::string& sprite : templ->FieldTexts("sprite")) Enqueue(typeid(Sprite), sprite);
    const auto controllers = templ->FieldTexts("controller");
    if (!controllers.empty()) RegisterAnimationLoaders();
    for (const std::string& controller : controllers) Enqueue(typeid(AnimatorController), controller);
}

void Preloader::Load(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (!m_queue.empty()) {
        Entry entry = std::move(m_queue.front());
        m_queue.pop_front();
        LoadOne(std::move(entry));
        if (seconds >= 0 && std::chrono::duration<double>(Clock::now() - start).count() >= seconds) break;
    }
}

void Preloader::OnFrame(FramePhase) {
    if (Time::frameCount() >= m_readyFrame) Load(kBudgetSeconds);
    // The pictures of screens gone, that the cache alone still holds, within their budget.
    if (Time::frameCount() % kTrimEveryFrames == 0) Resources::TrimPictures();
}

}  // namespace engine
