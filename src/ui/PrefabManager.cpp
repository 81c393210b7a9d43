// PrefabManager: the preloaded templates.
#include "ui/PrefabManager.h"

#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "ui/ResourceManager.h"

// The first text of each pair is the exact, case-sensitive key that Create and GetTemplate look
// up; the second is the path Init loads. The list is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const std::vector<std::pair<std::string, std::string>>& PrefabManager::templatePaths() {
    static const std::vector<std::pair<std::string, std::string>> paths = {
        {"DamageText", "ui_prefab/common/DamageText"},
        {"Card", "ui_prefab/panel/mainpanel/Card"},
        {"CardSelect", "ui_prefab/panel/mainpanel/CardSelect"},
        {"SkillIcon", "ui_prefab/panel/mainpanel/ui/SkillIcon"},
        {"WorkShopItem", "ui_prefab/panel/startpanel/WorkShop/WorkShopItem"},
        {"MiningPanel", "ui_prefab/panel/startpanel/WorkShop/MiningPanel"},
        {"LiChengBeiPanel", "ui_prefab/panel/startpanel/LiChengBeiPanel/LiChengBeiPanel"},
        {"xueYuanPanel", "ui_prefab/panel/startpanel/xueyuan/xueYuanPanel"},
        {"ArchevementPanel", "ui_prefab/panel/startpanel/Achivement/ArchevementPanel"},
        {"HandBookPanel", "ui_prefab/panel/startpanel/Achivement/HandBookPanel"},
        {"ArchItem", "ui_prefab/panel/startpanel/Achivement/ArchItem"},
        {"keJiPanel", "ui_prefab/panel/startpanel/keji/keJiPanel"},
        {"hechengPanel", "ui_prefab/panel/startpanel/xueyuan/hechengPanel"},
        {"FightPanel", "ui_prefab/panel/startpanel/FightPanel"},
    };
    return paths;
}

engine::GameObject* PrefabManager::Create(std::string_view name, engine::GameObject* parent) {
    auto it = templates.find(name);
    // Two cases end here: a name that is not in the map, and a name Init stored with a null
    // template because its load failed. Before Init and after Destroy the map is empty, so every
    // name fails.
    if (it == templates.end() || !it->second) return nullptr;
    return engine::Instantiate(*it->second, parent);
}

// The caller shares ownership, so a template obtained here outlives the map entry when Destroy
// clears it.
std::shared_ptr<const engine::Template> PrefabManager::GetTemplate(std::string_view name) const {
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : it->second;
}

void PrefabManager::Init() {
    // Emptying the map first lets Init run again without keeping templates from an earlier run.
    templates.clear();
    for (const auto& [name, path] : templatePaths())
        templates[name] = ResourceManager::Instance().Load<engine::Template>(path);
}

void PrefabManager::Update() {}

// Only the manager's own references are released; a template that someone else still holds stays
// loaded.
void PrefabManager::Destroy() { templates.clear(); }
