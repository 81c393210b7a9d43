// UIManager: opening, building and closing panels.
#include "ui/UIManager.h"

#include <exception>
#include <string>

#include "core/Utils.h"
#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/ResourceManager.h"
#include "ui/panels/DialogTree.h"

namespace {

// Opens panels by catalogue name and records them in two tables keyed by that name, one for panels
// built and one for panels open. OpenUI reuses the recorded object or has CreateUI build one,
// brings it to the front and hands the callback and arguments to OnUIOpen. CloseUI only calls the
// panel's own Close, while CloseUIObject and RemoveUI take the records out and destroy the object.
// The object's name is the link back to its records, so it must stay equal to the catalogue name.
constexpr const char* kMissingName = "========UIPath找不到==========";
constexpr const char* kMissingTemplate = "======UIPath==找不到==========";

void FitScaler(const char* path) {
    engine::GameObject* root = engine::GameObject::FindGlobal(path);
    engine::CanvasScaler* scaler = root ? root->GetComponent<engine::CanvasScaler>() : nullptr;
    if (!scaler) {
        engine::Log::Error(std::string("UIManager: no canvas scaler at \"") + path + "\"");
        return;
    }
    scaler->SetMatchWidthOrHeight(Utils::GetScreenMatch());
}

// A missing root gives an empty reference: LayerRoot then answers nullptr, and CreateUI leaves the
// panel at the top of the scene.
engine::Ref<engine::GameObject> FindRoot(const char* path) {
    engine::GameObject* root = engine::GameObject::FindGlobal(path);
    if (!root) engine::Log::Error(std::string("UIManager: layer root \"") + path + "\" not found");
    return engine::Ref<engine::GameObject>(root);
}

}  // namespace

UIManager::UIManager() {
    // Room for 20 entries up front, not a limit.
    createdUIs.reserve(20);
    openUIs.reserve(20);
}

void UIManager::Init() {
    // Only the records go; no panel object is destroyed here.
    createdUIs.clear();
    openUIs.clear();
    // Comes before the lookups below, which search the scene for paths inside this tree.
    DialogTree::Ensure();
    FitScaler(DialogTree::kDialogRootPath);
    FitScaler(DialogTree::kUIRootPath);
    m_normalRoot = FindRoot(kNormalRootPath);
    m_hintBoxRoot = FindRoot(kHintBoxRootPath);
    m_tipsRoot = FindRoot(kTipsRootPath);
}

void UIManager::Update() {}

void UIManager::Destroy() {
    createdUIs.clear();
    openUIs.clear();
    m_normalRoot.Reset();
    m_hintBoxRoot.Reset();
    m_tipsRoot.Reset();
}

engine::GameObject* UIManager::LayerRoot(UIPath::UILayer layer) const {
    switch (layer) {
        case UIPath::UILayer::Normal: return m_normalRoot.Get();
        case UIPath::UILayer::HintBox: return m_hintBoxRoot.Get();
        case UIPath::UILayer::Tips: return m_tipsRoot.Get();
    }
    return nullptr;
}

engine::GameObject* UIManager::OpenUI(std::string_view name, UICallback callback, UIArgs args) {
    engine::GameObject* object = nullptr;
    if (auto it = createdUIs.find(name); it != createdUIs.end()) {
        object = it->second.Get();
        if (object) {
            object->SetActive(true);
            // RemoveUI without destroy takes a panel out of openUIs but leaves it in createdUIs;
            // opening it again puts the entry back.
            if (!openUIs.contains(name)) openUIs.emplace(std::string(name), engine::Ref(object));
        } else {
            // Its object went without Close (its layer root was destroyed, say): forget it
            // and build the panel again, or the name could never be opened again.
            createdUIs.erase(it);
            openUIs.erase(std::string(name));
        }
    }
    if (!object) {
        object = CreateUI(name);
        if (object) {
            // Recorded before OnUIOpen runs, so GetOpenUI finds the panel during that call and
            // RemoveUI can clear both entries if it throws.
            createdUIs.insert_or_assign(std::string(name), engine::Ref(object));
            openUIs.insert_or_assign(std::string(name), engine::Ref(object));
        }
    }
    if (!object) return nullptr;

    // The normal layer is switched on whichever layer the panel itself belongs to.
    if (engine::GameObject* normal = m_normalRoot.Get(); normal && !normal->activeSelf()) normal->SetActive(true);
    object->SetAsLastSibling();
    // An object without a BaseUI is returned all the same, with the callback and arguments unused.
    if (auto* panel = object->GetComponent<BaseUI>()) {
        bool opened = false;
        try {
            panel->OnUIOpen(std::move(callback), std::move(args));
            opened = true;
        } catch (const std::exception& e) {
            engine::Log::Exception(e, panel->DebugName() + " OnUIOpen");
        } catch (...) {
            engine::Log::Exception("unknown exception", panel->DebugName() + " OnUIOpen");
        }
        // A half-filled panel is no panel: it goes, and the caller hears of it.
        if (!opened) {
            // This holds for a reopened panel too: one that was open before and throws now is
            // destroyed.
            RemoveUI(object, true);
            return nullptr;
        }
    }
    return object;
}

// Builds and places the object but records nothing; OpenUI makes the entries.
engine::GameObject* UIManager::CreateUI(std::string_view name) {
    const UIPath::UIParam* param = UIPath::Find(name);
    if (!param) {
        engine::Log::Error(std::string(kMissingName) + std::string(name));
        return nullptr;
    }
    auto prefab = ResourceManager::Instance().Load<engine::Template>(param->path);
    engine::GameObject* object = prefab ? engine::Instantiate(*prefab, nullptr) : nullptr;
    if (!object) {
        engine::Log::Error(std::string(kMissingTemplate) + param->path);
        engine::Log::Error(std::string(kMissingName) + std::string(name));
        return nullptr;
    }
    // The creation hook (OnUICreate) has run by now for an active template; an inactive
    // one runs it here.
    if (!object->activeSelf()) object->SetActive(true);
    // Replaces the name the template gave, because CloseUIObject and RemoveUI look the panel up by
    // the object's name.
    object->SetName(std::string(name));
    if (engine::GameObject* root = LayerRoot(param->layer)) object->SetParent(root, false);
    else engine::Log::Error("UIManager: no layer root for \"" + std::string(name) + "\"; it stays a scene root");
    return object;
}

engine::GameObject* UIManager::GetOpenUI(std::string_view name) const {
    auto it = openUIs.find(name);
    return it == openUIs.end() ? nullptr : it->second.Get();
}

void UIManager::CloseUI(std::string_view name, bool flag) {
    engine::GameObject* object = GetOpenUI(name);
    if (!object) return;
    if (auto* panel = object->GetComponent<BaseUI>()) panel->Close(flag);
}

void UIManager::CloseUIObject(engine::GameObject* object, bool flag) {
    if (!object) return;
    auto it = createdUIs.find(object->name());
    // Identity, not the name alone: an old object of a panel already built again (closed and
    // reopened in one frame) must not unregister its successor.
    if (it == createdUIs.end() || it->second.Get() != object) return;
    RemoveUI(object, true);
}

// Goes by name without comparing objects, so the caller must pass the object recorded under that
// name; CloseUIObject makes that check first. With destroy false the createdUIs entry stays, and
// OpenUI can reuse the object.
void UIManager::RemoveUI(engine::GameObject* object, bool destroy) {
    if (!object) return;
    const std::string name = object->name();
    openUIs.erase(name);
    if (destroy) {
        createdUIs.erase(name);
        engine::Destroy(object);
    }
}
