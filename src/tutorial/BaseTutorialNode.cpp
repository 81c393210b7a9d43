// BaseTutorialNode: the step counter's rules and the table of chain classes by name.
#include "tutorial/BaseTutorialNode.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialNode_1.h"
#include "tutorial/TutorialNode_2.h"
#include "tutorial/TutorialNode_3.h"
#include "tutorial/TutorialPanel.h"

// Moves a chain's step counter, builds chain objects from their type names and looks up the scene
// objects that steps point at. Both ways of setting the counter refill the allowance of settings
// presses and push the battle state, because the manager derives that state from the current step.
// Create leads from a name to a chain that is already subscribed. The lookup helpers throw instead
// of returning null, so a step can nest them without checks in between.
void BaseTutorialNode::SetStep(int n) {
    step = n;
    settingsTapsLeft = kSettingsTaps;
    manager.PushBattleState();
}

// The comparison runs after the max, so it is true when n equals or passes the old counter. At
// step 4, n = 4 returns true and the step just shown can be shown again, while n = 3 returns false
// and the counter stays at 4. The press allowance is refilled in both cases.
bool BaseTutorialNode::TryAdvance(int n) {
    step = std::max(step, n);
    settingsTapsLeft = kSettingsTaps;
    manager.PushBattleState();
    return n >= step;
}

void BaseTutorialNode::RequestSave() {
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::SaveTutorial>();
}

bool BaseTutorialNode::SettingsLockedAt(std::initializer_list<int> lockedSteps) {
    // At zero the count is not lowered further, so later presses are let through as well until the
    // counter is next set.
    if (settingsTapsLeft == 0) {
        manager.DestroyPanel();
        return false;
    }
    --settingsTapsLeft;
    return std::find(lockedSteps.begin(), lockedSteps.end(), step) != lockedSteps.end();
}

namespace {

using Factory = std::unique_ptr<BaseTutorialNode> (*)(int, TutorialManager&);

template <class T>
std::unique_ptr<BaseTutorialNode> Make(int step, TutorialManager& manager) {
    return std::make_unique<T>(step, manager);
}

const std::map<std::string, Factory, std::less<>>& Classes() {
    // Built on the first call, so it does not depend on the initialization order of other statics;
    // std::less<> lets find take the string_view without a temporary string.
    static const std::map<std::string, Factory, std::less<>> classes{
        {"TutorialNode_1", &Make<TutorialNode_1>},
        {"TutorialNode_2", &Make<TutorialNode_2>},
        {"TutorialNode_3", &Make<TutorialNode_3>},
    };
    return classes;
}

}  // namespace

std::unique_ptr<BaseTutorialNode> BaseTutorialNode::Create(std::string_view typeName, int step,
                                                           TutorialManager& manager) {
    auto it = Classes().find(typeName);
    if (it == Classes().end()) return nullptr;
    std::unique_ptr<BaseTutorialNode> node = it->second(step, manager);
    // A base constructor cannot reach the subclass' handlers, so the chain subscribes here,
    // before its creation returns, as if its constructor had done it.
    node->AddListeners();
    return node;
}

// ------------------------------------------------------------------ targets

TutorialPanel* BaseTutorialNode::Panel() const { return manager.panel(); }

engine::GameObject* BaseTutorialNode::Target(std::string_view path, engine::GameObject* root) {
    engine::GameObject* found = root ? root->Find(path) : engine::GameObject::FindGlobal(path);
    if (!found)
        throw std::runtime_error("Find: \"" + std::string(path) + "\" not found (relative to \"" +
                                 (root ? root->name() : std::string("the scene")) + "\")");
    return found;
}

engine::GameObject* BaseTutorialNode::TargetByName(engine::GameObject* root, std::string_view name) {
    engine::GameObject* found = root ? CommonMethod::FindChildByName(root, std::string(name)) : nullptr;
    if (!found)
        throw std::runtime_error("FindChildByName: \"" + std::string(name) + "\" not found (below \"" +
                                 (root ? root->name() : std::string("nothing")) + "\")");
    return found;
}

engine::GameObject* BaseTutorialNode::FirstChild(engine::GameObject* parent) {
    // A null parent skips the loop and ends at the throw; destroyed children that are still listed
    // are passed over.
    for (std::size_t i = 0; parent && i < parent->childCount(); ++i)
        if (engine::GameObject* child = parent->GetChild(i); child && !child->IsDestroyed()) return child;
    throw std::runtime_error("\"" + (parent ? parent->name() : std::string("nothing")) + "\" has no child");
}
