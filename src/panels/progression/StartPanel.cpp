// StartPanel: tabs, pages, header and the developer test buttons.
#include "panels/progression/StartPanel.h"

#include <any>

#include "battle/BattleManager.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/BoardGrid.h"
#include "data/DataManager.h"
#include "data/MiningBossDataCom.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerMiningData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "panels/progression/WorkshopRedDots.h"
#include "panels/progression/hechengPanel.h"
#include "ui/PrefabManager.h"
#include "ui/ProgressionUi.h"
#include "ui/ScreenMatchManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/sound/AudioPlayManager.h"
#include "ui/widgets/LockedLook.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

namespace {

// Runs the hub screen: it switches pages from the bottom tabs, keeps the header current and starts
// the developer's mining fight. OnUIOpen only stores what the caller asked for; Start binds the
// tabs and then reads that request to choose the first page, so the two must run in this order.
// From then on a toggle's change goes to ClickSwitchPanel, which makes the new page, restyles the
// tabs and then tells the old page to leave. currentTab, m_page and temp_bottom describe the same
// tab and are updated together there.
constexpr const char* kMiningLockedTip = "通关2-6解锁";
constexpr const char* kNoMiningZorbitsTip = "挖矿棋盘上没有佐比特";

// The first argument as text: the screens pass a std::string or a literal.
std::string RequestOf(const UIArgs& args) {
    if (args.empty()) return "";
    if (const auto* s = std::any_cast<std::string>(&args.front())) return *s;
    // A literal is held in std::any as a const char*, which the std::string cast does not match.
    // The pointer form of any_cast gives null on a mismatch instead of throwing, so both types can
    // be tried in turn; a null char pointer becomes an empty request, since a std::string cannot
    // be built from it.
    if (const auto* s = std::any_cast<const char*>(&args.front())) return *s ? *s : "";
    return "";
}

}  // namespace

void StartPanel::Describe(engine::ComponentDescriptor& d) {
    // Fields missing from this list, such as temp_bottom and m_page, are set by the code as tabs
    // change.
    d.RefList("bottomToggles", &StartPanel::bottomToggles)
        .Ref("bottom", &StartPanel::bottom)
        .Ref("middleRoot", &StartPanel::middleRoot)
        .Ref("actText", &StartPanel::actText)
        .Ref("actTimeText", &StartPanel::actTimeText)
        .Ref("gainPowerBtn", &StartPanel::gainPowerBtn)
        .Ref("goldAddBtn", &StartPanel::goldAddBtn)
        .Ref("zhuanshiAddBtn", &StartPanel::zhuanshiAddBtn)
        .Ref("zhuanshiPanel", &StartPanel::zhuanshiPanel)
        .Ref("goldTips", &StartPanel::goldTips)
        .Ref("goldTipsCloseBtn", &StartPanel::goldTipsCloseBtn)
        .Ref("testMiningGameBtn", &StartPanel::testMiningGameBtn)
        .Ref("testMiningClearBtn", &StartPanel::testMiningClearBtn);
}

void StartPanel::OnUICreate() {
    auto& bus = EventManager::Instance();
    // Both subscriptions live in one member, so Close can drop them with a single call.
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_actCntUpData>(this, &StartPanel::actCntUpData),
        bus.Subscribe<EventType::UI_actTimeUpDate>(this, &StartPanel::onActTimeUpDate)};
    BindClick(goldTipsCloseBtn, this, &StartPanel::goldTipsClose);
    BindClick(testMiningGameBtn, this, &StartPanel::touchTestMiningGame);
    BindClick(testMiningClearBtn, this, &StartPanel::touchTestMiningClear);
}

void StartPanel::OnUIOpen(UICallback, UIArgs args) {
    SaveDataManager::SaveInt(SaveKeys::Nowpanle, 0);
    AudioPlayManager::change(BattleManager::kStartMusic);
    // Kept for Start, because the toggles have no listeners yet and no page can be chosen here.
    openRequest = RequestOf(args);
    BattleManager::PreloadBattleScreen();
    // The merge page opens on a tap of its tab, and when an endless run started from here ends.
    hechengPanel::Preload();
}

void StartPanel::Start() {
    // The header sits half the notch lower (it fits itself to the notch); the pages between
    // it and the bottom bar give up that strip at their top, or the header covers their titles.
    if (engine::GameObject* middle = middleRoot.Get(); middle && middle->rectTransform())
        if (const float h = static_cast<float>(ScreenMatchManager::Instance().NotchHeight() / 2); h > 0) {
            // With h = 30 the area becomes 30 shorter and moves down by 15. For a centred pivot
            // this lowers the top edge by 30 and leaves the bottom edge where it was, against the
            // tab bar.
            engine::RectTransform* rt = middle->rectTransform();
            rt->SetSizeDelta(rt->sizeDelta() - engine::Vec2{0.0f, h});
            rt->SetAnchoredPosition(rt->anchoredPosition() - engine::Vec2{0.0f, h / 2});
        }
    const DataManager& data = DataManager::Instance();
    for (std::size_t j = 0; j < bottomToggles.size(); ++j) {
        engine::Toggle* toggle = bottomToggles[j].Get();
        if (!toggle) continue;
        // The listener holds Refs and looks the panel up when it fires, so it does nothing if the
        // panel is gone by then.
        toggle->onValueChanged.AddListener(
            [self = engine::Ref<StartPanel>(this), ref = engine::Ref<engine::Toggle>(toggle)](bool isOn) {
                if (StartPanel* panel = self.Get()) panel->ClickSwitchPanel(isOn, ref.Get());
            });
        // Only tabs 3 and 4 can be locked here, each by its own feature; the others never get a
        // cover.
        const bool locked = (j == kTechTab && !data.IsUnlocked(FunctionType::Technology)) ||
                            (j == kMiningTab && !data.IsUnlocked(FunctionType::mining));
        if (!locked) continue;
        engine::GameObject* cover = toggle->gameObject()->Find("Button");
        if (!cover) continue;
        cover->SetActive(true);
        // OnClickLockPanel sends the cover's own name on with its event, so the cover must carry
        // the page's name: MiningPanel for j = 3. The rename has to follow the Find above, which
        // looks for the name Button.
        cover->SetName(PageNames[j]);
        if (auto* button = cover->GetComponent<engine::Button>()) {
            button->onClick.AddListener(
                [self = engine::Ref<StartPanel>(this), ref = engine::Ref<engine::GameObject>(cover)] {
                    if (StartPanel* panel = self.Get()) panel->OnClickLockPanel(ref.Get());
                });
        }
    }

    WorkshopRedDots::Refresh();

    if (engine::Button* b = gainPowerBtn.Get())
        b->onClick.AddListener([] { UIManager::Instance().OpenUI("GainPowerPanel", nullptr, {}); });
    // Fills in the stamina at once; otherwise the text would wait for the next change event.
    actCntUpData();
    BindClick(goldAddBtn, this, &StartPanel::touchGoldAddBtn);
    // Also records the present state in m_goldAddLocked, which Update compares against from the
    // next frame on.
    ShowGoldAddLock(!data.IsUnlocked(FunctionType::mining));
    BindClick(zhuanshiAddBtn, this, &StartPanel::touchKJGoldAddBtn);

    // An index past the end gives null, and ClickSwitchPanel accepts a null toggle, so a template
    // with fewer toggles does not read out of range.
    auto toggleAt = [this](std::size_t i) { return i < bottomToggles.size() ? bottomToggles[i].Get() : nullptr; };
    if (openRequest == "hechengPanel") {
        // With currentTab still 0 a switch to tab 0 alone would do nothing: go by the fight
        // tab. Turning toggle 0 on makes the switch; the call after it finds tab 0 current.
        ClickSwitchPanel(true, toggleAt(kFightTab));
        if (engine::Toggle* first = toggleAt(0)) first->SetIsOn(true);
        ClickSwitchPanel(true, toggleAt(0));
    } else {
        if (openRequest == "EndlessRankPanel") UIManager::Instance().OpenUI("EndlessRankPanel", nullptr, {});
        ClickSwitchPanel(true, toggleAt(kFightTab));
    }
    openRequest.clear();
}

void StartPanel::Update() {
    const bool locked = !DataManager::Instance().IsUnlocked(FunctionType::mining);
    // Comparing with the state last shown means the button is restyled only when the lock flips,
    // not on every frame.
    if (locked != m_goldAddLocked) ShowGoldAddLock(locked);
}

void StartPanel::ShowGoldAddLock(bool locked) {
    // Stored before the button is checked: without a button the state still counts as handled, and
    // Update does not call again each frame.
    m_goldAddLocked = locked;
    engine::Button* add = goldAddBtn.Get();
    if (!add) return;
    // Gold is bought in the mine: until it opens, the plus gives way to a padlock.
    ShowLockedLook(add->gameObject(), locked);
    if (engine::GameObject* plus = add->gameObject()->Find("Text")) plus->SetActive(!locked);
}

void StartPanel::ClickSwitchPanel(bool isOn, engine::Toggle* toggle) {
    if (!isOn) return;
    int i = 0;
    // A toggle that is null or not in the list leaves i at 0, so it is taken for tab 0.
    for (std::size_t k = 0; k < bottomToggles.size(); ++k)
        if (toggle && bottomToggles[k].Get() == toggle) i = static_cast<int>(k);
    auto& bus = EventManager::Instance();
    // Tapping the current tab again stops here, so a second copy of its page is never made.
    if (i == currentTab) {
        // The fight page's own sub-panels (milestones, achievements) close on this.
        if (i == kFightTab) bus.Dispatch<EventType::UI_breaKFightPanel>();
        return;
    }
    SoundManager::Instance().PlaySound(kPopupSound);
    // Set before the page is made and the events go out, so a nested call for the same tab ends at
    // the check above.
    currentTab = i;
    if (!PageNames[i].empty()) {
        // m_page now points to the new page while the previous one still exists; that one leaves
        // on UI_closeStartMainUI further down.
        m_page = engine::Ref<engine::GameObject>(PrefabManager::Instance().Create(PageNames[i], middleRoot.Get()));
        RefreshMineRedDot(i);
    }
    // On the first switch temp_bottom is empty and there is no tab to shrink.
    if (engine::GameObject* previous = temp_bottom.Get())
        StyleTab(previous, normalTabSize, normalIconPos, normalIconScale, normalTextPos);
    engine::GameObject* tab = toggle ? toggle->gameObject() : nullptr;
    temp_bottom = engine::Ref<engine::GameObject>(tab);
    if (tab) StyleTab(tab, selectedTabSize, selectedIconPos, selectedIconScale, selectedTextPos);

    auto* layout = bottom.Get() ? bottom.Get()->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    if (layout) {
        // Switched off and on so that the group takes in the new tab sizes: 180 wide for the
        // selected tab, 143 for the one it replaces.
        layout->SetEnabled(false);
        layout->SetEnabled(true);
    }
    // The page made above subscribes on its own first frame: only the previous page goes.
    bus.Dispatch<EventType::UI_closeStartMainUI>();
    RebuildLayout(bottom.Get());
    if (i == kFightTab) bus.Dispatch<EventType::UI_EnterStartPanel>();
    bus.Dispatch<EventType::FollowPosition>();
}

void StartPanel::RefreshMineRedDot(int tab) {
    // This may light the mine dot again, so it has to run before the dot is put out; in the other
    // order the dot would come back on the workshop's own tab.
    WorkshopRedDots::Refresh();
    // On the workshop's own tab its dot has done its work.
    if (tab == kMiningTab) PlayerData::Instance().DecRedDot(WorkshopRedDots::kMineDot);
}

// Sets all four properties on each call, so the normal values fully undo the selected look. A tab
// without an icon or a label just skips that part.
void StartPanel::StyleTab(engine::GameObject* tab, engine::Vec2 size, engine::Vec2 iconPos, engine::Vec2 iconScale,
                          engine::Vec2 textPos) {
    if (engine::RectTransform* rt = tab->rectTransform()) rt->SetSizeDelta(size);
    if (engine::GameObject* icon = tab->Find("icon")) {
        icon->transform().SetLocalPosition(iconPos);
        icon->transform().SetLocalScale(iconScale);
    }
    if (engine::GameObject* label = tab->Find("Text")) label->transform().SetLocalPosition(textPos);
}

// Reads the counts from PlayerData and takes none from the event, which lets Start call it
// directly. An ActCnt of 12 with a MaxAct of 30 shows as 12/30.
void StartPanel::actCntUpData() {
    const PlayerData& player = PlayerData::Instance();
    SetText(actText, std::to_string(player.ActCnt) + "/" + std::to_string(player.MaxAct));
}

void StartPanel::onActTimeUpDate(int seconds) {
    SetText(actTimeText, CommonMethod::FormatMmSs(static_cast<float>(seconds)));
    // The countdown is visible only while time remains; at zero seconds the text is hidden.
    SetActive(actTimeText, seconds > 0);
}

void StartPanel::touchGoldAddBtn() {
    // The padlock is only a look and the button still takes taps, so the unlock is asked for again
    // here.
    if (DataManager::Instance().IsUnlocked(FunctionType::mining)) UIManager::Instance().OpenUI("getGoldPanel", nullptr, {});
    else TipsManager::Instance().ShowTip(kMiningLockedTip);
}

void StartPanel::touchKJGoldAddBtn() { SetActive(zhuanshiPanel, true); }

void StartPanel::goldTipsClose() {}

void StartPanel::OnClickLockPanel(engine::GameObject* lockButton) {
    if (!lockButton) return;
    EventManager::Instance().Dispatch<EventType::ClickLockPanel>(lockButton->name());
}

void StartPanel::touchTestMiningGame() {
    // The fight plays on the mining board: with no Zorbit on it and none left to place, a
    // swipe could never bring one, so the button says so instead of starting it.
    const TowerMiningData& board = TowerMiningData::Instance();
    const bool hasZorbits = board.GetBoard() && BoardGrids::LargestKind(*board.GetBoard()) > 0;
    // Either condition is enough to start: an empty or absent board still goes ahead if a base
    // tower is left to place.
    if (!hasZorbits && !board.HasBaseTowerLeft()) {
        TipsManager::Instance().ShowTip(kNoMiningZorbitsTip);
        return;
    }
    // The boss is created before the event that names its cell, so listeners can find it at (1,
    // 1). The panel closes last, once the fight has been announced.
    MiningBossDataCom::Instance().GetOrCreateBoss(1, 1, "boss_1");
    EventManager::Instance().Dispatch<EventType::MiningFightingStart>(engine::Vec2i{1, 1});
    UIManager::Instance().CloseUI("StartPanel", true);
}

void StartPanel::touchTestMiningClear() {
    TowerMiningData::Instance().Clear();
    MiningBossDataCom::Instance().Clear();
}

void StartPanel::Close(bool flag) {
    // Dropped first, so stamina events raised while the screen closes no longer reach it.
    m_subscriptions.Clear();
    BaseUI::Close(flag);
}
