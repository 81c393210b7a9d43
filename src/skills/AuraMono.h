// The aura strip of the battle screen: one item per running aura, its icon under a shadow
// that fills as the aura's time runs out.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class Image;
class Template;
}

// The component on the root of every aura item. It does nothing per frame; the strip sets
// it through setData and Upcd. Always reads Table_skill, whatever the battle mode.
class AuraItemMono : public engine::Component {
public:
    static constexpr const char* kIconPath = "image/buffUI/";

    engine::Ref<engine::Image> tu;
    engine::Ref<engine::Image> overYinying;
    int Id = 0;

    // Icon "image/buffUI/<id>" and the shadow for that many seconds left.
    void setData(int skillId, float seconds);
    // The shadow covers the share of the skill's duration that has passed.
    void Upcd(float seconds);

    static void Describe(engine::ComponentDescriptor& d);
};

// A plain object owned by the skill manager for the whole run; called only by it.
class AuraMono {
public:
    static constexpr const char* kItemTemplatePath = "ui_prefab/panel/mainpanel/ui/AuraItem";
    static constexpr const char* kStripPath = " 界面功能/AuraView";

    struct AuraItemEntry {
        engine::Ref<engine::GameObject> item;
    };

    // Loads the item template (none when the resource is missing).
    AuraMono();

    // Points the strip at the open battle screen: the first child of the first child of its
    // node " 界面功能/AuraView". Entries stay.
    void Init();
    // A new item at the end of the strip for a countdown that starts now.
    void AddAuraItem(const std::string& name, float seconds, int skillId);
    // The countdown of that name: the item hidden and forgotten at 0 seconds or less, else
    // its shadow updated. Nothing for a name without an item (timed skills that are no aura).
    void UpdateAuraItem(const std::string& name, float seconds);
    // Forgets every item; they leave the screen with the battle screen.
    void Clear();

    engine::GameObject* GetAuraRoot() const { return auraRoot.Get(); }
    const std::map<std::string, AuraItemEntry, std::less<>>& GetAuraItems() const { return auraItems; }

private:
    engine::Ref<engine::GameObject> auraRoot;
    std::shared_ptr<const engine::Template> auraItemTemplate;
    std::map<std::string, AuraItemEntry, std::less<>> auraItems;
};
