// Tabs, text widgets, the small behaviours and the mesh effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/EventManager.h"
#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "data/PlayerData.h"
#include "engine/object/RectTransform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "ui/widgets/MeshEffects.h"
#include "ui/widgets/SmallBehaviours.h"
#include "ui/widgets/Tabs.h"
#include "ui/widgets/TextWidgets.h"

namespace {

using Core::Events::EventManager;
using Core::Events::EventType;
using Quick::UI::Page;
using Quick::UI::Tab;
using Quick::UI::TabGroup;

// --- tabs ---

class TabsTest : public UiFixture {
protected:
    // Builds a bar of three tabs, each tied to its own page. tabs[i] and pages[i] belong together,
    // and the tests rely on the order shop, home, backpack.
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject& screen = SpawnUI("Demo", engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI"));
        engine::GameObject& bar = SpawnUI("TabGroup", &screen);
        group = bar.AddComponent<TabGroup>();
        const char* tags[] = {"TabShop", "TabHome", "TabBackpack"};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& pageObject = SpawnUI(std::string("Page") + tags[i], &screen);
            Page* page = pageObject.AddComponent<Page>();
            pageObject.SetActive(false);  // the template shows a page only with its tab
            engine::GameObject& tabObject = SpawnUI(tags[i], &bar);
            // The centres lie at x = -250, 0 and 250. With a width of 200 this leaves gaps of 50,
            // so a tap on one tab's centre cannot land on its neighbour.
            tabObject.rectTransform()->SetAnchoredPosition({-250.0f + 250.0f * i, -500.0f});
            tabObject.rectTransform()->SetSizeDelta({200, 100});
            tabObject.SetActive(false);  // set up before it first wakes, as a template is
            tabObject.AddComponent<engine::Image>();
            Tab* tab = tabObject.AddComponent<Tab>();
            tab->SetGroup(group);
            tab->SetPage(page);
            tab->SetTag(tags[i]);
            // Activation puts the tab on the group's list, so group, page and tag have to be set
            // by now.
            tabObject.SetActive(true);
            tabs.push_back(tab);
            pages.push_back(page);
        }
        StepFrame();
    }
    std::vector<bool> OnStates() const {
        std::vector<bool> out;
        for (Tab* t : tabs) out.push_back(t->isOn());
        return out;
    }
    std::vector<bool> PagesShown() const {
        std::vector<bool> out;
        for (Page* p : pages) out.push_back(p->gameObject()->activeSelf());
        return out;
    }
    TabGroup* group = nullptr;
    std::vector<Tab*> tabs;
    std::vector<Page*> pages;
};

TEST_F(TabsTest, TurningATagOnShowsOnlyItsPage) {
    Tab* called = nullptr;
    group->TurnTabOn("TabHome", [&](Tab* t) { called = t; });
    EXPECT_EQ(OnStates(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group->curTab(), tabs[1]);
    EXPECT_EQ(called, tabs[1]);
    // Again: stays on, the others off, the callback runs once more.
    called = nullptr;
    // This overload takes the tab itself instead of its tag. Resetting called first proves that
    // the second call made its own callback.
    group->TurnTabOn(tabs[1], [&](Tab* t) { called = t; });
    EXPECT_EQ(OnStates(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(called, tabs[1]);
}

TEST_F(TabsTest, AnUnknownTagClearsTheCurrentTabAndStillCallsBack) {
    group->TurnTabOn("TabHome");
    bool called = false;
    // Starts as a real tab, so that finding nullptr afterwards proves the callback was handed a
    // null tab.
    Tab* with = tabs[0];
    group->TurnTabOn("TabNone", [&](Tab* t) {
        called = true;
        with = t;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(with, nullptr);
    EXPECT_EQ(group->curTab(), nullptr);
    // TabHome stays on although the group no longer has a current tab: a failed lookup resets
    // curTab but switches nothing off. Code that reads curTab must therefore allow for null even
    // while a tab is on.
    EXPECT_EQ(OnStates(), (std::vector<bool>{false, true, false}));
}

TEST_F(TabsTest, TheFirstTabOfATagIsFoundAndTabsRegisterOnce) {
    // Now tabs[1] and tabs[2] both carry "TabHome". The lookup goes by list order, so the earlier
    // tabs[1] wins.
    group->SetTabTag("TabHome", tabs[2]);
    group->TurnTabOn("TabHome");
    EXPECT_EQ(group->curTab(), tabs[1]);
    // Registering a listed tab again must not add a second entry, and removing a tab that was not
    // listed must leave the others alone. The count stays at 3 both times.
    group->RegisterTab(tabs[0], false);
    EXPECT_EQ(group->tabs().size(), 3u);
    engine::GameObject& loose = SpawnUI("Loose");
    group->UnregisterTab(loose.AddComponent<Tab>(), false);
    EXPECT_EQ(group->tabs().size(), 3u);
}

TEST_F(TabsTest, ClickHandlersSeeThePreviousCurrentTab) {
    // The handler below reads the tag of curTab when another tab is clicked, so a current tab has
    // to exist before the first tap.
    group->TurnTabOn("TabHome");
    std::vector<std::string> seen;
    group->AddTabsClickEvent([&](Tab* clicked, engine::PointerEventData&) {
        // Records the state at the moment the handler runs. On the first tap the clicked tab is
        // already on and its page shown, while curTab still names the old tab, so a handler can
        // tell where the user came from. On the second tap both are the same tab, which gives
        // "current".
        seen.push_back(clicked->tag() + (group->curTab() == clicked ? " current" : " was " + group->curTab()->tag()) +
                       (clicked->isOn() ? " on" : " off") + (clicked->page()->IsOn() ? " shown" : " hidden"));
    });
    Tap(*tabs[2]->gameObject());
    EXPECT_EQ(group->curTab(), tabs[2]);
    Tap(*tabs[2]->gameObject());  // the current one, in a group that may not be all off
    EXPECT_EQ(seen, (std::vector<std::string>{"TabBackpack was TabHome on shown", "TabBackpack current on shown"}));
    EXPECT_TRUE(tabs[2]->isOn());
}

TEST_F(TabsTest, HandlersAddedBeforeATabIsEnabledDoNotReachIt) {
    tabs[0]->gameObject()->SetActive(false);  // leaves the group's list
    int clicks = 0;
    // The handler is given to the tabs listed at this moment and is not kept for later ones.
    // tabs[0] rejoins the list afterwards without it, so its tap counts nothing, while tabs[1]
    // still reports its click.
    group->AddTabsClickEvent([&](Tab*, engine::PointerEventData&) { ++clicks; });
    tabs[0]->gameObject()->SetActive(true);
    Tap(*tabs[0]->gameObject());
    EXPECT_EQ(clicks, 0);
    Tap(*tabs[1]->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(TabsTest, ATabWithoutAPageChangesOnlyItself) {
    // The page object still exists but is no longer tied to the tab, so turning the tab on must
    // neither fail on the null page nor show the old one.
    tabs[0]->SetPage(nullptr);
    group->TurnTabOn("TabShop");
    EXPECT_TRUE(tabs[0]->isOn());
    EXPECT_FALSE(pages[0]->IsOn());
}

// --- text widgets ---

class TextWidgetsTest : public UiFixture {
protected:
    // Puts the text on a child object of its own, so several labels can sit under one parent.
    engine::Text* Label(engine::GameObject& parent, const char* name) {
        return SpawnUI(name, &parent).AddComponent<engine::Text>();
    }
};

TEST_F(TextWidgetsTest, ShadowedTextCarriesOneStringOnBothLabels) {
    engine::GameObject& title = SpawnUI("Title");
    auto* shadowed = title.AddComponent<ShadowedText>();
    // Both labels have to be assigned before SetText, which writes the same string to each of
    // them.
    shadowed->_textComponent = engine::Ref(Label(title, "Main"));
    shadowed->_shadowComponent = engine::Ref(Label(title, "Shadow"));
    shadowed->SetText("第3名");
    EXPECT_EQ(shadowed->_textComponent->text(), "第3名");
    EXPECT_EQ(shadowed->_shadowComponent->text(), "第3名");
    shadowed->SetText("");
    EXPECT_EQ(shadowed->Text(), "");
    EXPECT_EQ(shadowed->_shadowComponent->text(), "");
}

TEST_F(TextWidgetsTest, GoldTextFollowsTheCoinsEvenWhileHidden) {
    engine::GameObject& gold = SpawnUI("Gold");
    // Kept inactive until the label and button references are set, so the component has them when
    // it first wakes.
    gold.SetActive(false);
    auto* text = gold.AddComponent<GoldText>();
    text->goldText = engine::Ref(Label(gold, "Amount"));
    engine::GameObject& button = SpawnUI("Add", &gold);
    text->addGoldBtn = engine::Ref(&button);
    text->showButton = false;
    gold.SetActive(true);
    // AddCoin takes a difference. Subtracting the present balance makes the total 9999 whatever
    // the save started with.
    PlayerData::Instance().AddCoin(9999 - PlayerData::Instance().Coin);
    StepFrame();
    EXPECT_FALSE(button.activeSelf());
    EXPECT_EQ(text->goldText->text(), "9999");
    EventManager::Instance().Dispatch(EventType::UI_showGolde, false);
    EXPECT_FALSE(gold.activeSelf());
    // Adds 2346 for a total of 12345, which is shown shortened as "12.3K", while 9999 was still
    // written in full. The label changes at once although its object is hidden, so the coin
    // listener has to outlive deactivation.
    PlayerData::Instance().AddCoin(12345 - 9999);
    EXPECT_EQ(text->goldText->text(), "12.3K");
    EventManager::Instance().Dispatch(EventType::UI_showGolde, true);
    EXPECT_TRUE(gold.activeSelf());
    EXPECT_EQ(text->goldText->text(), "12.3K");
}

// Built with its screen, the tech-coin label hides until a screen that prices in tech coins
// shows it, and follows the show event from then on.
TEST_F(TextWidgetsTest, TheTechCoinLabelHidesFromTheStartAndFollowsTheShowEvent) {
    engine::GameObject& kj = SpawnUI("KJ");
    auto* text = kj.AddComponent<KJGoldText>();
    text->goldText = engine::Ref(Label(kj, "Amount"));
    // The label hides itself during this frame. It must go on listening while inactive, or the
    // show event below could not bring it back.
    StepFrame();
    EXPECT_FALSE(kj.activeSelf());
    EventManager::Instance().Dispatch(EventType::UI_showKJGolde, true);
    EXPECT_TRUE(kj.activeSelf());
    EventManager::Instance().Dispatch(EventType::UI_showKJGolde, false);
    EXPECT_FALSE(kj.activeSelf());
    PlayerData::Instance().AddTechCoin(BigInteger(1000000));
    EventManager::Instance().Dispatch(EventType::UI_showKJGolde, true);
    EXPECT_TRUE(kj.activeSelf());
    // The expected text is formatted from the real balance, so the check depends neither on the
    // starting amount nor on the notation.
    EXPECT_EQ(text->goldText->text(), BigNumber::Format(PlayerData::Instance().TechCoin));
}

// Stands in for the ten-times button and counts how often it is revealed. It is a component as
// well as an ITenUpButton because the press button is given a game object and has to reach the
// interface through it.
class TenButton : public engine::Component, public ITenUpButton {
public:
    int shown = 0;
    void Show() override { ++shown; }
};

TEST_F(TextWidgetsTest, ALongPressRevealsTheTenTimesButtonOnce) {
    engine::GameObject& upgrade = SpawnUI("Up");
    auto* press = upgrade.AddComponent<JinjieBtn>();
    engine::GameObject& ten = SpawnUI("Ten");
    auto* tenButton = ten.AddComponent<TenButton>();
    press->tenBtn = engine::Ref(&ten);
    StepFrame();
    engine::PointerEventData e;

    press->OnPointerDown(e);
    // Holds for one frame less than 0.39 seconds, which must still count as a short press.
    StepSeconds(0.39 - kFrameSeconds);
    press->OnPointerUp(e);
    // Frames after the release show that the hold timer stopped with it and does not reveal the
    // button late.
    StepFrame(3);
    EXPECT_FALSE(press->isChangya);
    EXPECT_EQ(tenButton->shown, 0);

    press->OnPointerDown(e);
    // Two seconds is far beyond the hold time, yet Show must run once for the whole press and not
    // again with each further frame.
    StepSeconds(2.0);
    press->OnPointerUp(e);
    EXPECT_TRUE(press->isChangya);
    EXPECT_EQ(tenButton->shown, 1);
}

// --- small behaviours ---

class BehavioursTest : public UiFixture {};

TEST_F(BehavioursTest, FollowPositionKeepsItsOffsetOnlyWhenTold) {
    engine::GameObject& root = SpawnUI("Pages");
    engine::GameObject& target = SpawnUI("Target", &root);
    engine::GameObject& self = SpawnUI("Self", &root);
    target.rectTransform()->SetAnchoredPosition({100, 0});
    // The target already stands at (100, 0) when the follower wakes at (0, 0), which makes the
    // offset to keep (-100, 0).
    self.SetActive(false);
    auto* follow = self.AddComponent<FollowPosition>();
    follow->target = engine::Ref(&target);
    follow->self = engine::Ref(&self);
    self.SetActive(true);
    StepFrame();
    target.rectTransform()->SetAnchoredPosition({400, 50});
    // A frame passes after the move and the follower stays put: moving the target alone does not
    // pull it along.
    StepFrame();
    EXPECT_EQ(self.rectTransform()->anchoredPosition(), (engine::Vec2{0, 0}));
    EventManager::Instance().Dispatch(EventType::FollowPosition);
    // The event applies the offset at once, without a frame: (400, 50) plus (-100, 0) gives (300,
    // 50).
    EXPECT_EQ(self.rectTransform()->anchoredPosition(), (engine::Vec2{300, 50}));
}

// Each step flips x between 0 and 20. At 60 fps three frames add up to 0.05 seconds and four to
// about 0.067, so the flips show on the fifth and ninth frames. A frame of 0.1 seconds is well
// past the limit but still makes one step, with no catching up.
TEST_F(BehavioursTest, TheShakeStepsByFrameTime) {
    const struct {
        double frame;
        int frames;
        std::vector<float> xs;
    } cases[] = {
        // 60 fps: a step on every fourth frame (the timer passes 0.06 after four frames).
        {1.0 / 60.0, 9, {0, 0, 0, 0, 20, 20, 20, 20, 0}},
        // 10 fps: a step on every frame after the first.
        {0.1, 4, {0, 20, 0, 20}},
    };
    for (const auto& c : cases) {
        engine::GameObject& o = Spawn("Shake");
        o.AddComponent<doudong>();
        std::vector<float> xs;
        for (int i = 0; i < c.frames; ++i) {
            StepFrameWith(c.frame);
            xs.push_back(o.transform().localPosition().x);
        }
        EXPECT_EQ(xs, c.xs) << c.frame;
        engine::Destroy(&o);
        // Gives the destroyed object a frame to go before the next case spawns its own.
        StepFrame();
    }
}

TEST_F(BehavioursTest, SwitchesAndInfiniteModeObjects) {
    engine::GameObject& o = Spawn("Switch");
    auto* s = o.AddComponent<SetInactive>();
    // The argument is the reverse of SetActive: true hides the object and false shows it.
    s->SetGameObjectInactive(true);
    EXPECT_FALSE(o.activeSelf());
    s->SetGameObjectInactive(false);
    EXPECT_TRUE(o.activeSelf());

    engine::GameObject& visible = Spawn("Visible");
    visible.AddComponent<InfiniteVisibleMono>();
    engine::GameObject& invisible = Spawn("Invisible");
    invisible.AddComponent<InfiniteInvisibleMono>();
    // The first frame sets both objects to the state outside infinite mode. Each is inactive in
    // one of the two modes and still has to react to the next event, so its listener must survive
    // deactivation.
    StepFrame();
    EXPECT_FALSE(visible.activeSelf());
    EXPECT_TRUE(invisible.activeSelf());
    EventManager::Instance().Dispatch(EventType::Battle_OnEnterInfiniteMode);
    EXPECT_TRUE(visible.activeSelf());
    EXPECT_FALSE(invisible.activeSelf());
    EventManager::Instance().Dispatch(EventType::Battle_OnExitInfiniteMode);
    EXPECT_FALSE(visible.activeSelf());
    EXPECT_TRUE(invisible.activeSelf());
}

TEST_F(BehavioursTest, MyScrollRectReportsTheStartOfADrag) {
    engine::GameObject& view = SpawnUI("Rewards", engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI"));
    view.rectTransform()->SetSizeDelta({600, 400});
    view.AddComponent<engine::Image>();
    engine::GameObject& content = SpawnUI("Content", &view);
    // The content is 1200 high in a view of 400, which leaves room to scroll vertically.
    content.rectTransform()->SetSizeDelta({600, 1200});
    auto* scroll = view.AddComponent<MyScrollRect>();
    scroll->SetContent(&content);
    int began = 0;
    scroll->OnBeginDragHandler.AddListener([&] { ++began; });
    StepFrame();
    const engine::Vec2 at = ScreenCentre(view);
    // Drag just queues the movement; PlayInput runs it. The 120 pixel move must report its start
    // once, not for each step of the pointer.
    input->Drag(at, at + engine::Vec2{0, 120}, 6);
    PlayInput();
    EXPECT_EQ(began, 1);
}

// --- mesh effects ---

class MeshEffectsTest : public UiFixture {
protected:
    // A plain white image 100 × 200 (corners bottom-left, top-left, top-right, bottom-right).
    engine::Image& Quad() {
        engine::GameObject& o = SpawnUI("Quad", engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI"));
        o.rectTransform()->SetSizeDelta({100, 200});
        return *o.AddComponent<engine::Image>();
    }
    // Has colour keys at both ends, so position t gives a grey of strength t: 0 is black, 0.5 is
    // middle grey and 1 is white.
    static Gradient BlackToWhite() {
        Gradient g;
        g.colorKeys = {{engine::Color{0, 0, 0, 1}, 0.0f}, {engine::Color{1, 1, 1, 1}, 1.0f}};
        return g;
    }
};

TEST_F(MeshEffectsTest, AVerticalGradientRunsFromBottomToTop) {
    engine::Image& image = Quad();
    auto* gradient = image.gameObject()->AddComponent<UIGradient>();
    gradient->gradient = BlackToWhite();
    // The gradient was assigned to a plain field, which cannot announce the change, so SetDirty
    // has to follow before the mesh is read.
    gradient->SetDirty();
    const auto& mesh = image.mesh().vertices();
    ASSERT_EQ(mesh.size(), 4u);
    // Vertices 0 and 3 are the bottom corners and take the first key; 1 and 2 are the top corners
    // and take the last.
    EXPECT_EQ(mesh[0].color, (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(mesh[1].color, (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(mesh[2].color, (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(mesh[3].color, (engine::Color32{0, 0, 0, 255}));

    // The offset is subtracted from the position: the top corner reads the gradient at 1 - 0.5 =
    // 0.5 and the bottom one at 0 - 0.5 = -0.5.
    gradient->Offset = 0.5f;
    gradient->SetDirty();
    const auto& shifted = image.mesh().vertices();
    // The expected colour makes the same trip through Color32 as the vertex did. Half of 255 is no
    // whole byte, so comparing with 0.5 directly would fail on rounding.
    EXPECT_EQ(engine::ToColorF(shifted[1].color).r, engine::ToColorF(engine::ToColor32(BlackToWhite().Evaluate(0.5f))).r);
    EXPECT_EQ(shifted[0].color, (engine::Color32{0, 0, 0, 255}));  // -0.5 holds the first key

    // Disabling the effect brings back the plain white image without a call to SetDirty.
    gradient->SetEnabled(false);
    EXPECT_EQ(image.mesh().vertices()[1].color, (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(image.mesh().vertices()[0].color, (engine::Color32{255, 255, 255, 255}));
}

TEST_F(MeshEffectsTest, AHorizontalGradientRunsFromLeftToRight) {
    engine::Image& image = Quad();
    auto* gradient = image.gameObject()->AddComponent<UIGradient>();
    gradient->GradientType = UIGradient::Type::Horizontal;
    gradient->gradient = BlackToWhite();
    gradient->SetDirty();
    const auto& mesh = image.mesh().vertices();
    // Vertices 1 and 2 are both top corners. A vertical gradient would make them equal, so black
    // on the left and white on the right proves the direction.
    EXPECT_EQ(mesh[1].color, (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(mesh[2].color, (engine::Color32{255, 255, 255, 255}));
}

TEST_F(MeshEffectsTest, ASkewMovesOnlyTheCornerOfItsName) {
    engine::GameObject& o = SpawnUI("Skew", engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI"));
    o.rectTransform()->SetSizeDelta({100, 200});
    auto* skew = o.AddComponent<UISkewImage>();
    // Taken as a copy because mesh() hands out a reference, and the offset below changes the mesh
    // behind it.
    const std::vector<engine::UIVertex> before = skew->mesh().vertices();
    skew->SetOffsetRightTop({10, 0});
    const auto& after = skew->mesh().vertices();
    ASSERT_EQ(after.size(), 4u);
    // Vertex 2 is the top right corner; the loop below checks that the other three stay where they
    // were.
    EXPECT_EQ(after[2].position, (before[2].position + engine::Vec2{10, 0}));
    for (int i : {0, 1, 3}) EXPECT_EQ(after[static_cast<std::size_t>(i)].position, before[static_cast<std::size_t>(i)].position);
}

TEST_F(MeshEffectsTest, TheMidLineSplitsEveryGlyph) {
    engine::GameObject& o = SpawnUI("Label", engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI"));
    o.rectTransform()->SetSizeDelta({400, 100});
    auto* text = o.AddComponent<engine::Text>();
    text->SetText("ABC");
    // Three glyphs of four vertices each, the starting point for the counts below.
    ASSERT_EQ(text->mesh().currentVertCount(), 12);
    auto* mid = o.AddComponent<TextColorExt>();
    mid->color = {1, 0, 0, 1};
    mid->SetDirty();
    // Two middle vertices are added to each glyph, so 3 x 6 = 18. Each half is a quad of two
    // triangles, which makes 12 indices per glyph and 36 in total.
    EXPECT_EQ(text->mesh().currentVertCount(), 18);
    EXPECT_EQ(text->mesh().currentIndexCount(), 36);
    const auto& v = text->mesh().vertices();
    EXPECT_EQ(v[2].color, (engine::Color32{255, 0, 0, 255}));
    // Within a glyph the corners now sit at 0, 1, 3 and 4, and the middle vertices at 2 and 5.
    // Vertex 2 halves the edge from 1 to 3, and vertex 5 the one from 4 back to 0.
    EXPECT_EQ(v[2].position, (v[1].position + v[3].position) * 0.5f);
    EXPECT_EQ(v[5].position, (v[0].position + v[4].position) * 0.5f);
    // Without the middle line the glyphs return to four vertices and six indices each, so the
    // split must not build on the mesh of an earlier pass.
    mid->isMid = false;
    mid->SetDirty();
    EXPECT_EQ(text->mesh().currentVertCount(), 12);
    EXPECT_EQ(text->mesh().currentIndexCount(), 18);
}

}  // namespace
