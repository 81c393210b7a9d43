// Each rule of the layout check, shown a small screen with one fault planted in it, reports
// that fault on the planted object; the same screen with the fault mended reports nothing.
// (A check that always answered "nothing" would pass every screen it reads.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/LayoutCheck.h"
#include "support/ScreenFixture.h"

using namespace engine;

namespace {

const Color kPanel{0.10f, 0.12f, 0.20f, 1.0f};
const Color kRow{0.20f, 0.25f, 0.40f, 1.0f};

// The planted screens are built by the cases of the table below, through this fixture.
class LayoutCheckRules : public ScreenFixture {
public:
    using ScreenFixture::MakeImage;

    void SetUp() override {
        ScreenFixture::SetUp();
        canvas = &MakeCanvas("Fixture");
        screen = &MakeImage("Planted", *canvas, {0, 0}, {600, 900}, kPanel);
    }

    Text& Label(const std::string& name, GameObject& parent, Vec2 pos, Vec2 size, std::string words) {
        GameObject* o = GameObject::CreateUI(name, &parent);
        o->rectTransform()->SetAnchoredPosition(pos);
        o->rectTransform()->SetSizeDelta(size);
        auto* text = o->AddComponent<Text>();
        text->SetFontSize(28);
        text->SetColor(Color::White());
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetText(std::move(words));
        return *text;
    }

    Button& Control(const std::string& name, Vec2 size, bool listened) {
        GameObject& o = MakeImage(name, *screen, {0, 0}, size, kRow);
        auto* button = o.AddComponent<Button>();
        if (listened) button->onClick.AddListener([] {});
        return *button;
    }

    // A viewport of 300 × 200 over six rows of 60: the rows reach 160 below it.
    GameObject& List(bool scrollRect, bool vertical, bool contentFitsRows) {
        GameObject& view = MakeImage("List", *screen, {0, 0}, {300, 200}, kRow);
        view.AddComponent<RectMask>();
        GameObject* content = GameObject::CreateUI("Content", &view);
        RectTransform* rt = content->rectTransform();
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, contentFitsRows ? 360.0f : 200.0f});
        content->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 6; ++i) MakeImage("Row" + std::to_string(i), *content, {0, 0}, {300, 60}, kPanel);
        if (scrollRect) {
            auto* scroll = view.AddComponent<ScrollRect>();
            scroll->SetContent(content);
            scroll->SetHorizontal(false);
            scroll->SetVertical(vertical);
        }
        return view;
    }

    std::vector<LayoutFinding> Check() {
        StepFrame(2);
        return CheckLayout(*screen);
    }

    GameObject* canvas = nullptr;
    GameObject* screen = nullptr;
};

struct Planted {
    const char* name;
    const char* kind;  // what the check must report; "" for a mended screen
    const char* path;  // on which object, from the screen
    std::function<void(LayoutCheckRules&)> build;
};

class LayoutCheckRule : public LayoutCheckRules, public testing::WithParamInterface<Planted> {};

TEST_P(LayoutCheckRule, ReportsThePlantedFaultAndNothingOnceItIsMended) {
    GetParam().build(*this);
    const std::vector<LayoutFinding> findings = Check();
    const std::string report = DescribeFindings(GetParam().name, findings);
    if (*GetParam().kind == '\0') {
        EXPECT_EQ(report, "");
        return;
    }
    ASSERT_EQ(findings.size(), 1u) << report;
    EXPECT_EQ(findings[0].kind, GetParam().kind) << report;
    EXPECT_EQ(findings[0].path, GetParam().path) << report;
}

const std::string kLong = "一二三四五六七八九十一二三四五六七八九十";

const Planted kPlanted[] = {
    {"LineDropped", "text cut", "Name",
     [](LayoutCheckRules& t) { t.Label("Name", *t.screen, {0, 0}, {300, 40}, kLong); }},
    {"LinesAllShown", "", "",
     [](LayoutCheckRules& t) { t.Label("Name", *t.screen, {0, 0}, {300, 120}, kLong); }},
    {"GlyphsBeyondTheBox", "text cut", "Name",
     [](LayoutCheckRules& t) {
         t.Label("Name", *t.screen, {0, 0}, {200, 40}, kLong).SetHorizontalOverflow(HorizontalWrapMode::Overflow);
     }},
    {"GlyphsInsideTheBox", "", "",
     [](LayoutCheckRules& t) {
         t.Label("Name", *t.screen, {0, 0}, {580, 40}, kLong).SetHorizontalOverflow(HorizontalWrapMode::Overflow);
     }},
    {"PictureWithoutItsSprite", "blank picture", "Icon",
     [](LayoutCheckRules& t) { t.MakeImage("Icon", *t.screen, {0, 0}, {80, 80}); }},
    {"TintedPlainBlock", "", "",
     [](LayoutCheckRules& t) { t.MakeImage("Icon", *t.screen, {0, 0}, {80, 80}, kRow); }},
    {"LabelUnderASmallPicture", "covered by an image", "Card/Name",
     [](LayoutCheckRules& t) {
         GameObject& card = t.MakeImage("Card", *t.screen, {0, 0}, {400, 200}, kRow);
         t.Label("Name", card, {0, 0}, {300, 60}, "第一名");
         t.MakeImage("Gift", card, {0, 0}, {120, 80}, kPanel);
     }},
    {"LabelUnderAVeilOverItsPanel", "", "",
     [](LayoutCheckRules& t) {
         GameObject& card = t.MakeImage("Card", *t.screen, {0, 0}, {400, 200}, kRow);
         t.Label("Name", card, {0, 0}, {300, 60}, "第一名");
         t.MakeImage("Lock", card, {0, 0}, {400, 200}, Color{0.1f, 0.1f, 0.1f, 0.9f});
     }},
    {"LabelUnderAnOpaqueSheetOverItsPanel", "covered by an image", "Card/Name",
     [](LayoutCheckRules& t) {
         GameObject& card = t.MakeImage("Card", *t.screen, {0, 0}, {400, 200}, kRow);
         t.Label("Name", card, {0, 0}, {300, 60}, "第一名");
         t.MakeImage("Back", card, {0, 0}, {400, 200}, kPanel);
     }},
    {"ButtonTooSmallToTap", "small tap target", "Close",
     [](LayoutCheckRules& t) { t.Control("Close", {30, 30}, true); }},
    {"ButtonLargeEnoughToTap", "", "",
     [](LayoutCheckRules& t) { t.Control("Close", {44, 44}, true); }},
    {"SmallButtonWithALargeHitChild", "", "",
     [](LayoutCheckRules& t) {
         Button& b = t.Control("Close", {30, 30}, true);
         auto& hit = t.MakeImage("Hit", *b.gameObject(), {0, 0}, {60, 60}, Color{0, 0, 0, 0.0f});
         hit.GetComponent<Image>()->SetRaycastTarget(true);
     }},
    {"ButtonNobodyListensTo", "no listener", "Ok",
     [](LayoutCheckRules& t) { t.Control("Ok", {200, 80}, false); }},
    {"ToggleNobodyListensTo", "no listener", "Music",
     [](LayoutCheckRules& t) { t.MakeImage("Music", *t.screen, {0, 0}, {200, 80}, kRow).AddComponent<Toggle>(); }},
    {"ListenedToggle", "", "",
     [](LayoutCheckRules& t) {
         t.MakeImage("Music", *t.screen, {0, 0}, {200, 80}, kRow).AddComponent<Toggle>()->onValueChanged.AddListener([](bool) {});
     }},
    {"RowsWithoutAScrollRect", "cannot scroll", "List", [](LayoutCheckRules& t) { t.List(false, true, true); }},
    {"RowsInAScrollRectThatDoesNotMoveThatWay", "cannot scroll", "List",
     [](LayoutCheckRules& t) { t.List(true, false, true); }},
    {"RowsBeyondTheScrolledContent", "cannot scroll", "List", [](LayoutCheckRules& t) { t.List(true, true, false); }},
    {"RowsInAScrolledContent", "", "", [](LayoutCheckRules& t) { t.List(true, true, true); }},
    {"RowsThatNoDragReaches", "cannot scroll", "List",
     [](LayoutCheckRules& t) {
         // Neither the viewport nor its rows catch a finger: a drag falls through to the panel.
         GameObject& list = t.List(true, true, true);
         list.GetComponent<Image>()->SetRaycastTarget(false);
         for (Image* row : list.GetComponentsInChildren<Image>()) row->SetRaycastTarget(false);
     }},
};

INSTANTIATE_TEST_SUITE_P(Faults, LayoutCheckRule, testing::ValuesIn(kPlanted),
                         [](const testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });

// A bare template (not opened by its code) has no listeners and no pictures yet: the check
// leaves those to the screens opened as the game opens them.
TEST_F(LayoutCheckRules, ABareTemplateIsNotAskedForListenersOrPictures) {
    Control("Ok", {200, 80}, false);
    MakeImage("Icon", *screen, {0, 200}, {80, 80});
    StepFrame(2);
    LayoutCheckOptions bare;
    bare.bare = true;
    EXPECT_EQ(DescribeFindings("bare", CheckLayout(*screen, bare)), "");
    EXPECT_EQ(CheckLayout(*screen).size(), 2u);
}

}  // namespace
