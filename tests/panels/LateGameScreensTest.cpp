// The late game's screens as a player meets them, drawn offscreen and read: the dispatch
// quests' cards and picker, the ranked trial's screens, the settlement and the academy. Each
// test looks for what made its screen unreadable (the PNGs go to ZORBITS_SCREENSHOT_DIR when
// it is set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "data/DataManager.h"
#include "data/EncryptedData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "engine/assets/Sprite.h"
#include "engine/crypto/Utf8.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/UnlockZorbit.h"
#include "panels/progression/hechengPanel.h"
#include "panels/quests/QuestDialogs.h"
#include "panels/quests/QuestPanel.h"
#include "support/LayoutCheck.h"
#include "ui/dialogs/DamageText.h"

namespace {

class LateGameScreensTest : public BattleScreenFixture {
protected:
    LateGameScreensTest() { offscreen = true; }

    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
};

// ------------------------------------------------------------------ dispatch quests

class DispatchScreensTest : public LateGameScreensTest {
protected:
    void OpenQuests(int unlockedPictures) {
        SaveDataManager::SaveInt("UnlockProgress", 1 << static_cast<int>(FunctionType::Quest));
        for (int kind = 1; kind <= unlockedPictures; ++kind)
            SaveDataManager::SaveInt("playerPhotoLook_" + std::to_string(kind), 1);
        StartGame();
        // A late player's army: many Zorbits of several kinds.
        for (int kind = 1; kind <= 8; ++kind) PlayerData::Instance().AddPopulation(160 + kind, kind, false);
        QuestPanel::OpenFromEntrance();
        StepFrame(2);
    }
    engine::GameObject* Row(int i) {
        engine::GameObject* list = At(std::string(kNormal) + "QuestPanel/bg/list/Viewport/Content");
        return list && list->childCount() > static_cast<std::size_t>(i) ? list->GetChild(static_cast<std::size_t>(i)) : nullptr;
    }
    // The first quest's picker, opened from its send button, and its second Zorbit tile; the
    // tile is none when the picker did not open or lists fewer.
    engine::GameObject* PickerTile(engine::GameObject*& dialog) {
        OpenQuests(4);
        if (!Row(0)) return nullptr;
        Tap(*Row(0)->Find("sendBtn"));
        dialog = Panel(QuestInfoDialog::kName);
        engine::GameObject* list = dialog ? dialog->GetComponent<QuestInfoDialog>()->zorbitContent.Get() : nullptr;
        return list && list->childCount() > 1 ? list->GetChild(1) : nullptr;
    }
};

}  // namespace

TEST_F(DispatchScreensTest, TheQuestCardsTextsReadOnTheirBlue) {
    OpenQuests(4);
    ASSERT_TRUE(Row(0));
    if (!SaveShot("quest-cards")) GTEST_SKIP() << "no offscreen renderer in this build";
    EXPECT_EQ(DescribeFindings("quest cards", FindingsAt(*Panel(QuestPanel::kName), "Content/")), "");
}

TEST_F(DispatchScreensTest, ThePickerWithNoUnlockedPictureSaysWhatMakesAZorbitSendable) {
    OpenQuests(0);
    ASSERT_TRUE(Row(0));
    Tap(*Row(0)->Find("sendBtn"));
    engine::GameObject* dialog = Panel(QuestInfoDialog::kName);
    ASSERT_TRUE(dialog);
    if (!SaveShot("quest-picker-empty")) GTEST_SKIP() << "no offscreen renderer in this build";
    engine::GameObject* empty = dialog->Find("bg/zorbitList/emptyText");
    ASSERT_TRUE(Shown(empty)) << "an empty box with no word of why";
    EXPECT_NE(TextAt(std::string(kHintBox) + "QuestInfoDialog/bg/zorbitList/emptyText").find("图鉴"), std::string::npos);
    EXPECT_EQ(DescribeFindings("quest picker", FindingsAt(*dialog, "zorbitList")), "");

    // With a picture unlocked the list has its Zorbit and the word goes.
    Tap(std::string(kHintBox) + "QuestInfoDialog/bg/closeBtn");
    SaveDataManager::SaveInt("playerPhotoLook_1", 1);
    Tap(*Row(0)->Find("sendBtn"));
    ASSERT_TRUE(Panel(QuestInfoDialog::kName));
    EXPECT_FALSE(Shown(Panel(QuestInfoDialog::kName)->Find("bg/zorbitList/emptyText")));
}

// ------------------------------------------------------------------ the academy, the handbook, the synthesis page

namespace {

constexpr const char* kStart = "Dialog/DialogRoot/NormalUI/StartPanel/";

// A late player's best line-up: every cell holds a Zorbit, the longest name among them.
void StoreFullLineUp() {
    SaveDataManager::SaveString("Endless_towerArray_BestSave", "[[7,6,5,4],[4,3,2,1],[7,4,6,5],[1,2,4,3]]");
}

// The text shows its whole line: it needs no more width than its box has.
void ExpectWhole(const engine::GameObject* label, const std::string& what) {
    ASSERT_TRUE(label) << what;
    const auto* text = label->GetComponent<engine::Text>();
    ASSERT_TRUE(text && label->rectTransform()) << what;
    EXPECT_LE(text->preferredWidth(), label->rectTransform()->rect().width + 0.5f) << what << " \"" << text->text() << "\" is clipped";
}

class LatePagesTest : public LateGameScreensTest {
protected:
    engine::GameObject* Page(const char* name) { return At(std::string(kStart) + "middle/" + name + "(Clone)", false); }
    // The rows under a list's content whose name label shows `name`.
    static std::vector<engine::GameObject*> RowsNamed(engine::GameObject* content, const char* label, const std::string& name) {
        std::vector<engine::GameObject*> rows;
        for (std::size_t i = 0; content && i < content->childCount(); ++i) {
            engine::GameObject* row = content->GetChild(i);
            engine::GameObject* l = row->Find(label);
            const auto* t = l ? l->GetComponent<engine::Text>() : nullptr;
            if (t && t->text() == name) rows.push_back(row);
        }
        return rows;
    }
};

const std::string kLongName = "赤原雄主佐比特";  // kind 4, the longest of the names

}  // namespace

// The academy of a player whose first kind may break, with 40 break stones (short of the first
// break's 100), open on its advancement sheet.
class LateAcademyTest : public LatePagesTest {
protected:
    engine::GameObject* OpenAcademy() {
        SaveDataManager::SaveInt("UnlockProgress", 1 << 5);  // breaks open
        StoreFullLineUp();
        EncryptedData::SaveUnitLevels({{1, 30}});
        TowerData::ResetInstanceForTests();
        StartGame();
        PlayerData::Instance().AddBreakStone(40);
        Tap(std::string(kStart) + "bottom/toggle (1)");
        StepSeconds(0.5);
        return Page("xueYuanPanel");
    }
};

TEST_F(LateAcademyTest, TheAcademyRowsShowTheLongestNameWholeAndTheBreakCostsItsStone) {
    engine::GameObject* academy = OpenAcademy();
    ASSERT_TRUE(academy);
    const auto upgrades = RowsNamed(academy->Find("JinjiePanel/UpgradePanel/Viewport/Content"), "nameText", kLongName);
    ASSERT_EQ(upgrades.size(), 1u);
    ExpectWhole(upgrades[0]->Find("nameText"), "the advancement row's name");
    if (!SaveShot("academy-advance")) GTEST_SKIP() << "no offscreen renderer in this build";
    EXPECT_EQ(DescribeFindings("academy", FindingsAt(*academy, "nameText")), "");

    Tap(*academy->Find("toggles/toggle2"));
    StepSeconds(0.5);
    const auto breaks = RowsNamed(academy->Find("BreakPanel/BreakScroll/Viewport/Content"), "NameText", kLongName);
    ASSERT_EQ(breaks.size(), 1u);
    ExpectWhole(breaks[0]->Find("NameText"), "the break row's name");
    // The first row may break but lacks stones: its buttons name the count and its currency.
    ASSERT_TRUE(Shown(academy->Find("BreakPanel/BreakScroll/Viewport/Content")->GetChild(0)->Find("ButtonCover")));
    engine::GameObject* first = academy->Find("BreakPanel/BreakScroll/Viewport/Content")->GetChild(0);
    SaveShot("academy-breaks");
    for (const char* button : {"BreakButton", "ButtonCover"}) {
        SCOPED_TRACE(button);
        engine::GameObject* icon = first->Find(std::string(button) + "/icon");
        ASSERT_TRUE(icon) << "the cost has no currency";
        const auto* image = icon->GetComponent<engine::Image>();
        ASSERT_TRUE(image && image->sprite());
        const char* count = std::string(button) == "BreakButton" ? "/ConsumeText" : "/ConsumeTextCover";
        EXPECT_EQ(first->Find(std::string(button) + count)->GetComponent<engine::Text>()->text(), "100");
    }
    EXPECT_EQ(DescribeFindings("academy breaks", FindingsAt(*academy, "Button")), "");
}

// A break row's figures say what they are: its star count beside the star, its attack beside
// "攻击", each on the line of what names it.
TEST_F(LateAcademyTest, ABreakRowsStarsAndAttackStandBesideWhatNamesThem) {
    engine::GameObject* academy = OpenAcademy();
    ASSERT_TRUE(academy);
    Tap(*academy->Find("toggles/toggle2"));
    StepSeconds(0.5);
    engine::GameObject* row = academy->Find("BreakPanel/BreakScroll/Viewport/Content")->GetChild(0);
    ASSERT_TRUE(row && row->activeInHierarchy());
    const std::string at = row->Path() + "/";
    EXPECT_EQ(row->Find("dpsLabel")->GetComponent<engine::Text>()->text(), "攻击");
    const auto* star = row->Find("star")->GetComponent<engine::Image>();
    ASSERT_TRUE(star && star->sprite());
    EXPECT_EQ(star->sprite()->name(), "ui/icon/star");
    for (const auto& [name, figure] : {std::pair{"star", "StarLevel"}, std::pair{"dpsLabel", "DpsText"}}) {
        SCOPED_TRACE(figure);
        EXPECT_FALSE(row->Find(figure)->GetComponent<engine::Text>()->text().empty());
        const engine::Rect named = ScreenRectAt(at + name), shown = ScreenRectAt(at + figure);
        EXPECT_LE(named.x + named.width, shown.x + 1.0f) << "the figure stands right of what names it";
        EXPECT_LT(std::abs(named.center().y - shown.center().y), 2.0f) << "on its line";
    }
}

TEST_F(LatePagesTest, TheHandbookShowsTheLongestNameWhole) {
    StoreFullLineUp();
    SaveDataManager::SaveInt("playerPhotoLook_4", 1);
    StartGame();
    Tap(std::string(kStart) + "middle/FightPanel(Clone)/FightPanel/top/handbookBtn");
    StepSeconds(0.5);
    engine::GameObject* handbook = Page("FightPanel(Clone)/DialogRoot/HandBookPanel");
    ASSERT_TRUE(handbook);
    const auto entries = RowsNamed(handbook->Find("bg/list/Viewport/Content"), "nameText", kLongName);
    ASSERT_EQ(entries.size(), 1u);
    ExpectWhole(entries[0]->Find("nameText"), "the handbook entry's name");
    if (!SaveShot("handbook")) GTEST_SKIP() << "no offscreen renderer in this build";
    EXPECT_EQ(DescribeFindings("handbook", FindingsAt(*handbook, "nameText")), "");
}

TEST_F(LatePagesTest, TheLineUpsSpeechBubbleStaysInsideItsDialogAboveEveryCell) {
    StoreFullLineUp();
    StartGame();
    Tap(std::string(kStart) + "bottom/toggle");
    StepSeconds(0.5);
    engine::GameObject* page = Page("hechengPanel");
    ASSERT_TRUE(page);
    auto* synthesis = page->GetComponent<hechengPanel>();
    ASSERT_TRUE(synthesis && synthesis->pop_text.Get());
    const std::string at = page->Path();
    const engine::Rect frame = ScreenRectAt(at + "/Image");
    // The speaker is drawn at random; many speeches reach every cell, the edge ones included.
    bool shot = false;
    for (int speech = 0; speech < 80; ++speech) {
        synthesis->rankPop();
        StepSeconds(0.5);  // the bubble has grown in
        const engine::Rect bubble = ScreenRectAt(at + "/pop_text/dTu");
        SCOPED_TRACE(speech);
        EXPECT_GE(bubble.x, frame.x - 1.0f);
        EXPECT_LE(bubble.x + bubble.width, frame.x + frame.width + 1.0f);
        EXPECT_GE(bubble.y, frame.y - 1.0f);
        EXPECT_LE(bubble.y + bubble.height, frame.y + frame.height + 1.0f);
        // The words break only where the bubble grew a row for them: no last character alone.
        engine::Text* words = synthesis->pop_text.Get()->text.Get();
        const int length = static_cast<int>(engine::Utf8::Utf16Length(words->text()));
        EXPECT_LE(words->lineCount(), 1 + length / 9) << words->text();
        if (!shot) shot = SaveShot("synthesis-bubble");
    }
}

// After three upgrades the ten-times button stands beside the upgrade button: its texts read
// on it, and it covers none of the card's level, stars or gain.
TEST_F(LatePagesTest, TheTenTimesButtonReadsAndLeavesTheCardsTextsInView) {
    StoreFullLineUp();
    StartGame();
    PlayerData::Instance().AddCoin(1000000000);
    Tap(std::string(kStart) + "bottom/toggle (1)");
    StepSeconds(0.5);
    engine::GameObject* academy = Page("xueYuanPanel");
    ASSERT_TRUE(academy);
    engine::GameObject* card = academy->Find("JinjiePanel/UpgradePanel/Viewport/Content")->GetChild(0);
    for (int tap = 0; tap < 3; ++tap) Tap(*card->Find("Button"));
    StepFrame(2);
    ASSERT_TRUE(Shown(card->Find("tenBtn")));
    if (!SaveShot("academy-ten-times")) GTEST_SKIP() << "no offscreen renderer in this build";
    EXPECT_EQ(DescribeFindings("academy card", CheckLayout(*card)), "");
    const engine::Rect ten = ScreenRectAt(card->Find("tenBtn")->Path());
    for (const char* part : {"levelText", "star", "StarLevel", "nowDps", "nextDps", "nameText", "Button"}) {
        const engine::Rect r = ScreenRectAt(card->Find(part)->Path());
        const bool apart = r.x + r.width <= ten.x + 1 || ten.x + ten.width <= r.x + 1 || r.y + r.height <= ten.y + 1 ||
                           ten.y + ten.height <= r.y + 1;
        EXPECT_TRUE(apart) << "the ten-times button covers " << part;
    }
    // Short of coins, the red cost still reads on the dark picture.
    PlayerData::Instance().SubCoin(PlayerData::Instance().Coin);
    StepFrame(1);
    ASSERT_TRUE(Shown(card->Find("tenBtn")));
    SaveShot("academy-ten-times-short");
    EXPECT_EQ(DescribeFindings("academy card short", CheckLayout(*card)), "");
}

namespace {
// The colour of the screenshot at a point `dx` pixels in from an object's left edge, halfway up.
engine::Color PixelBeside(const engine::Texture& shot, const engine::Rect& r, float dx) {
    const int x = static_cast<int>(r.x + dx), y = shot.height() - 1 - static_cast<int>(r.y + r.height / 2);
    return engine::ToColor(shot.pixels()[static_cast<std::size_t>(y) * shot.width() + x]);
}
double Luminance(engine::Color c) {
    const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Ratio(engine::Color a, engine::Color b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
}  // namespace

// The academy's two tabs show which is chosen by the tab itself, not by a label a few pixels
// higher: the chosen one stands out against the other, and the look follows a tap.
TEST_F(LatePagesTest, TheAcademysChosenTabStandsOutFromTheOther) {
    SaveDataManager::SaveInt("UnlockProgress", 1 << 5);  // breaks open
    StoreFullLineUp();
    StartGame();
    Tap(std::string(kStart) + "bottom/toggle (1)");
    StepSeconds(0.5);
    engine::GameObject* academy = Page("xueYuanPanel");
    ASSERT_TRUE(academy);
    for (int chosen = 1; chosen <= 2; ++chosen) {
        SCOPED_TRACE(chosen);
        if (chosen == 2) {
            Tap(*academy->Find("toggles/toggle2"));
            StepSeconds(0.3);
        }
        auto shot = Screenshot();
        if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
        const engine::Rect on = ScreenRectAt(academy->Find(chosen == 1 ? "toggles/toggle1" : "toggles/toggle2")->Path());
        const engine::Rect off = ScreenRectAt(academy->Find(chosen == 1 ? "toggles/toggle2" : "toggles/toggle1")->Path());
        EXPECT_GE(Ratio(PixelBeside(*shot, on, 30), PixelBeside(*shot, off, 30)), 1.8) << "the two tabs look alike";
        EXPECT_EQ(DescribeFindings("academy tabs", FindingsAt(*academy, "toggles/")), "");
    }
    SaveShot("academy-tabs");
}

// A picked Zorbit keeps its tile's colour (a green tint made a picked kind 2 read as kind 1):
// the pick is a tick in the tile's corner.
TEST_F(DispatchScreensTest, APickedZorbitKeepsItsColourAndShowsATick) {
    engine::GameObject* dialog = nullptr;
    engine::GameObject* tile = PickerTile(dialog);
    ASSERT_TRUE(tile) << "the picker opens with its Zorbits";
    auto before = Screenshot();
    if (!before) GTEST_SKIP() << "no offscreen renderer in this build";
    const engine::Rect icon = ScreenRectAt(tile->Find("Icon")->Path());
    const auto at = [&](const engine::Texture& shot) {
        const int x = static_cast<int>(icon.x + icon.width * 0.2f), y = shot.height() - 1 - static_cast<int>(icon.y + icon.height * 0.3f);
        return engine::ToColor(shot.pixels()[static_cast<std::size_t>(y) * shot.width() + x]);
    };
    const engine::Color unpicked = at(*before);
    Tap(*tile->Find("Icon"));
    ASSERT_TRUE(Shown(tile->Find("CheckMark")));
    SaveShot("quest-picker-picked");
    const engine::Color picked = at(*Screenshot());
    EXPECT_NEAR(picked.r, unpicked.r, 0.03f);
    EXPECT_NEAR(picked.g, unpicked.g, 0.03f);
    EXPECT_NEAR(picked.b, unpicked.b, 0.03f);
    EXPECT_TRUE(Shown(tile->Find("CheckMark/tick")));
    EXPECT_EQ(DescribeFindings("quest picker", FindingsAt(*dialog, "zorbitList")), "");
    Tap(*tile->Find("CheckMark"));
    EXPECT_FALSE(Shown(tile->Find("CheckMark"))) << "a second tap takes the pick back";
}

// A Zorbit away on another quest is dimmed in its tile's rounded shape, its "away" note on it.
TEST_F(DispatchScreensTest, AZorbitAwayOnAQuestIsDimmedInItsTilesShape) {
    engine::GameObject* dialog = nullptr;
    engine::GameObject* tile = PickerTile(dialog);
    ASSERT_TRUE(tile) << "the picker opens with its Zorbits";
    auto* item = tile->GetComponent<UnlockZorbit>();
    ASSERT_TRUE(item);
    // As the list fills a tile whose kind is out on a quest.
    item->Load(Zorbit{2, true, false});
    StepFrame();
    ASSERT_TRUE(Shown(tile->Find("CoverSent")));
    SaveShot("quest-picker-away");
    EXPECT_EQ(DescribeFindings("quest picker", FindingsAt(*dialog, "zorbitList")), "");
}

// "合成" on a synthesis item opens a box that says, in words and pictures, what merging does,
// rather than an empty frame with a close button.
TEST_F(LatePagesTest, TheComposeBoxSaysWhatMergingDoes) {
    StoreFullLineUp();
    StartGame();
    PlayerData::Instance().AddPopulation(5, 1, false);
    PlayerData::Instance().AddCoin(100);
    Tap(std::string(kStart) + "bottom/toggle");
    StepSeconds(0.5);
    engine::GameObject* page = Page("hechengPanel");
    ASSERT_TRUE(page);
    hechenData* data = page->GetComponent<hechengPanel>()->FindItem(1);
    ASSERT_TRUE(data);
    engine::GameObject* item = data->gameObject();
    Tap(*item->Find("composeBtn"));
    StepFrame(2);
    engine::GameObject* box = Panel("composePanel");
    ASSERT_TRUE(box);
    if (!SaveShot("compose-box")) GTEST_SKIP() << "no offscreen renderer in this build";
    EXPECT_EQ(DescribeFindings("compose box", CheckLayout(*box)), "");
    const auto* words = box->Find("bg/explain") ? box->Find("bg/explain")->GetComponent<engine::Text>() : nullptr;
    ASSERT_TRUE(words && Shown(words->gameObject()));
    EXPECT_NE(words->text().find("合成"), std::string::npos);
    for (const char* picture : {"bg/example/first", "bg/example/merged"}) {
        const auto* image = box->Find(picture) ? box->Find(picture)->GetComponent<engine::Image>() : nullptr;
        ASSERT_TRUE(image && image->sprite()) << picture;
    }
}
