// TipsManager: making tips from their template.
#include "ui/TipsManager.h"

#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "ui/ResourceManager.h"
#include "ui/UIManager.h"
#include "ui/dialogs/Tips.h"
#include "ui/panels/DialogTree.h"

void TipsManager::Init() {
    tipTemplate = ResourceManager::Instance().Load<engine::Template>(tipsPath);
    if (!tipTemplate) engine::Log::Error(std::string("TipsManager: no tip template at \"") + tipsPath + "\"");
    DialogTree::Ensure();
    m_tipRoot = engine::Ref(engine::GameObject::FindGlobal(UIManager::kTipsRootPath));
    if (!m_tipRoot) engine::Log::Error(std::string("TipsManager: \"") + UIManager::kTipsRootPath + "\" not found");
    m_onShowTip = Core::Events::EventManager::Instance().AddListener(
        Core::Events::EventType::ShowTip, [this](const std::string& message) { ShowTip(message); });
}

void TipsManager::Update() {}

void TipsManager::Destroy() {
    tipTemplate.reset();
    m_tipRoot.Reset();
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

engine::GameObject* TipsManager::Create(const std::string& message) {
    // A message repeated while its tip still rises (every refused swipe raises one) would be
    // drawn over itself and over the dialogs below; the tip on screen says it already.
    if (!tipTemplate || IsShowing(message)) return nullptr;
    engine::GameObject* tip = engine::Instantiate(*tipTemplate, m_tipRoot.Get());
    if (!tip) return nullptr;
    tip->transform().SetLocalScale({1.0f, 1.0f});
    if (auto* tips = tip->GetComponent<Tips>()) tips->SetMassage(message);
    return tip;
}

void TipsManager::ShowTip(const std::string& message) { Create(message); }

void TipsManager::ShowTipAt(const std::string& message, engine::Vec2 offset) {
    engine::GameObject* tip = Create(message);
    if (!tip) return;
    engine::Transform& t = tip->transform();
    t.SetLocalPosition(t.localPosition() + offset);
}
