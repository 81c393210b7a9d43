// The panel manager: opens panels by catalogue name under their layer root, brings them to
// the front, finds open ones and closes them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/IManager.h"
#include "core/TSingleton.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"
#include "ui/panels/UIPath.h"

namespace engine {
class GameObject;
}

// A manager of the registry; takes part in the passes Init, Update, Destroy.
//
//   GameObject* go = UIManager::Instance().OpenUI("HintBox", nullptr, {});
//   auto* box = go ? go->GetComponent<HintBox>() : nullptr;
//   UIManager::Instance().CloseUI("MainPanel", true);
// A panel's object is named like its catalogue entry, so that scene paths such as
// "Dialog/DialogRoot/NormalUI/MainPanel/BattleRoot/gridBg" find its parts. Closing destroys
// the object (at the end of the frame); the next opening builds it again from its template.
class UIManager : public TSingleton<UIManager>,
                  public IManager,
                  public IInit,
                  public IUpdate,
                  public IDestroy {
    friend class TSingleton<UIManager>;

public:
    static constexpr const char* kNormalRootPath = "Dialog/DialogRoot/NormalUI";
    static constexpr const char* kHintBoxRootPath = "Dialog/UIRoot/HintBoxUI";
    static constexpr const char* kTipsRootPath = "Dialog/UIRoot/TipsUI";

    // Opens the panel (building it from its template the first time) or, when it is open,
    // brings it to the front and opens it again: OnUIOpen runs each time with the callback
    // and the array. nullptr when the catalogue lacks the name, its template is missing or its
    // OnUIOpen threw (the panel is then destroyed).
    engine::GameObject* OpenUI(std::string_view name, UICallback callback = nullptr, UIArgs args = {});
    // The open panel of that name, or nullptr.
    engine::GameObject* GetOpenUI(std::string_view name) const;
    // Close(flag) of the open panel's BaseUI (the panel's own override); nothing when it is
    // not open or has no BaseUI.
    void CloseUI(std::string_view name, bool flag);

    // Builds a panel's object from its catalogue entry under its layer root; used by OpenUI.
    engine::GameObject* CreateUI(std::string_view name);
    // Removes and destroys a panel the manager built; any other object is left alone.
    void CloseUIObject(engine::GameObject* object, bool flag);
    void RemoveUI(engine::GameObject* object, bool destroy);

    // The layer root of a catalogue layer (nullptr before Init or when the scene lacks it).
    engine::GameObject* LayerRoot(UIPath::UILayer layer) const;
    engine::GameObject* normalRoot() const { return m_normalRoot.Get(); }
    engine::GameObject* hintBoxRoot() const { return m_hintBoxRoot.Get(); }
    engine::GameObject* tipsRoot() const { return m_tipsRoot.Get(); }
    // Panels built and not closed / opened and not closed (the same entries in practice).
    std::size_t CreatedCount() const { return createdUIs.size(); }
    std::size_t OpenCount() const { return openUIs.size(); }

    // Fits the two UI roots' scalers to the screen's shape and finds the three layer roots
    // (building the persistent "Dialog" tree first when the scene has none).
    void Init() override;
    void Update() override;
    void Destroy() override;

private:
    UIManager();

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using PanelMap = std::unordered_map<std::string, engine::Ref<engine::GameObject>, NameHash, std::equal_to<>>;

    PanelMap createdUIs;
    PanelMap openUIs;
    engine::Ref<engine::GameObject> m_normalRoot;
    engine::Ref<engine::GameObject> m_hintBoxRoot;
    engine::Ref<engine::GameObject> m_tipsRoot;
};
