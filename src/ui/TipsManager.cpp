// TipsManager: making tips from their template.
#include "ui/TipsManager.h"

#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "ui/ResourceManager.h"
#include "ui/UIManager.h"
#include "ui/dialogs/Tips.h"
#include "ui/panels/DialogTree.h"

// Turns requested messages into tip objects that rise in the tip layer, holding each back until
// its starting place is clear. A request passes through Ask into m_waiting, and ShowWaiting, run
// at once and again on Update, creates tips from the front of that queue. Create also records the
// start position and height that PlaceIsClear measures with. Init has to run first, since Ask
// drops a request made without a template; Destroy empties the queue and disconnects the event.
void TipsManager::Init() {
    tipTemplate = ResourceManager::Instance().Load<engine::Template>(tipsPath);
    if (!tipTemplate) engine::Log::Error(std::string("TipsManager: no tip template at \"") + tipsPath + "\"");
    DialogTree::Ensure();
    m_tipRoot = engine::Ref(engine::GameObject::FindGlobal(UIManager::kTipsRootPath));
    if (!m_tipRoot) engine::Log::Error(std::string("TipsManager: \"") + UIManager::kTipsRootPath + "\" not found");
    m_onShowTip = Core::Events::EventManager::Instance().AddListener<Core::Events::EventType::ShowTip>([this](const std::string& message) { ShowTip(message); });
}

void TipsManager::Update() { ShowWaiting(); }

void TipsManager::Destroy() {
    tipTemplate.reset();
    m_tipRoot.Reset();
    m_waiting.clear();
    m_tipHeight = 0.0f;
    m_onShowTip.Disconnect();
}

bool TipsManager::IsShowing(const std::string& message) const {
    const engine::GameObject* layer = m_tipRoot.Get();
    for (std::size_t i = 0; layer && i < layer->childCount(); ++i) {
        const engine::GameObject* tip = layer->GetChild(i);
        const Tips* shown = tip && !tip->IsDestroyed() ? tip->GetComponent<Tips>() : nullptr;
        if (shown && shown->message() == message) return true;
    }
    return false;
}

bool TipsManager::IsBusy() const {
    if (!m_waiting.empty()) return true;
    const engine::GameObject* layer = m_tipRoot.Get();
    for (std::size_t i = 0; layer && i < layer->childCount(); ++i) {
        const engine::GameObject* tip = layer->GetChild(i);
        if (tip && !tip->IsDestroyed() && tip->GetComponent<Tips>()) return true;
    }
    return false;
}

// Compares heights only: offset.x has no part, so two tips side by side at the same height still
// block each other.
bool TipsManager::PlaceIsClear(engine::Vec2 offset) const {
    const engine::GameObject* layer = m_tipRoot.Get();
    const float startY = m_startPosition.y + offset.y;
    // Every tip rises along the same curve, fast at first and slowing: a tip starting now
    // gains on the ones ahead. Its place is clear only if it stays clear of each of them for
    // as long as they last.
    constexpr int kSamples = 16;
    for (std::size_t i = 0; layer && i < layer->childCount(); ++i) {
        const engine::GameObject* tip = layer->GetChild(i);
        const Tips* rising = tip && !tip->IsDestroyed() ? tip->GetComponent<Tips>() : nullptr;
        if (!rising) continue;
        const float left = rising->SecondsLeft();
        // Seventeen samples, both ends included: with 0.8 seconds left the two curves are compared
        // every 0.05 seconds.
        for (int k = 0; k <= kSamples; ++k) {
            const float later = left * static_cast<float>(k) / kSamples;
            const float y = rising->YAfter(later);
            const float own = startY + Tips::RiseAfter(later);
            // Two spans of one height overlap when each starts below the other's top. At height
            // 40, spans from 100 and 130 collide, while 100 and 140 only touch and pass.
            if (y < own + m_tipHeight && own < y + m_tipHeight) return false;
        }
    }
    return true;
}

void TipsManager::Ask(const std::string& message, engine::Vec2 offset, bool dropRepeat) {
    if (!tipTemplate) return;
    if (dropRepeat) {
        // A message repeated while its tip still rises or waits (every refused swipe raises
        // one) would only say again what the tip says already.
        if (IsShowing(message)) return;
        for (const WaitingTip& waiting : m_waiting)
            if (waiting.message == message) return;
    }
    m_waiting.push_back({message, offset});
    ShowWaiting();
}

void TipsManager::ShowWaiting() {
    // A blocked front tip also holds back later ones whose own places are clear.
    while (!m_waiting.empty() && PlaceIsClear(m_waiting.front().offset)) {
        Create(m_waiting.front());
        // Removed only after Create, which reads the entry by reference. A failed instantiation
        // still uses the entry up, so the loop goes on.
        m_waiting.pop_front();
    }
}

void TipsManager::Create(const WaitingTip& waiting) {
    engine::GameObject* tip = engine::Instantiate(*tipTemplate, m_tipRoot.Get());
    if (!tip) return;
    engine::Transform& t = tip->transform();
    t.SetLocalScale({1.0f, 1.0f});
    // Read before the offset is added, so that one tip's offset does not shift the start of the
    // next.
    m_startPosition = t.localPosition();
    if (const engine::RectTransform* rect = tip->rectTransform()) m_tipHeight = rect->rect().height;
    t.SetLocalPosition(m_startPosition + waiting.offset);
    if (auto* tips = tip->GetComponent<Tips>()) tips->SetMassage(waiting.message);
}

void TipsManager::ShowTip(const std::string& message) { Ask(message, {}, true); }

void TipsManager::ShowTipAt(const std::string& message, engine::Vec2 offset) { Ask(message, offset, true); }

void TipsManager::ShowRewardTip(const std::string& message) { Ask(message, {}, false); }
