// The panel manager and panel base: opening by name, layers and order, closing, the panel's
// own delayed calls, and the catalogue.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "UiFixture.h"
#include "core/TimerManager.h"
#include "engine/assets/Resources.h"
#include "engine/object/ComponentType.h"
#include "ui/UIManager.h"
#include "ui/panels/BaseUI.h"
#include "ui/panels/UIPath.h"

namespace {

// A panel that counts its hooks.
class CountingPanel : public BaseUI {
public:
    // The counters are static because they must outlive the panels, which the tests destroy and
    // rebuild. SetUp resets them for each test.
    static inline int created = 0;
    static inline int opened = 0;
    static inline std::string lastArg;
    static inline int callbacks = 0;
    static inline bool throwOnOpen = false;

protected:
    void OnUICreate() override { ++created; }
    void OnUIOpen(UICallback cb, UIArgs args) override {
        // Counted before the throw, so an opening that fails is counted too.
        ++opened;
        if (throwOnOpen) throw std::runtime_error("no record for the argument");
        // The cast accepts exactly std::string and throws for anything else, so callers pass
        // std::string("a") and not a bare literal.
        if (!args.empty()) lastArg = std::any_cast<std::string>(args.front());
        if (cb) cb();
    }
};

// The template names its component by string, and its child "part" gives the path lookups
// something to find below the root.
constexpr const char* kPanelJson = R"({ "name": "Root", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "size": [0,0]},
    "components": [ {"type": "CountingPanel"} ], "children": [ {"name": "part", "rect": {}} ] })";

class UIManagerTest : public UiFixture {
protected:
    void SetUp() override {
        // The type must be registered under this name before a template that mentions it is built.
        engine::RegisterComponent<CountingPanel>("CountingPanel");
        CountingPanel::created = CountingPanel::opened = CountingPanel::callbacks = 0;
        CountingPanel::lastArg.clear();
        CountingPanel::throwOnOpen = false;
        UiFixture::SetUp();
        // Three catalogue names share one template, so each opens a CountingPanel and the tests
        // need none of the real panels.
        for (const char* path : {"ui_prefab/panel/MainPanel.json", "ui_prefab/panel/StartPanel.json",
                                 "ui_prefab/panel/mainpanel/GameOverPanel.json"})
            WriteAsset(path, kPanelJson);
        // Drops templates loaded earlier, so the next opening reads the files just written.
        engine::Resources::ClearCache();
    }
    UIManager& ui() { return UIManager::Instance(); }
};

TEST_F(UIManagerTest, AnOpeningWhoseHookThrowsFailsAndDestroysThePanel) {
    // The hook can fail on a first opening or when a panel already open is opened again. In both
    // cases the panel must go, not just the new request.
    for (const bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore);
        CountingPanel::throwOnOpen = false;
        if (openBefore) {
            ASSERT_TRUE(ui().OpenUI("MainPanel"));
        }
        CountingPanel::throwOnOpen = true;
        EXPECT_EQ(ui().OpenUI("MainPanel"), nullptr);
        EXPECT_EQ(ui().GetOpenUI("MainPanel"), nullptr);
        EXPECT_EQ(ui().CreatedCount(), 0u);
        // The manager forgets the panel at once, but the object leaves the scene only with the
        // next frame, so the lookup comes after a step.
        StepFrame();
        EXPECT_EQ(engine::GameObject::FindGlobal(std::string(UIManager::kNormalRootPath) + "/MainPanel"), nullptr);
    }
    // The next opening builds the panel afresh.
    CountingPanel::throwOnOpen = false;
    // The loop has already built panels, so the count is compared with its value here and not with
    // a fixed number.
    const int created = CountingPanel::created;
    EXPECT_TRUE(ui().OpenUI("MainPanel"));
    EXPECT_EQ(CountingPanel::created, created + 1);
}

TEST_F(UIManagerTest, OpeningTwiceReusesTheObjectAndRunsOnlyTheOpeningHookAgain) {
    engine::GameObject* first = ui().OpenUI("MainPanel", [] { ++CountingPanel::callbacks; }, {std::string("a")});
    ASSERT_NE(first, nullptr);
    engine::GameObject* second = ui().OpenUI("MainPanel", nullptr, {std::string("b")});
    EXPECT_EQ(first, second);
    EXPECT_EQ(CountingPanel::created, 1);
    EXPECT_EQ(CountingPanel::opened, 2);
    // The second opening passes no callback, and the one from the first is not run again.
    EXPECT_EQ(CountingPanel::callbacks, 1);
    EXPECT_EQ(CountingPanel::lastArg, "b");
    // Named like its catalogue entry, under its layer root, so scene paths find its parts.
    EXPECT_EQ(first->name(), "MainPanel");
    EXPECT_NE(engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI/MainPanel/part"), nullptr);
    EXPECT_EQ(ui().GetOpenUI("MainPanel"), first);
}

TEST_F(UIManagerTest, AHintBoxLayerPanelWakesTheNormalLayerToo) {
    engine::GameObject* normal = ui().normalRoot();
    ASSERT_NE(normal, nullptr);
    // The normal layer is switched off first, so finding it active afterwards is the work of the
    // opening.
    normal->SetActive(false);
    engine::GameObject* panel = ui().OpenUI("GameOverPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), ui().hintBoxRoot());
    EXPECT_TRUE(normal->activeSelf());
}

TEST_F(UIManagerTest, TheLastOpenedPanelOfALayerIsDrawnOnTop) {
    engine::GameObject* main = ui().OpenUI("MainPanel");
    engine::GameObject* start = ui().OpenUI("StartPanel");
    ASSERT_TRUE(main && start);
    EXPECT_GT(start->GetSiblingIndex(), main->GetSiblingIndex());
    // Opening a panel that is already open moves it to the end of its layer's children, above
    // StartPanel.
    ui().OpenUI("MainPanel");
    EXPECT_GT(main->GetSiblingIndex(), start->GetSiblingIndex());
}

TEST_F(UIManagerTest, ClosingAndReopeningInOneFrameBuildsANewObject) {
    engine::GameObject* first = ui().OpenUI("MainPanel");
    ASSERT_NE(first, nullptr);
    // The Ref reads as empty once the object is gone, whereas the plain pointer would dangle and
    // could not be asked.
    engine::Ref<engine::GameObject> old(first);
    ui().CloseUI("MainPanel", false);
    EXPECT_EQ(ui().GetOpenUI("MainPanel"), nullptr);
    engine::GameObject* second = ui().OpenUI("MainPanel");
    ASSERT_NE(second, nullptr);
    // The first object exists until the frame step below, so the second cannot have been given its
    // address and the comparison is sound.
    EXPECT_NE(second, first);
    EXPECT_EQ(CountingPanel::created, 2);
    // The old object's own late Close must not unregister its successor.
    ui().CloseUIObject(first, false);
    EXPECT_EQ(ui().GetOpenUI("MainPanel"), second);
    StepFrame();
    EXPECT_FALSE(old.Get());
    EXPECT_EQ(engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI/MainPanel"), second);
}

TEST_F(UIManagerTest, CloseDestroysThePanelWhateverTheFlag) {
    for (bool flag : {true, false}) {
        engine::GameObject* panel = ui().OpenUI("StartPanel");
        ASSERT_NE(panel, nullptr);
        engine::Ref<engine::GameObject> ref(panel);
        panel->GetComponent<BaseUI>()->Close(flag);
        EXPECT_EQ(ui().GetOpenUI("StartPanel"), nullptr);
        EXPECT_EQ(ui().CreatedCount(), 0u);
        StepFrame();
        // For true and false alike the object is gone after one frame, so the flag does not decide
        // between hiding and destroying.
        EXPECT_FALSE(ref.Get()) << "flag " << flag;
    }
}

TEST_F(UIManagerTest, APanelsDelayedCallDiesWithIt) {
    engine::GameObject* panel = ui().OpenUI("MainPanel");
    ASSERT_NE(panel, nullptr);
    int ran = 0;
    panel->GetComponent<BaseUI>()->DelayExecByMs(100.0f, [&ran](TimerArgs&) { ++ran; });
    panel->GetComponent<BaseUI>()->Close(true);
    // Half a second is five times the delay of 100 ms, so a call that had survived the close would
    // have run by now.
    StepSeconds(0.5);
    EXPECT_EQ(ran, 0);
}

TEST_F(UIManagerTest, CancellingAnotherPanelsIdDoesNothing) {
    BaseUI* main = ui().OpenUI("MainPanel")->GetComponent<BaseUI>();
    BaseUI* start = ui().OpenUI("StartPanel")->GetComponent<BaseUI>();
    int ran = 0;
    const std::uint32_t id = start->DelayExecByMs(50.0f, [&ran](TimerArgs&) { ++ran; });
    // The id belongs to the other panel. A panel may cancel only the calls it started, so this
    // must leave the 50 ms call in place, to run once within the 0.2 s below.
    main->CancelDelayExec(id);
    EXPECT_EQ(start->delayIds().size(), 1u);
    StepSeconds(0.2);
    EXPECT_EQ(ran, 1);
}

TEST_F(UIManagerTest, UnknownNamesAndMissingTemplatesAreLoggedAndBuildNothing) {
    // Names are matched with their case: "mainpanel" is not "MainPanel".
    EXPECT_EQ(ui().OpenUI("mainpanel"), nullptr);
    EXPECT_TRUE(logs().Contains("========UIPath找不到==========mainpanel"));
    // In the catalogue, but no template in the resource store.
    EXPECT_EQ(ui().OpenUI("UfoPanel"), nullptr);
    // A missing template leaves two messages, one with the resource path that failed and one with
    // the panel name asked for.
    EXPECT_TRUE(logs().Contains("======UIPath==找不到==========ui_prefab/panel/UfoPanel"));
    EXPECT_TRUE(logs().Contains("========UIPath找不到==========UfoPanel"));
    EXPECT_EQ(ui().CreatedCount(), 0u);
    ui().CloseUI("UfoPanel", true);  // not open: nothing happens
}

TEST_F(UIManagerTest, APanelWhoseObjectWentWithoutCloseIsBuiltAgain) {
    engine::GameObject* panel = ui().OpenUI("MainPanel");
    ASSERT_NE(panel, nullptr);
    // The manager is not told of this, so its entry outlives the object. The next opening must
    // notice that and build anew instead of returning the dead panel.
    engine::Destroy(panel);  // say, torn down with its parent
    StepFrame();
    engine::GameObject* again = ui().OpenUI("MainPanel");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(CountingPanel::created, 2);
}

TEST_F(UIManagerTest, ADeactivatedPanelStaysOpenAndIsShownByTheNextOpening) {
    engine::GameObject* panel = ui().OpenUI("MainPanel");
    panel->SetActive(false);
    // Inactive is not closed: the manager still hands out the same object.
    EXPECT_EQ(ui().GetOpenUI("MainPanel"), panel);
    ui().OpenUI("MainPanel");
    EXPECT_TRUE(panel->activeSelf());
    // Showing it again runs the opening hook a second time, so each opening can bring fresh
    // arguments.
    EXPECT_EQ(CountingPanel::opened, 2);
}

// Plain TEST without the fixture: the catalogue is fixed data and needs no scene.
TEST(UIPathTest, CatalogueEntries) {
    EXPECT_EQ(UIPath::Catalogue().Count(), 45u);
    const UIPath::UIParam* quest = UIPath::Find("QuestPanel");
    ASSERT_NE(quest, nullptr);
    // The name and the template's file name may differ: QuestPanel is built from ExplorePanel.
    EXPECT_EQ(quest->path, "ui_prefab/panel/startpanel/WorkShop/Explore/ExplorePanel");
    EXPECT_EQ(quest->layer, UIPath::UILayer::Normal);
    // The lookup returns null for a name it does not hold, even one letter off, and does not fall
    // back to a near match.
    EXPECT_EQ(UIPath::Find("SkillAquiredDialog"), nullptr);
    ASSERT_NE(UIPath::Find("SkillAcquiredDialog"), nullptr);
    EXPECT_EQ(UIPath::Find("SkillAcquiredDialog")->layer, UIPath::UILayer::HintBox);
    EXPECT_EQ(UIPath::Find("mainpanel"), nullptr);
    // No entry uses the Tips layer; the first and last keep their places.
    for (const auto& [name, param] : UIPath::Catalogue()) EXPECT_NE(param.layer, UIPath::UILayer::Tips) << name;
    // Iteration follows the order in which the entries are kept, so the first and the last can be
    // checked by position.
    EXPECT_EQ(UIPath::Catalogue().begin()->first, "GMPanel");
    EXPECT_EQ((UIPath::Catalogue().end() - 1)->first, "OfflineIncomeDialog");
}

}  // namespace
