// The guided first play: restores and stores the tutorial's position, creates the current
// chain of steps, owns the overlay and answers the game's three questions about the tutorial.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/IManager.h"
#include "core/TSingleton.h"
#include "engine/object/Ref.h"
#include "panels/battle/MainPanel.h"

namespace engine {
class Template;
}
class BaseTutorialNode;
class TutorialPanel;
enum class ClickType : int;

// A manager of the registry (passes Init, Update, Destroy). Everything else runs inside
// handlers of the event bus: chains report their progress by events, never by calls.
class TutorialManager : public TSingleton<TutorialManager>,
                        public IManager,
                        public IInit,
                        public IUpdate,
                        public IDestroy {
    friend class TSingleton<TutorialManager>;

public:
    // The tutorial's own component types (overlay, guidance, finger), registered by the
    // start-up wiring.
    static void RegisterComponents();

    static constexpr const char* kPanelTemplatePath = "ui_prefab/common/TutorialPanel";
    static constexpr const char* kMiningLockTip = "通关2-6解锁";
    static constexpr const char* kTechLockTip = "通关3-6解锁";

    ~TutorialManager();

    void Init() override;
    // Frees chains that finished during the last frame's dispatches; nothing else.
    void Update() override;
    void Destroy() override;

    // The very first start: the opening animation is shown.
    bool IsFirstGame() const { return firstGame == 1; }
    // Chain 1 has not shown a step yet: the first battle starts at once.
    bool IsTutorialStart() const;
    // True: the battle screen's settings button ignores this press.
    bool IsSettingsLocked();
    // What the battle needs to know when its scene is entered; pushed into it at Init and
    // whenever a chain's node is made. A later step of the same chain pushes nothing: the
    // battle reads the state only when its scene is entered.
    bool IsIntroPending() const { return IsFirstGame(); }
    bool IsBattleStepActive() const { return IsTutorialStart(); }
    void PushBattleState() const;
    // Between Init and Destroy.
    bool IsRunning() const { return m_running; }

    // The last chain has finished and none follows (or none was ever made): nothing of the
    // tutorial is left to show.
    bool IsOver() const;
    int GetStep() const;
    void SetClickType(ClickType t);
    void CreatePanel();
    void DestroyPanel();
    void CreateNode(int chainNumber, int step);
    void SaveStep();

    // Event handlers.
    void OnSmallStep() {}
    void OnBigStepFinished();
    void ShowLockTip(std::string pageName);

    // The live overlay, or nullptr (also once its object is destroyed).
    TutorialPanel* panel() const;
    BaseTutorialNode* node() const { return m_node.get(); }

    std::shared_ptr<const engine::Template> panelTemplate;
    int firstGame = 1;
    int chain = 1;

private:
    TutorialManager();

    engine::Ref<TutorialPanel> m_panel;
    std::unique_ptr<BaseTutorialNode> m_node;
    // A chain replaced inside one of its own handlers is still on the call stack: it is
    // kept here until the next frame.
    std::vector<std::unique_ptr<BaseTutorialNode>> m_retired;
    Core::Events::Subscriptions m_subscriptions;
    bool m_running = false;
};

// The seam's binding for the battle screen: while the tutorial runs, its step decides whether
// the settings button works.
class TutorialSettingsLock final : public MainPanel::SettingsLock {
public:
    bool IsSettingsLocked() override;
};
