// Floating tips: short messages that rise over the screen and vanish by themselves.
#pragma once

#include <deque>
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
// Each tip is a new object under "Dialog/UIRoot/TipsUI"; tips are not pooled. Tips never rise
// over one another: a tip whose place is still taken by a rising one waits and rises once the
// place is clear, in the order asked. ShowTip drops a message whose tip is still on screen or
// waiting (a refusal repeated by repeated input says nothing new); ShowRewardTip never does,
// so that two equal rewards are told twice.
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
    // A tip for a reward granted: shown even when an equal one is on screen or waiting.
    void ShowRewardTip(const std::string& message);

    // Loads the tip template, finds the tip layer and shows the tips raised below (ShowTip).
    void Init() override;
    void Update() override;
    void Destroy() override;

    // Whether a tip with this message is on screen.
    bool IsShowing(const std::string& message) const;
    // Tips asked for that wait for their place.
    std::size_t waitingCount() const { return m_waiting.size(); }
    // Whether a tip is on screen or waits for its place.
    bool IsBusy() const;
    engine::GameObject* tipRoot() const { return m_tipRoot.Get(); }

private:
    struct WaitingTip {
        std::string message;
        engine::Vec2 offset;
    };

    TipsManager() = default;
    void Ask(const std::string& message, engine::Vec2 offset, bool dropRepeat);
    // Shows the waiting tips, oldest first, while their places are clear.
    void ShowWaiting();
    // Whether no tip on screen overlaps the place a tip moved by `offset` starts at.
    bool PlaceIsClear(engine::Vec2 offset) const;
    void Create(const WaitingTip& tip);

    std::shared_ptr<const engine::Template> tipTemplate;
    engine::Ref<engine::GameObject> m_tipRoot;
    std::deque<WaitingTip> m_waiting;
    // Where a tip of the template starts, and its height (known from the first tip made).
    engine::Vec2 m_startPosition;
    float m_tipHeight = 0.0f;
    Core::Events::ScopedConnection m_onShowTip;
};
