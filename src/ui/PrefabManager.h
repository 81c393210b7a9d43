// Screen-object templates created often (damage numbers, the start screen's tabs, cards),
// loaded once at start-up and built by a short name under a given parent.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/IManager.h"
#include "core/TSingleton.h"

namespace engine {
class GameObject;
class Template;
}

// A manager of the registry; takes part in the passes Init, Update, Destroy. What it creates
// is no panel: the owner places it and destroys it.
class PrefabManager : public TSingleton<PrefabManager>,
                      public IManager,
                      public IInit,
                      public IUpdate,
                      public IDestroy {
    friend class TSingleton<PrefabManager>;

public:
    // The fourteen short names with their template paths, in loading order.
    static const std::vector<std::pair<std::string, std::string>>& templatePaths();

    // A new object built from the named template under `parent` (keeping the template's local
    // position, rotation and scale), named "<root name>(Clone)". nullptr for a name that
    // is not in templatePaths() or whose template did not load.
    engine::GameObject* Create(std::string_view name, engine::GameObject* parent);
    // The loaded template of a short name, or nullptr.
    std::shared_ptr<const engine::Template> GetTemplate(std::string_view name) const;

    // Loads every template of templatePaths(); one that does not load stays empty.
    void Init() override;
    void Update() override;
    void Destroy() override;

private:
    PrefabManager() = default;

    std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> templates;
};
