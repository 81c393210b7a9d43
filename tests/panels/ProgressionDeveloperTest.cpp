// The developer panel and its command runner, the two demonstration pages, the milestone
// reward item and the Zorbit pick item.
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "core/BigInteger.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "panels/progression/GMPanel.h"
#include "panels/progression/TestPages.h"
#include "panels/progression/UnlockZorbit.h"
#include "panels/progression/jiangLiData.h"
#include "ui/ResourceManager.h"
#include "ui/UIManager.h"
#include "ui/lists/InfiniteScrollView.h"
#include "ui/widgets/Tabs.h"

namespace {

// Scene path of the open panel. The tests append child paths to it, and the `Bg` node under it is
// the part that gmBtn shows and hides.
const std::string kGM = "Dialog/UIRoot/HintBoxUI/GMPanel";

class DeveloperTest : public ProgressionFixture {
protected:
    // A template instantiated under the normal layer and started.
    engine::GameObject* Build(const std::string& path) {
        auto prefab = ResourceManager::Instance().Load<engine::Template>(path);
        // A function that returns a value can't use ASSERT_TRUE, so a missing template is recorded
        // as a failure here and null goes back to the caller, which has to check it before going
        // on.
        EXPECT_TRUE(prefab) << path;
        if (!prefab) return nullptr;
        engine::GameObject* object = engine::Instantiate(*prefab, engine::GameObject::FindGlobal(UIManager::kNormalRootPath));
        StepFrame(2);
        return object;
    }
    // Fills the input field of one row and runs nothing: the text takes effect when that row's
    // okBtn is pressed. A failed ASSERT here ends this helper alone, so the calling test carries
    // on with its next line.
    void Type(const std::string& box, const std::string& text) {
        engine::GameObject* field = engine::GameObject::FindGlobal(kGM + "/Bg/" + box + "/InputField");
        ASSERT_TRUE(field);
        field->GetComponent<engine::InputField>()->SetText(text);
    }
};

TEST_F(DeveloperTest, ThePanelOpensHiddenAndItsButtonTogglesIt) {
    ASSERT_TRUE(Open("GMPanel"));
    // Find gives null for a hidden node and for an absent one alike, so the check on Open above is
    // what shows that the panel exists at all.
    EXPECT_FALSE(Find(kGM + "/Bg"));
    Press(kGM + "/gmBtn");
    EXPECT_TRUE(Find(kGM + "/Bg"));
    Press(kGM + "/gmBtn");
    EXPECT_FALSE(Find(kGM + "/Bg"));
}

// Works through the buttons on one open panel. Some results are read from the player object and
// some from the store, where the default of 0 makes a key that was never written fail the
// comparison.
TEST_F(DeveloperTest, ResourceButtonsChangeThePlayerData) {
    PlayerData& player = PlayerData::Instance();
    Open("GMPanel");
    Press(kGM + "/gmBtn");
    // One start lies below 20 and one above, which tells setting from adding: a button adding 15
    // would pass from 5 but give 43 from 28.
    for (int stamina : {5, 28}) {
        // AddStamina takes a difference, so the target is turned into one. In the second round
        // ActCnt is 20 from the first press, and 28 - 20 = 8 is passed.
        player.AddStamina(stamina - player.ActCnt);
        Press(kGM + "/Bg/upTiliBtn");
        EXPECT_EQ(player.ActCnt, 20);
        EXPECT_EQ(SaveDataManager::LoadInt("actCnt", 0), 20);
    }
    Press(kGM + "/Bg/addSDBtn");
    EXPECT_EQ(SaveDataManager::LoadInt("playerMopUpCard", 0), 10);
    Press(kGM + "/Bg/addAdcardBtn");
    EXPECT_EQ(player.BreakStone, 100000);
    Press(kGM + "/Bg/uprenKoBtn");
    EXPECT_EQ(SaveDataManager::LoadInt("population_lv18", 0), 10000);
    // The granted count is compared as a difference of 20, so the test does not depend on how many
    // towers a new game starts with.
    const int towers = TowerData::Instance().GetGranted();
    Press(kGM + "/Bg/addTowerBtn");
    EXPECT_EQ(TowerData::Instance().GetGranted(), towers + 20);
    Press(kGM + "/Bg/addCoinBtn");
    // The amount is beyond the range of a 32-bit int, so Coin has to stay a wider type for this to
    // hold.
    EXPECT_EQ(player.Coin, 100'000'000'000);
    Press(kGM + "/Bg/addDiamondBtn");
    EXPECT_EQ(player.TechCoin, BigInteger(10000));
    // Checked right before the press, so that the quit can be put down to clearDataBtn and not to
    // an earlier button. This button has to stay last, because the application is quitting from
    // here on.
    EXPECT_FALSE(app().isQuitting());
    Press(kGM + "/Bg/clearDataBtn");
    EXPECT_TRUE(app().isQuitting());
}

TEST_F(DeveloperTest, JumpingToAChapterStoresItOneFrameLater) {
    Open("GMPanel");
    Press(kGM + "/gmBtn");
    Type("JumpLevelBtn", "12");
    Press(kGM + "/Bg/JumpLevelBtn/okBtn");
    // The stored value is not there straight after the press, so the frames must be stepped before
    // either expectation is read.
    StepFrame(2);
    EXPECT_EQ(PlayerData::Instance().MaxChapter, 12);
    EXPECT_EQ(SaveDataManager::LoadInt("MaxChapter", 0), 12);
    Type("JumpLevelBtn", "12a");
    Press(kGM + "/Bg/JumpLevelBtn/okBtn");
    StepFrame(2);
    EXPECT_EQ(PlayerData::Instance().MaxChapter, 12);
    // MaxChapter is already 12, so its value alone could not tell a refused "12a" from one read as
    // 12. The logged text is what shows the refusal.
    EXPECT_TRUE(logs().Contains("12a"));
}

// Covers three ways in: the panel's input row, the runner's own fields through OnValidate, and a
// direct ExecGM. The probes are put into the command map by hand, since it is empty after the
// runner's start.
TEST_F(DeveloperTest, CommandsRunOnlyWhenTheirNameBeginsWithGM) {
    GM* runner = engine::GameObject::FindGlobal("GameRoot")->AddComponent<GM>();
    StepFrame();
    EXPECT_TRUE(runner->commands.empty()) << "no command of the registry begins with GM";
    Open("GMPanel");
    Press(kGM + "/gmBtn");
    Type("GMInputBtn", "Test");
    Press(kGM + "/Bg/GMInputBtn/okBtn");
    StepFrame(2);
    bool ran = false;
    // The lambda holds `ran` by reference while the map belongs to the runner and outlives this
    // body, so the command must not be run after the test returns.
    runner->commands["GMProbe"] = [&](const std::vector<std::string>& args) {
        ran = true;
        EXPECT_EQ(args, (std::vector<std::string>{"1", "b"}));
    };
    // The trailing # is not part of the name: "GMProbe#" finds the command stored under "GMProbe".
    // The parameters split at the comma, so "1,b" arrives as {"1", "b"}, and both fields are
    // emptied after the run.
    runner->GMStr = "GMProbe#";
    runner->GMParams = "1,b";
    runner->OnValidate();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(runner->GMStr.empty());
    EXPECT_TRUE(runner->GMParams.empty());
    runner->commands["GMFails"] = [](const std::vector<std::string>&) { throw std::runtime_error("boom"); };
    runner->ExecGM("GMFails");  // logged, not passed on
    EXPECT_TRUE(logs().Contains("boom"));
}

TEST_F(DeveloperTest, TheTabPageStartsHomeAndSwitchesOnce) {
    engine::GameObject* page = Build("ui_prefab/test/TabTest");
    ASSERT_TRUE(page);
    EXPECT_EQ(TextOf(page->Path() + "/TabGroup/TabHome/Page/Content"), "这是主页界面");
    EXPECT_TRUE(Find(page->Path() + "/TabGroup/TabHome/Page"));
    Press(page->Path() + "/TabGroup/TabShop");
    EXPECT_EQ(TextOf(page->Path() + "/TabGroup/TabShop/Page/Content"), "这是商店界面");
    EXPECT_FALSE(Find(page->Path() + "/TabGroup/TabHome/Page"));
    std::size_t logged = 0;
    // Counts records whose whole message is "TabShop", so a longer line that merely holds the word
    // is left out. The count is taken after the first press and again after the second, and must
    // be 1 both times.
    for (const auto& r : logs().records()) logged += r.message == "TabShop" ? 1 : 0;
    Press(page->Path() + "/TabGroup/TabShop");
    std::size_t again = 0;
    for (const auto& r : logs().records()) again += r.message == "TabShop" ? 1 : 0;
    EXPECT_EQ(logged, 1u);
    EXPECT_EQ(again, 1u) << "a tab already current does nothing";
    Press(page->Path() + "/TabGroup/TabBackpack");
    EXPECT_EQ(TextOf(page->Path() + "/TabGroup/TabBackpack/Page/Content"), "这是背包界面");
}

TEST_F(DeveloperTest, TheRecyclingListShowsEachItemsNumberAfterScrolling) {
    engine::GameObject* page = Build("ui_prefab/test/MyTest");
    ASSERT_TRUE(page);
    auto* view = page->GetComponent<InfiniteScrollView>();
    ASSERT_EQ(view->totalCount, 100);
    // Compares the shown text, the data's index and the item's own index for each live item. A
    // recycled row that kept its old text or its old data breaks one of the two equalities.
    auto check = [&] {
        for (const auto& ref : view->items) {
            auto* item = dynamic_cast<TestItem*>(ref.Get());
            ASSERT_TRUE(item && item->data);
            EXPECT_EQ(item->text.Get()->text(), std::to_string(item->data->index));
            EXPECT_EQ(item->data->index, item->index);
        }
    };
    check();
    EXPECT_EQ(dynamic_cast<TestItem*>(view->items.front().Get())->text.Get()->text(), "0");
    const engine::Vec2 centre = ScreenCenterOf(*page);
    // Each drag moves the pointer 500 along y from the page's centre, and the frames after the
    // loop let the list follow before it is read.
    for (int i = 0; i < 6; ++i) Drag(centre, {centre.x, centre.y + 500}, 8);
    StepFrame(30);
    // Without this the second check could pass on the rows of the first one, with nothing
    // recycled.
    EXPECT_GT(view->headIndex, 0) << "rows were recycled";
    check();
}

TEST_F(DeveloperTest, MilestoneRewardItemShowsItsKind) {
    // setData is called after Build has stepped its frames, so the expectations describe an item
    // that has already started and is then filled.
    auto reward = [&](int milestone, int kind, const std::string& amount) {
        engine::GameObject* item = Build("ui_prefab/panel/startpanel/LiChengBeiPanel/jiangLiData");
        item->GetComponent<jiangLiData>()->setData(milestone, kind, amount);
        return item->GetComponent<jiangLiData>();
    };
    jiangLiData* zorbits = reward(1, 2, "5");
    // Kind 2 replaces the picture and also sets its size and position, while kind 3 below leaves
    // the template's picture at 72 by 87.
    engine::RectTransform* icon = zorbits->lipiUI.Get()->gameObject()->rectTransform();
    EXPECT_EQ(zorbits->lipiUI.Get()->sprite()->name(), "image/tower/01");
    EXPECT_EQ(icon->sizeDelta(), (engine::Vec2{90, 90}));
    EXPECT_EQ(icon->anchoredPosition(), (engine::Vec2{0, 10}));
    EXPECT_EQ(zorbits->dtu.Get()->sprite()->name(), "image/lichengbei/shurukuang");
    EXPECT_EQ(zorbits->cntText.Get()->text(), "5");

    jiangLiData* coins = reward(2, 3, "1500000");
    EXPECT_EQ(coins->lipiUI.Get()->sprite()->name(), "image/金币高清") << "the template's picture stays";
    EXPECT_EQ(coins->lipiUI.Get()->gameObject()->rectTransform()->sizeDelta(), (engine::Vec2{72, 87}));
    EXPECT_EQ(coins->dtu.Get()->sprite()->name(), "image/lichengbei/shurukuang1");
    // The amount is shortened for display: 1500000 / 1000000 = 1.5, shown as "1.5M", while the "5"
    // above stays as it is.
    EXPECT_EQ(coins->cntText.Get()->text(), "1.5M");
}

TEST_F(DeveloperTest, PickItemAsksItsDialogAndKeepsOnlyTheLastListener) {
    engine::GameObject* object = Build("ui_prefab/panel/startpanel/WorkShop/Explore/UnlockZorbit");
    auto* item = object->GetComponent<UnlockZorbit>();
    // Load returns the item itself, so calls can be chained. For Zorbit{3, true, false} the cover
    // is on, the recommendation is off and the picture number is padded to two digits, "03".
    EXPECT_EQ(item->Load(Zorbit{3, true, false}), item);
    EXPECT_TRUE(item->CoverSent.Get()->activeSelf());
    EXPECT_FALSE(item->RecommendedImage.Get()->activeSelf());
    EXPECT_EQ(item->Icon.Get()->sprite()->name(), "image/tower/03");

    std::vector<std::pair<int, bool>> first, second;
    bool take = false;
    item->AddListener([&](int kind, bool pick) { first.emplace_back(kind, pick); return true; });
    // The returned bool decides whether the check mark appears. `take` is captured by reference,
    // so changing it later changes the answer of the listener already in place.
    item->AddListener([&](int kind, bool pick) { second.emplace_back(kind, pick); return take; });
    Press(object->Path() + "/Icon");
    EXPECT_FALSE(item->CheckMarkButton.Get()->gameObject()->activeSelf()) << "no free slot: refused";
    take = true;
    Press(object->Path() + "/Icon");
    EXPECT_TRUE(item->CheckMarkButton.Get()->gameObject()->activeSelf());
    Press(object->Path() + "/CheckMark");
    EXPECT_FALSE(item->CheckMarkButton.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(first.empty());
    // The refused press is reported as well, which gives three calls: {3, true} refused, {3, true}
    // accepted, and {3, false} from the check mark. The first listener got none, since the second
    // replaced it.
    EXPECT_EQ(second, (std::vector<std::pair<int, bool>>{{3, true}, {3, true}, {3, false}}));
}

}  // namespace
