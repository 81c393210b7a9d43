// FactoryItem: one factory on the workshop page (template "WorkShopItem"): its name, level,
// output, upgrade with its timer, unlock, and its worker slots under "Content".
#pragma once

#include <vector>

#include "core/EventManager.h"
#include "economy/RuntimeFactoryData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

class WorkerSlot;

// Follows the mine's UI_RefreshUnlockFactory (any factory changed) and UI_RefreshUnlockSlot
// (its own slots changed) from its first frame until it is destroyed with the page.
class FactoryItem : public engine::Component {
public:
    static constexpr const char* kSlotTemplate = "ui_prefab/panel/startpanel/WorkShop/WorkerPrefab";

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> outputText;
    engine::Ref<engine::GameObject> content;  // the worker slots, "WorkerPrefab(Clone)" each
    engine::Ref<engine::Button> addSlotBtn;   // kept last in content while a slot can be bought
    engine::Ref<engine::Text> addSlotPriceText;
    engine::Ref<engine::Button> upgradeBtn;
    engine::Ref<engine::Button> infoBtn;
    engine::Ref<engine::Text> timerText;      // the running upgrade's time left
    engine::Ref<engine::GameObject> maxObj;   // shown at the last level
    engine::Ref<engine::GameObject> lockObj;  // covers the item while the factory is locked
    engine::Ref<engine::Button> unlockBtn;
    engine::Ref<engine::Text> unlockPriceText;

    int factoryId = 0;

    // Shows factory `id` (1..6) and builds its slots; called by the page right after it is made.
    void Load(int id);
    void Refresh();
    void OnRefreshSlot(RuntimeFactoryData factory);
    void OnClickUpgrade();
    void OnClickInfo();
    void OnClickUnlock();
    void OnClickAddSlot();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildSlots(const RuntimeFactoryData& factory);
    void ShowUpgrade(const RuntimeFactoryData& factory);

    std::vector<engine::Ref<WorkerSlot>> m_slots;
    float m_timerTick = 0.0f;
    Core::Events::Subscriptions m_subscriptions;
};
