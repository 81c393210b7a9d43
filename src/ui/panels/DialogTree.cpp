// DialogTree: finding or building the persistent screen tree.
#include "ui/panels/DialogTree.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"

// Looks for a live object by name first, so the template is loaded only when that lookup finds
// nothing.
engine::GameObject* DialogTree::Ensure() {
    if (engine::GameObject* live = engine::GameObject::FindGlobal(kName)) return live;
    auto prefab = engine::Resources::Load<engine::Template>(kTemplatePath);
    engine::GameObject* tree = prefab ? engine::Instantiate(*prefab, nullptr) : nullptr;
    if (!tree) {
        engine::Log::Error(std::string("DialogTree: the screen tree \"") + kTemplatePath + "\" could not be built");
        return nullptr;
    }
    // This is the name the lookup above searches for, so the next call finds this tree instead of
    // building a second one.
    tree->SetName(kName);
    engine::DontDestroyOnLoad(tree);
    return tree;
}
