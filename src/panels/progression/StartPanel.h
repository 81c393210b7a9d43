// StartPanel: the hub between battles. Five bottom tabs switch the page in its middle
// (synthesis, academy, fight, workshop, tech); its header shows the stamina with its refill
// countdown and offers stamina by advert, gold and tech coins.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

// Opened by name after every battle and when no saved mode is resumed; closed (destroyed) by
// whatever starts a battle. Every opening builds it again, so its creation, opening and
// first-frame steps run each time, in that order. The pages are not panels: each is made
// from the template registered under its name, under `middleRoot`, and removes itself when
// this screen raises UI_closeStartMainUI at the next tab switch.
class StartPanel : public BaseUI {
public:
    // Tab order; the index of a tab's toggle in bottomToggles is its index here.
    static inline const std::array<std::string, 5> PageNames = {"hechengPanel", "xueYuanPanel", "FightPanel",
                                                                "MiningPanel", "keJiPanel"};
    static constexpr int kFightTab = 2;
    static constexpr int kMiningTab = 3;
    static constexpr int kTechTab = 4;

    std::vector<engine::Ref<engine::Toggle>> bottomToggles;
    engine::Ref<engine::GameObject> bottom;      // the tab bar (horizontal layout group)
    engine::Ref<engine::GameObject> middleRoot;  // parent of the current page
    engine::Ref<engine::GameObject> temp_bottom;  // the enlarged (current) tab; none at creation
    engine::Ref<engine::Text> actText;
    engine::Ref<engine::Text> actTimeText;
    engine::Ref<engine::Button> gainPowerBtn;
    engine::Ref<engine::Button> goldAddBtn;
    engine::Ref<engine::Button> zhuanshiAddBtn;
    engine::Ref<engine::GameObject> zhuanshiPanel;
    engine::Ref<engine::GameObject> goldTips;
    // The template's own buttons for the handlers it binds (absent ones stay unbound).
    engine::Ref<engine::Button> goldTipsCloseBtn;
    engine::Ref<engine::Button> testMiningGameBtn;
    engine::Ref<engine::Button> testMiningClearBtn;

    int currentTab = 0;
    std::string openRequest;

    engine::Vec2 normalTabSize{143.0f, 103.0f};
    engine::Vec2 normalIconPos{-41.4f, -1.9f};
    engine::Vec2 normalIconScale{1.0f, 1.0f};
    engine::Vec2 normalTextPos{18.6f, -1.9f};
    engine::Vec2 selectedTabSize{180.0f, 133.0f};
    engine::Vec2 selectedIconPos{0.0f, 14.0f};
    engine::Vec2 selectedIconScale{1.3f, 1.3f};
    engine::Vec2 selectedTextPos{0.0f, -37.7f};

    void OnUIOpen(UICallback callback, UIArgs args) override;
    // Unsubscribes the stamina handlers, then closes (destroying the screen and its page).
    void Close(bool flag) override;

    // A tab's toggle changed: makes its page current (switched-off toggles do nothing).
    void ClickSwitchPanel(bool isOn, engine::Toggle* toggle);
    void actCntUpData();
    void onActTimeUpDate(int seconds);
    void touchGoldAddBtn();
    void touchKJGoldAddBtn();
    void goldTipsClose();
    // A locked tab's cover: raises ClickLockPanel with the locked page's name (its own).
    void OnClickLockPanel(engine::GameObject* lockButton);
    // Developer buttons: a mining fight against the boss at cell (1, 1), and forgetting the
    // mining board and bosses.
    void touchTestMiningGame();
    void touchTestMiningClear();

    // The page object of the current tab, or nullptr.
    engine::GameObject* currentPage() const { return m_page.Get(); }

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    // The first-frame set-up: tabs and lock covers bound, the first page chosen.
    void Start() override;
    // The gold "+" follows the mine's unlock, which may come while the screen is open (the
    // tutorial opens the mine on this screen).
    void Update() override;

private:
    // The workshop's dots after a page switch: lit while the shop offers something free or a
    // quest waits; the tab's own dot goes out on the workshop tab.
    void RefreshMineRedDot(int tab);
    // Padlock on the gold "+" while the mine is shut, the plus once it opens.
    void ShowGoldAddLock(bool locked);
    void StyleTab(engine::GameObject* tab, engine::Vec2 size, engine::Vec2 iconPos, engine::Vec2 iconScale,
                  engine::Vec2 textPos);

    engine::Ref<engine::GameObject> m_page;
    bool m_goldAddLocked = false;
    Core::Events::Subscriptions m_subscriptions;
};
