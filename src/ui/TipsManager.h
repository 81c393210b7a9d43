// Floating tips: short messages that rise over the screen and vanish by themselves.
#pragma once

#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/IManager.h"
#include "core/TSingleton.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"

namespace engine {
class GameObject;
class Template;
}

// A manager of the registry; takes part in the passes Init, Update, Destroy.
//   TipsManager::Instance().ShowTip("本轮划动次数已经用完");
// Each tip is a new object under "Dialog/UIRoot/TipsUI"; tips are not pooled. A message whose
// tip is still on screen shows no second tip.
class TipsManager : public TSingleton<TipsManager>,
                    public IManager,
                    public IInit,
                    public IUpdate,
                    public IDestroy {
    friend class TSingleton<TipsManager>;

public:
    static constexpr const char* tipsPath = "ui_prefab/common/Tips";

    // A tip showing the message at the template's place; nothing without a template.
    void ShowTip(const std::string& message);
    // The same, moved by `offset` (local units of the tip layer).
    void ShowTipAt(const std::string& message, engine::Vec2 offset);

    // Loads the tip template, finds the tip layer and shows the tips raised below (ShowTip).
    void Init() override;
    void Update() override;
    void Destroy() override;

    // Whether a tip with this message is on screen.
    bool IsShowing(const std::string& message) const;
    engine::GameObject* tipRoot() const { return m_tipRoot.Get(); }

private:
    TipsManager() = default;
    engine::GameObject* Create(const std::string& message);

    std::shared_ptr<const engine::Template> tipTemplate;
    engine::Ref<engine::GameObject> m_tipRoot;
    Core::Events::ScopedConnection m_onShowTip;
};
