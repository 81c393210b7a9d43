// Each rule of the layout check, shown a small screen with one fault planted in it, reports
// that fault on the planted object; the same screen with the fault mended reports nothing.
// (A check that always answered "nothing" would pass every screen it reads.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/runtime/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/LayoutCheck.h"
#include "support/LogCapture.h"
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

    // A dialog over the whole screen: a dim backdrop, a frame with a heading and the close
    // button, and (when `content`) a line that says something.
    void Dialog(bool content) {
        screen->rectTransform()->SetSizeDelta({750, 1334});
        screen->GetComponent<Image>()->SetColor(Color{0, 0, 0, 0.6f});
        GameObject& frame = MakeImage("bg", *screen, {0, 0}, {500, 400}, kRow);
        Label("title", frame, {0, 140}, {300, 60}, "合成");
        GameObject* close = Use("ui_prefab/common/CloseButton", frame);
        ASSERT_NE(close, nullptr);
        close->rectTransform()->SetAnchoredPosition({210, 160});
        close->GetComponent<Button>()->onClick.AddListener([] {});
        if (content) Label("explain", frame, {0, -20}, {440, 120}, "两个相同的佐比特合成一个高一级的");
    }

    // A music switch, off: a pill with its mark (a green knob) at the left, and (when `knob`)
    // the grey knob the off state shows in the mark's place.
    void Switch(bool knob) {
        GameObject& pill = MakeImage("Music", *screen, {0, 0}, {240, 70}, kRow);
        pill.GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("ui/round"));
        auto* toggle = pill.AddComponent<Toggle>();
        toggle->onValueChanged.AddListener([](bool) {});
        if (knob) MakeImage("knob", pill, {-85, 0}, {50, 50}, Color{0.62f, 0.62f, 0.62f, 1}).GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("ui/circle"));
        GameObject& check = MakeImage("check", pill, {-85, 0}, {50, 50}, Color{0.4f, 0.73f, 0.42f, 1});
        check.GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("ui/circle"));
        toggle->SetGraphic(check.GetComponent<Image>());
        toggle->SetIsOnWithoutNotify(false);
        Label("Text", pill, {30, 0}, {160, 60}, "音乐");
    }

    // A rounded day card with a see-through dim laid over the whole of it, drawn from `dim`.
    void DimmedCard(const char* dim) {
        GameObject& card = MakeImage("Card", *screen, {0, 0}, {150, 200});
        card.GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("ui/panel/blue"));
        card.GetComponent<Image>()->SetType(ImageType::Sliced);
        GameObject& cover = MakeImage("Dim", card, {0, 0}, {150, 200}, Color{0, 0, 0, 0.55f});
        cover.GetComponent<Image>()->SetSprite(Resources::Load<Sprite>(dim));
        cover.GetComponent<Image>()->SetType(ImageType::Sliced);
    }

    // A shipped template built under `parent`, as the game's screens build it.
    GameObject* Use(const char* path, GameObject& parent) {
        const auto original = Resources::Load<Template>(path);
        return original ? Instantiate(*original, &parent) : nullptr;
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
    {"LabelOutsideItsPanel", "outside its frame", "Card/Name",
     [](LayoutCheckRules& t) {
         GameObject& card = t.MakeImage("Card", *t.screen, {0, 0}, {400, 200}, kRow);
         t.Label("Name", card, {0, 150}, {300, 60}, "第一名");
     }},
    {"LabelInsideItsPanel", "", "",
     [](LayoutCheckRules& t) {
         GameObject& card = t.MakeImage("Card", *t.screen, {0, 0}, {400, 200}, kRow);
         t.Label("Name", card, {0, 50}, {300, 60}, "第一名");
     }},
    {"LabelOffTheScreen", "off the screen", "Name",
     [](LayoutCheckRules& t) { t.Label("Name", *t.screen, {0, 800}, {300, 60}, "第一名"); }},
    {"TextsOverEachOther", "texts overlap", "First",
     [](LayoutCheckRules& t) {
         t.Label("First", *t.screen, {0, 0}, {300, 60}, "获得500金币");
         t.Label("Second", *t.screen, {0, 10}, {300, 60}, "获得5个佐比特");
     }},
    {"TextsOneUnderTheOther", "", "",
     [](LayoutCheckRules& t) {
         t.Label("First", *t.screen, {0, 0}, {300, 60}, "获得500金币");
         t.Label("Second", *t.screen, {0, 70}, {300, 60}, "获得5个佐比特");
     }},
    {"DarkLabelOnADarkPanel", "low contrast", "Name",
     [](LayoutCheckRules& t) { t.Label("Name", *t.screen, {0, 0}, {300, 60}, "第一名").SetColor(kRow); }},
    {"HeadingOverItsOwnShadow", "", "",
     [](LayoutCheckRules& t) {
         // A heading drawn twice, a few pixels apart, the darker copy first: one heading to read.
         GameObject& card = t.MakeImage("Card", *t.screen, {0, 0}, {400, 200}, Color{0.95f, 0.92f, 0.86f, 1.0f});
         t.Label("Shadow", card, {2, -2}, {300, 60}, "提示").SetColor(Color{0.25f, 0.15f, 0.08f, 1.0f});
         t.Label("Title", card, {0, 0}, {300, 60}, "提示").SetColor(Color{0.48f, 0.32f, 0.19f, 1.0f});
     }},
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
    {"CloseButtonWrittenAsALetter", "other close button", "closeBtn",
     [](LayoutCheckRules& t) { t.Label("Text", *t.Control("closeBtn", {64, 64}, true).gameObject(), {0, 0}, {64, 64}, "X"); }},
    {"CloseButtonWrittenAsAWord", "other close button", "closeBtn",
     [](LayoutCheckRules& t) { t.Label("Text", *t.Control("closeBtn", {120, 60}, true).gameObject(), {0, 0}, {120, 60}, "关闭"); }},
    {"CloseButtonWithoutItsPicture", "other close button", "CloseButton",
     [](LayoutCheckRules& t) {
         // A red button of its own, not the close button every other screen shows.
         t.Control("CloseButton", {64, 64}, true).GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("ui/button/red"));
     }},
    {"CloseButtonFromTheTemplate", "", "",
     [](LayoutCheckRules& t) {
         GameObject* close = t.Use("ui_prefab/common/CloseButton", *t.screen);
         ASSERT_NE(close, nullptr);
         close->GetComponent<Button>()->onClick.AddListener([] {});
     }},
    {"PlusOnASquareButton", "other plus button", "gainPowerBtn",
     [](LayoutCheckRules& t) {
         Button& plus = t.Control("gainPowerBtn", {48, 48}, true);
         plus.GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("ui/button/green"));
         t.Label("Text", *plus.gameObject(), {0, 0}, {48, 48}, "+");
     }},
    {"PlusOnTheRoundButton", "", "",
     [](LayoutCheckRules& t) {
         Button& plus = t.Control("gainPowerBtn", {48, 48}, true);
         plus.GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("ui/button/round/green"));
         t.Label("Text", *plus.gameObject(), {0, 0}, {48, 48}, "+");
     }},
    {"AdvertButtonWithoutTheVideoMark", "no video mark", "adBtn",
     [](LayoutCheckRules& t) { t.Label("Text", *t.Control("adBtn", {240, 90}, true).gameObject(), {0, 0}, {240, 90}, "看广告领取"); }},
    {"AdvertButtonWithTheVideoMark", "", "",
     [](LayoutCheckRules& t) {
         Button& advert = t.Control("adBtn", {240, 90}, true);
         t.Label("Text", *advert.gameObject(), {0, 0}, {240, 90}, "看广告领取");
         ASSERT_NE(t.Use("ui_prefab/common/VideoMark", *advert.gameObject()), nullptr);
     }},
    {"SwitchOffWithoutItsKnob", "switch without knob", "Music", [](LayoutCheckRules& t) { t.Switch(false); }},
    {"SwitchOffShowingItsKnob", "", "", [](LayoutCheckRules& t) { t.Switch(true); }},
    {"SquareDimOverARoundedCard", "out of its shape", "Card/Dim", [](LayoutCheckRules& t) { t.DimmedCard("ui/white"); }},
    {"DimInTheCardsShape", "", "", [](LayoutCheckRules& t) { t.DimmedCard("ui/panel/cover"); }},
    {"SquareCooldownOverARoundIcon", "out of its shape", "Icon/Cooldown",
     [](LayoutCheckRules& t) {
         GameObject& icon = t.MakeImage("Icon", *t.screen, {0, 0}, {80, 80});
         icon.GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("ui/circle"));
         t.MakeImage("Cooldown", icon, {0, 0}, {80, 80}, Color{0, 0, 0, 0.6f});
     }},
    {"PictureNamedNothing", "missing picture", "Icon",
     [](LayoutCheckRules& t) {
         // A name built at run time ("image/tower/" and a level past the last) names no picture.
         t.MakeImage("Icon", *t.screen, {0, 0}, {96, 96}).GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("image/tower/99x"));
     }},
    {"PictureNamedByTheTable", "", "",
     [](LayoutCheckRules& t) {
         t.MakeImage("Icon", *t.screen, {0, 0}, {96, 96}).GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("image/tower/01"));
     }},
    {"ScoreRunningOffItsPill", "outside its picture", "Score",
     [](LayoutCheckRules& t) {
         t.MakeImage("Pill", *t.screen, {0, 0}, {100, 60}, kRow);
         t.Label("Score", *t.screen, {0, 0}, {300, 60}, "1234567890");
     }},
    {"ScoreOnAPillItsSize", "", "",
     [](LayoutCheckRules& t) {
         t.MakeImage("Pill", *t.screen, {0, 0}, {260, 60}, kRow);
         t.Label("Score", *t.screen, {0, 0}, {240, 60}, "1234567890");
     }},
    // A text is held only by a picture of its own group: a heading laid across a strip that
    // another part of the screen draws (a frame's ribbon) is not that strip's text.
    {"HeadingAcrossAnotherGroupsStrip", "", "",
     [](LayoutCheckRules& t) {
         GameObject* frame = GameObject::CreateUI("Frame", t.screen);
         t.MakeImage("Ribbon", *frame, {0, 0}, {100, 60}, kRow);
         GameObject* header = GameObject::CreateUI("Header", t.screen);
         t.Label("Score", *header, {0, 0}, {300, 60}, "1234567890");
     }},
    {"ScoreRunningOffItsGroupsPill", "outside its picture", "Row/Score",
     [](LayoutCheckRules& t) {
         GameObject* row = GameObject::CreateUI("Row", t.screen);
         t.MakeImage("Pill", *row, {0, 0}, {100, 60}, kRow);
         t.Label("Score", *row, {0, 0}, {300, 60}, "1234567890");
     }},
    {"SheetTakingAButtonsTaps", "tap taken", "Ok",
     [](LayoutCheckRules& t) {
         t.Control("Ok", {200, 80}, true);
         t.MakeImage("Sheet", *t.screen, {0, 0}, {400, 200}, Color{1, 1, 1, 0.01f}).GetComponent<Image>()->SetRaycastTarget(true);
     }},
    {"SheetLettingTapsThrough", "", "",
     [](LayoutCheckRules& t) {
         t.Control("Ok", {200, 80}, true);
         t.MakeImage("Sheet", *t.screen, {0, 0}, {400, 200}, Color{1, 1, 1, 0.01f}).GetComponent<Image>()->SetRaycastTarget(false);
     }},
    {"DialogWithNothingInIt", "empty dialog", "Planted", [](LayoutCheckRules& t) { t.Dialog(false); }},
    {"DialogThatSaysSomething", "", "", [](LayoutCheckRules& t) { t.Dialog(true); }},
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

// A control in the strip a notch cuts from the top of the screen is hidden by it on a
// phone with one; without the notch the same screen is clean.
TEST_F(LayoutCheckRules, AButtonUnderTheNotchIsReported) {
    GameObject& header = MakeImage("Header", *canvas, {0, 600}, {600, 120}, kRow);
    header.AddComponent<Button>()->onClick.AddListener([] {});
    Settings::Set(Screen::kNotchHeightSetting, "88");
    StepFrame(2);
    const std::vector<LayoutFinding> findings = CheckLayout(header);
    Settings::Set(Screen::kNotchHeightSetting, "0");
    ASSERT_EQ(findings.size(), 1u) << DescribeFindings("notch", findings);
    EXPECT_EQ(findings[0].kind, "under the notch");
    EXPECT_EQ(DescribeFindings("no notch", CheckLayout(header)), "");
}

// An error logged while a screen opens is a finding; one logged before it, or a warning, is not.
TEST_F(LayoutCheckRules, AnErrorLoggedWhileTheScreenOpensIsAFinding) {
    Log::Error("logged before the screen opened");
    const std::size_t from = logs().records().size();
    Log::Warning("a warning");
    Log::Error("the rank picture is missing");
    StepFrame(2);
    const std::vector<LayoutFinding> findings = CheckScreen(*screen, logs(), from);
    ASSERT_EQ(findings.size(), 1u) << DescribeFindings("errors", findings);
    EXPECT_EQ(findings[0].kind, "error logged");
    EXPECT_EQ(findings[0].detail, "the rank picture is missing");
}

// A quoted text is cut between characters: a long Chinese label's finding quotes its first
// forty characters whole, never half of one.
TEST_F(LayoutCheckRules, AQuotedTextIsCutBetweenCharacters) {
    std::string words;
    for (int i = 0; i < 45; ++i) words += "字";
    Label("Name", *screen, {0, 0}, {580, 400}, words).SetColor(kRow);
    const std::vector<LayoutFinding> findings = Check();
    ASSERT_EQ(findings.size(), 1u) << DescribeFindings("quote", findings);
    const std::string& detail = findings[0].detail;
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "字";
    EXPECT_NE(detail.find("\"" + forty + "…\""), std::string::npos) << detail;
    // Every byte belongs to a whole UTF-8 sequence.
    for (std::size_t i = 0; i < detail.size();) {
        const unsigned char lead = static_cast<unsigned char>(detail[i]);
        const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        ASSERT_GT(n, 0u) << "a cut sequence at byte " << i;
        ASSERT_LE(i + n, detail.size()) << "a cut sequence at the end";
        for (std::size_t k = 1; k < n; ++k) ASSERT_EQ(static_cast<unsigned char>(detail[i + k]) >> 6, 0x2u) << i;
        i += n;
    }
}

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
