// MiningPanel: the workshop page of the start screen (tab 3): the mine that pays for taps,
// the factories with their workers, the total output and the coins turned out so far.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
    // The gain label goes this long after the last tap or touch.
    static constexpr float kGainLabelSeconds = 1.0f;
    // A tap presses the mine to this scale and lets it back, each way this long.
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kPressSeconds = 0.06f;
    // Where finger k of the tech stands, from the mine's centre: the fingers alternate right
    // and left of the mine, five to a column, two columns a side.
    static engine::Vec2 FingerPosition(int k);
    // The fingers shown beside the mine.
    std::size_t FingerCount() const { return m_fingers.size(); }

    engine::Ref<engine::GameObject> factoriesRoot;
    engine::Ref<engine::Text> outputText;    // total output per hour
    engine::Ref<engine::Text> producedText;  // coins waiting to be collected
    engine::Ref<engine::Button> collectBtn;
    engine::Ref<engine::Text> tapGainText;   // what the last tap paid
    engine::Ref<engine::Button> shopBtn;     // the mining shop, once it is open
    engine::Ref<engine::GameObject> mine;    // the mine's picture, pressed by every tap
    engine::Ref<engine::GameObject> fingersRoot;  // the tech's fingers, around the mine's centre
    engine::Ref<engine::GameObject> pfFinger;     // one finger, kept inactive

    // UI_TapMine: the tap achievement, the tap's coins, the tap sound, then TutorialTap.
    void OnTapMine(engine::Vec2 screenPosition);
    // AutoTap: the next finger in turn touches the mine: it moves in, the mine is pressed, the
    // tap sound plays and the gain label shows the touch's coins.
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
    // The header follows the coins turned out; the gain label goes once the taps stop.
    void Update() override;
    void OnDestroy() override;

private:
    void BuildFactories();
    void BuildFingers();
    void PressMine();
    void ShowGain(std::int64_t coins);
    void Unsubscribe();
    Core::Events::Subscriptions m_subscriptions;
    std::vector<engine::Ref<engine::GameObject>> m_fingers;
    std::size_t m_nextFinger = 0;
    std::int64_t m_shownWaiting = -1;
    float m_sinceGain = 0.0f;
    bool m_gainShown = false;
};
