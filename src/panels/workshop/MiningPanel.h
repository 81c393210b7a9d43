// MiningPanel: the workshop page of the start screen (tab 3): the mine that pays for taps,
// the factories with their workers, the total output and the coins turned out so far.
#pragma once

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Text;
}  // namespace engine

struct RuntimeFactoryData;

// Made by the start screen from the template registry ("MiningPanel(Clone)" under its middle
// area). On its first frame it subscribes (UI_closeStartMainUI ends it), builds one factory
// item per factory under factoriesRoot in factory order, and raises OnEnterMiningPanel.
// Stores nothing itself: every rule and amount is the mine's (`Mining`).
class MiningPanel : public engine::Component {
public:
    static constexpr const char* kItemTemplate = "WorkShopItem";
    static constexpr const char* kTapSound = "获取奖励&金币点击";
    static constexpr const char* kShopLockedTip = "通关5-6解锁矿场商店";

    engine::Ref<engine::GameObject> factoriesRoot;
    engine::Ref<engine::Text> outputText;    // total output per hour
    engine::Ref<engine::Text> producedText;  // coins waiting to be collected
    engine::Ref<engine::Button> collectBtn;
    engine::Ref<engine::Text> tapGainText;   // what the last tap paid
    engine::Ref<engine::Button> shopBtn;     // the mining shop, once it is open
    engine::Ref<engine::GameObject> mine;    // the mine's picture, pressed by every tap

    // UI_TapMine: the tap achievement, the tap's coins, the tap sound, then TutorialTap.
    void OnTapMine(engine::Vec2 screenPosition);
    // AutoTap: the mine counted another second; the header follows.
    void OnAutoTap();
    // Pays the coins turned out online and those of short spells away.
    void OnClickCollect();
    // Opens the mining shop, or says where it opens while it is locked.
    void OnClickShop();
    void RefreshHeader();
    void OnRefreshSlot(RuntimeFactoryData factory);
    void close();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuildFactories();
    void Unsubscribe();
    Core::Events::Subscriptions m_subscriptions;
};
