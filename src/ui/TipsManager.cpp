// TipsManager: making tips from their template.
#include "ui/TipsManager.h"

#include "data/PlayerServices.h"
#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "ui/ResourceManager.h"
#include "ui/UIManager.h"
#include "ui/UiComponents.h"
#include "ui/dialogs/Tips.h"
#include "ui/panels/DialogTree.h"

namespace {
const bool kResetWithEngine = [] {
    engine::Application::AddResetHook([] { TipsManager::Instance().Destroy(); });
    return true;
}();
}  // namespace

void TipsManager::Init() {
    UiComponents::RegisterAll();
    tipTemplate = ResourceManager::Instance().Load<engine::Template>(tipsPath);
    if (!tipTemplate) engine::Log::Error(std::string("TipsManager: no tip template at \"") + tipsPath + "\"");
    DialogTree::Ensure();
    m_tipRoot = engine::Ref(engine::GameObject::FindGlobal(UIManager::kTipsRootPath));
    if (!m_tipRoot) engine::Log::Error(std::string("TipsManager: \"") + UIManager::kTipsRootPath + "\" not found");
    PlayerServices::ShowTip = [](const std::string& message) { TipsManager::Instance().ShowTip(message); };
}

void TipsManager::Update() {}

void TipsManager::Destroy() {
    tipTemplate.reset();
    m_tipRoot.Reset();
    PlayerServices::ShowTip = nullptr;
}

engine::GameObject* TipsManager::Create(const std::string& message) {
    if (!tipTemplate) return nullptr;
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
