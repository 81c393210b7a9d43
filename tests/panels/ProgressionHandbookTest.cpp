// The handbook of Zorbits: its list, the detail dialog and the two ways to unlock a picture.
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tables/Table_zorbitStatic.h"
#include "core/BigInteger.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/ui/Text.h"
#include "panels/progression/HandBook.h"
#include "panels/progression/redPotMono.h"
#include "ui/UIManager.h"

namespace {

const std::string kDialog = "Dialog/UIRoot/HintBoxUI/HandBookDialog/bg";

class HandbookTest : public ProgressionFixture {
protected:
    // The best line-up holding one Zorbit of `level`: the highest level reached.
    static void Reach(int level) {
        // Writes a four by four line-up with the level in its first cell: Reach(3) stores
        // [[3,0,0,0],[0,0,0,0],...]. The tests call it before making the page, so that the list is
        // built from it.
        SaveDataManager::SaveString("Endless_towerArray_BestSave",
                                    "[[" + std::to_string(level) + ",0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]");
    }
    // Entries come in list order, so index i holds the Zorbit of level i + 1. The result is empty
    // while the page does not exist, and children without a HandbookItem are skipped.
    std::vector<HandbookItem*> Entries() {
        std::vector<HandbookItem*> out;
        engine::GameObject* list = engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI/HandBookPanel(Clone)/bg/list/Viewport/Content");
        for (std::size_t i = 0; list && i < list->childCount(); ++i)
            if (auto* item = list->GetChild(i)->GetComponent<HandbookItem>()) out.push_back(item);
        return out;
    }
    // Reads the object's own switch and ignores its parents, unlike Find. An empty reference
    // counts as inactive.
    static bool Active(const engine::Ref<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }
    void OpenEntry(int level) {
        MakePage("HandBookPanel");
        // at() throws when the list is shorter than the level asked for, so the test fails there
        // instead of tapping through a bad pointer.
        TapObject(*Entries().at(static_cast<std::size_t>(level - 1))->gameObject());
        StepFrame(2);
    }
};

TEST_F(HandbookTest, ANewPlayerSeesLevelOneAndTheMaskedNextLevel) {
    MakePage("HandBookPanel");
    const auto entries = Entries();
    // With no line-up stored the list holds level 1 and one masked entry after it. In general it
    // shows the reached level plus one, until the last level.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(Active(entries[0]->mask));
    EXPECT_TRUE(Active(entries[0]->isUnlock));
    EXPECT_TRUE(Active(entries[1]->mask));
    EXPECT_FALSE(Active(entries[1]->isUnlock));
    // Red dot names count from 0 while levels count from 1, so level 1 owns HandbookItem_0.
    EXPECT_EQ(entries[0]->redPot.Get()->gameObject()->name(), "HandbookItem_0");
    EXPECT_EQ(entries[1]->redPot.Get()->gameObject()->name(), "HandbookItem_1");
    EXPECT_EQ(entries[0]->nameText.Get()->text(), "初心者佐比特");
}

TEST_F(HandbookTest, TheLastLevelShowsEveryEntryUnmasked) {
    Reach(20);
    MakePage("HandBookPanel");
    const auto entries = Entries();
    // Level 20 has no next one to mask, so the count is 20 and not 21.
    ASSERT_EQ(entries.size(), 20u);
    for (HandbookItem* item : entries) EXPECT_FALSE(Active(item->mask)) << item->zorbitData.id;
}

TEST_F(HandbookTest, PressingAnEntryOpensItsDialogAndLowersItsRedDot) {
    Reach(3);
    // The dot is raised by hand for level 3, whose name ends in 3 - 1 = 2, and opening the entry
    // has to bring it back to 0.
    PlayerData::Instance().IncRedDot("HandbookItem_2");
    OpenEntry(3);
    EXPECT_TRUE(UIManager::Instance().GetOpenUI("HandBookDialog"));
    EXPECT_EQ(PlayerData::Instance().GetRedDot("HandbookItem_2"), 0);
    EXPECT_EQ(TextOf(kDialog + "/nameText"), "施法者佐比特");
    EXPECT_EQ(TextOf(kDialog + "/info1"), "形态：法形态初阶");
    EXPECT_EQ(TextOf(kDialog + "/info2"), "职业：初阶法师");
    EXPECT_EQ(TextOf(kDialog + "/buttons/unlockBtn/GetButton/price/needRes"), "200");
    EXPECT_TRUE(Find(kDialog + "/buttons/unlockBtn/cover")) << "no tech coins yet";
}

TEST_F(HandbookTest, UnlockingWithTechCoinsPaysAndGivesTenZorbits) {
    Reach(3);
    PlayerData& player = PlayerData::Instance();
    player.AddTechCoin(BigInteger(500));
    // The ten Zorbits given are of level 1, not of the level whose picture is unlocked, so
    // Population[1] is the count to watch.
    const int before = player.Population[1];
    OpenEntry(3);
    EXPECT_FALSE(Find(kDialog + "/buttons/unlockBtn/cover"));
    Press(kDialog + "/buttons/unlockBtn");
    // The price is 200, so 500 - 200 = 300 coins are left.
    EXPECT_EQ(player.TechCoin, BigInteger(300));
    EXPECT_TRUE(player.IsPhotoUnlocked(3));
    EXPECT_EQ(player.Population[1], before + 10);
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("HandBookDialog"));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"获得新头像"}));
    // The second tip rises once the first is clear of their place.
    for (int frame = 0; frame < 120 && Tips().size() < 2; ++frame) StepFrame();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"获得新头像", "获得初心者佐比特X 10"}));
    // Despite its name, isUnlock is switched off once the picture has been unlocked.
    EXPECT_FALSE(Entries().at(2)->isUnlock.Get()->activeSelf());
    bool tracked = false;
    for (const auto& line : AnalyticsLines()) tracked = tracked || line.find("#unlockPicture") != std::string::npos;
    EXPECT_TRUE(tracked);
}

TEST_F(HandbookTest, ATapOnTheCoinButtonWithoutTheCoinsUnlocksNothing) {
    Reach(3);
    PlayerData& player = PlayerData::Instance();
    const int before = player.Population[1];
    OpenEntry(3);
    ASSERT_TRUE(Find(kDialog + "/buttons/unlockBtn/cover"));
    Press(kDialog + "/buttons/unlockBtn");  // the finger lands on the cover
    // Leaves time for a late unlock to show up, so that the checks below do not pass merely
    // because they came too early.
    StepSeconds(0.35);
    EXPECT_FALSE(player.IsPhotoUnlocked(3));
    EXPECT_EQ(player.TechCoin, BigInteger(0));
    EXPECT_EQ(player.Population[1], before);
    EXPECT_TRUE(UIManager::Instance().GetOpenUI("HandBookDialog"));
    // Comparing the whole list also rules out the tips of a successful unlock.
    EXPECT_EQ(Tips(), (std::vector<std::string>{HandBookDialog::kTechCoinShortTip}));
}

TEST_F(HandbookTest, AMaskedEntryOpensNoDialog) {
    MakePage("HandBookPanel");
    const auto entries = Entries();
    // The next line indexes entry 1, so a shorter list has to end the test here.
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_TRUE(Active(entries[1]->mask));
    TapObject(*entries[1]->gameObject());
    StepFrame(2);
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("HandBookDialog"));
    EXPECT_FALSE(PlayerData::Instance().IsPhotoUnlocked(2));
}

TEST_F(HandbookTest, UnlockingByAdvertAndTheUnlockedDialog) {
    Reach(2);
    OpenEntry(2);
    Press(kDialog + "/buttons/unlockAdBtn");
    // The advert's reward may arrive some frames after the press, so the test waits for the unlock
    // itself. The rest depends on it, hence ASSERT.
    ASSERT_TRUE(StepUntil([] { return PlayerData::Instance().IsPhotoUnlocked(2); }, 5.0));
    StepFrame(2);
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("HandBookDialog"));
    // The balance was 0 and stays 0, so this way of unlocking takes no coins.
    EXPECT_EQ(PlayerData::Instance().TechCoin, BigInteger(0));
    TapObject(*Entries().at(1)->gameObject());
    StepFrame(2);
    // Opened again after the unlock, the same dialog hides both ways to pay and shows its tips
    // node instead.
    EXPECT_FALSE(Find(kDialog + "/buttons"));
    EXPECT_TRUE(Find(kDialog + "/tips"));
}

// A Zorbit not reached yet gives nothing of itself away under its "?": neither its number nor
// its colour shows, so two different Zorbits' locked entries draw the same pixels.
class HandbookPictureTest : public HandbookTest {
protected:
    // Set in the constructor, which runs before SetUp starts the engine; inside the test body it
    // would come too late for that start.
    HandbookPictureTest() { offscreen = true; }
};

TEST_F(HandbookPictureTest, ALockedEntryShowsNeitherTheNumberNorTheColourOfItsZorbit) {
    Reach(7);
    MakePage("HandBookPanel");
    const auto entries = Entries();
    // Seven reached levels and the masked eighth make 8 entries, so back() is the locked one.
    ASSERT_EQ(entries.size(), 8u);
    HandbookItem& locked = *entries.back();
    ASSERT_TRUE(Active(locked.mask));
    locked.nameText->gameObject()->SetActive(false);  // the names differ, and are not the picture
    // The frame with the locked entry showing that Zorbit, tinted as the entry tints it or not.
    auto drawn = [&](int level, bool tinted) {
        // One entry is loaded with different rows, so its place and surroundings stay the same and
        // any change in the pixels comes from the Zorbit. The white colour must be set after Load,
        // which applies the entry's own tint.
        locked.Load(Table_zorbitStatic::Rows().At(level));
        if (!tinted) locked.icon->SetColor(engine::Color::White());
        StepFrame();
        std::vector<engine::Pixel> pixels;
        auto shot = Screenshot();
        // With no screenshot the loop does not run and the vector stays empty, which the caller
        // takes as a reason to skip the test.
        for (int y = 0; shot && y < shot->height(); ++y)
            for (int x = 0; x < shot->width(); ++x) pixels.push_back(shot->At(x, y));
        return pixels;
    };
    const auto eight = drawn(8, true);
    if (eight.empty()) GTEST_SKIP() << "no offscreen renderer in this build";
    // Load must leave the mask on, or the comparison below would not be about locked entries.
    EXPECT_TRUE(Active(locked.mask));
    EXPECT_TRUE(eight == drawn(9, true)) << "the locked entries of Zorbits 8 and 9 look different";
    // The counter-check: without the tint the two pictures must differ. Otherwise the equality
    // above could come from a tile that was hidden or not drawn at all.
    EXPECT_FALSE(drawn(8, false) == drawn(9, false)) << "the comparison sees the tile";
}

}  // namespace
