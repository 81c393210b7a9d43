// The base of a tutorial chain: its step counter, its settings-button allowance and the
// contract between the tutorial manager and a chain.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

class TutorialManager;
class TutorialPanel;
namespace engine {
class GameObject;
}

// Duties of a chain:
//   AddListeners / RemoveListeners  subscribe and unsubscribe every handler of the chain;
//   IsSettingsLocked                asked at each press of the battle screen's settings button;
//   IsFinished                      asked at each TutorialBigStepFinished;
//   OnNextStep(n)                   shows step n; only the chain's own handlers call it;
//   OpenPanel                       called by OnNextStep at step 1.
// After step n has been shown, `step` holds n + 1: the value stored and the one the overlay
// picks its message by.
class BaseTutorialNode {
public:
    BaseTutorialNode(int step, TutorialManager& manager) : step(step), manager(manager) {}
    virtual ~BaseTutorialNode() = default;
    BaseTutorialNode(const BaseTutorialNode&) = delete;
    BaseTutorialNode& operator=(const BaseTutorialNode&) = delete;

    virtual void AddListeners() = 0;
    virtual void RemoveListeners() = 0;
    virtual bool IsSettingsLocked() = 0;
    virtual bool IsFinished() = 0;
    virtual void OnNextStep(int n) = 0;
    virtual void OpenPanel() = 0;

    void SetStep(int n);
    int GetStep() const { return step; }
    // step = max(step, n); true when n was not behind the counter.
    bool TryAdvance(int n);
    void RequestSave();

    // The chain class of that type name ("TutorialNode_1"), built with (step, manager) and
    // subscribed; nullptr for a name without a class.
    static std::unique_ptr<BaseTutorialNode> Create(std::string_view typeName, int step, TutorialManager& manager);

    int step = 1;
    int settingsTapsLeft = kSettingsTaps;
    TutorialManager& manager;

protected:
    static constexpr int kSettingsTaps = 5;
    // The settings-button rule of chains 1 and 2: the sixth press since the count was last
    // set drops the overlay and is let through; every press lowers the count.
    bool SettingsLockedAt(std::initializer_list<int> lockedSteps);
    // The manager's live overlay, or nullptr.
    TutorialPanel* Panel() const;
    // The object at a full scene path (below `root` when given); a missing one ends the step
    // with an error that names the path, which the event bus logs.
    static engine::GameObject* Target(std::string_view path, engine::GameObject* root = nullptr);
    // The first object of that name breadth-first below `root` (root included); throws as Target.
    static engine::GameObject* TargetByName(engine::GameObject* root, std::string_view name);
    // The first child of `parent`; throws when it has none.
    static engine::GameObject* FirstChild(engine::GameObject* parent);
};
