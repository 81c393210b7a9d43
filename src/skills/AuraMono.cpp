/*
 * Shows the countdowns of running auras as items on the battle screen. Init finds the strip and
 * must succeed before AddAuraItem can create anything; each new item is filed under its aura's
 * name, and UpdateAuraItem uses that name to pass on the seconds left. The item's own component
 * turns those seconds into a shadow over the icon.
 */
#include "skills/AuraMono.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "tables/Table_skill.h"
#include "ui/ResourceManager.h"
#include "ui/UIManager.h"

// --- AuraItemMono ---

void AuraItemMono::Describe(engine::ComponentDescriptor& d) {
    d.Ref("tu", &AuraItemMono::tu).Ref("overYinying", &AuraItemMono::overYinying).Field("Id", &AuraItemMono::Id);
}

void AuraItemMono::setData(int skillId, float seconds) {
    // Set before the Upcd call below, which looks up the duration by Id.
    Id = skillId;
    if (auto* image = tu.Get())
        image->SetSprite(ResourceManager::Instance().Load<engine::Sprite>(kIconPath + std::to_string(skillId)));
    Upcd(seconds);
}

void AuraItemMono::Upcd(float seconds) {
    // With a duration of 20 and 5 seconds left the fill is 1 - 5/20 = 0.75. The row must exist and
    // its duration must not be 0.
    const float duration = Table_skill::Rows().At(Id).duration;
    // The image keeps the fill within 0 to 1: a prolonged aura shows an empty shadow.
    if (auto* shadow = overYinying.Get()) shadow->SetFillAmount(1.0f - seconds / duration);
}

// --- AuraMono ---

AuraMono::AuraMono() : auraItemTemplate(engine::Resources::Load<engine::Template>(kItemTemplatePath)) {}

void AuraMono::Init() {
    engine::GameObject* panel = UIManager::Instance().GetOpenUI("MainPanel");
    engine::GameObject* view = panel ? panel->Find(kStripPath) : nullptr;
    engine::GameObject* first = view && view->childCount() > 0 ? view->GetChild(0) : nullptr;
    engine::GameObject* strip = first && first->childCount() > 0 ? first->GetChild(0) : nullptr;
    if (!strip) {
        // Auras still work without the strip; only their countdown goes unseen.
        engine::Log::Warning(std::string("AuraMono: Find: \"") + kStripPath + "\" strip not found (relative to \"MainPanel\")");
    }
    // When no strip was found this leaves the root empty, and AddAuraItem then does nothing.
    auraRoot = engine::Ref(strip);
}

void AuraMono::AddAuraItem(const std::string& name, float seconds, int skillId) {
    engine::GameObject* root = auraRoot.Get();
    if (!root || !auraItemTemplate) return;
    engine::GameObject* item = engine::Instantiate(auraItemTemplate, root);
    if (!item) return;
    item->SetActive(true);
    auraItems.insert_or_assign(name, AuraItemEntry{engine::Ref(item)});
    if (auto* mono = item->GetComponent<AuraItemMono>()) mono->setData(skillId, seconds);
}

void AuraMono::UpdateAuraItem(const std::string& name, float seconds) {
    auto it = auraItems.find(name);
    if (it == auraItems.end()) return;
    // Null once the item's object is gone; the entry is still erased when its time is up.
    engine::GameObject* item = it->second.item.Get();
    if (seconds <= 0.0f) {
        if (item) item->SetActive(false);
        auraItems.erase(it);
        return;
    }
    if (auto* mono = item ? item->GetComponent<AuraItemMono>() : nullptr) mono->Upcd(seconds);
}

void AuraMono::Clear() { auraItems.clear(); }
