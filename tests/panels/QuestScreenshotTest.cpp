// The milestone, achievement and dispatch-quest screens drawn offscreen as a player reaches
// them on the shipped templates: each shows the texts, qualities and rewards of what it lists,
// and passes the layout check (the PNGs go to ZORBITS_SCREENSHOT_DIR when it is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BattleScreenFixture.h"
#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "data/DataManager.h"
#include "data/SaveDataManager.h"
#include "economy/EconomyManager.h"
#include "engine/object/GameObject.h"
#include "economy/Mining.h"
#include "engine/assets/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/quests/QuestPanel.h"
#include "quests/AchievementData.h"
#include "quests/QuestFeatureManager.h"
#include "support/LayoutCheck.h"

namespace {

constexpr const char* kTop = "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/FightPanel/top/";
constexpr const char* kSub = "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/DialogRoot/";

class QuestScreenshotTest : public BattleScreenFixture {
protected:
    QuestScreenshotTest() { offscreen = true; }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        BattleScreenFixture::TearDown();
    }
    // Draws the screen, checks its layout and keeps the picture for people to look at.
    void Shoot(const std::string& file, const std::string& root, LayoutCheckOptions options = {}) {
        StepFrame(2);
        auto shot = Screenshot();
        if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
        if (engine::GameObject* screen = At(root)) {
            const auto findings = CheckLayout(*screen, options);
            EXPECT_TRUE(findings.empty()) << DescribeFindings(file, findings);
        }
        const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
        EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / file));
    }
    static std::string TextOf(engine::GameObject* o) {
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    // Every draw of the shared random generator gives this value.
    static void Draw(double value) {
        engine::Random::SetSource([value] { return value; });
    }
};

// What a quest row or the quest dialog shows of one quest.
struct QuestCard {
    std::string quality;
    std::string qualitySprite;
    std::string time;
    std::string baseSprite, baseAmount;
    std::string extraSprite, extraAmount;
};

void ExpectCard(engine::GameObject* root, const QuestCard& card) {
    ASSERT_TRUE(root);
    auto text = [&](const char* path) {
        engine::GameObject* o = root->Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : std::string("<none>");
    };
    auto sprite = [&](const char* path) {
        engine::GameObject* o = root->Find(path);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name() : std::string("<none>");
    };
    EXPECT_EQ(text("quality/Text"), card.quality);
    EXPECT_EQ(sprite("quality"), card.qualitySprite);
    EXPECT_EQ(text("timeText"), card.time);
    EXPECT_EQ(sprite("reward0"), card.baseSprite);
    EXPECT_EQ(text("reward0/Text"), card.baseAmount);
    EXPECT_EQ(sprite("reward1"), card.extraSprite);
    EXPECT_EQ(text("reward1/Text"), card.extraAmount);
}

}  // namespace

TEST_F(QuestScreenshotTest, TheMilestoneAndAchievementScreensShowTheirRowsAndRewards) {
    SaveDataManager::SaveInt("NowMaxLevel", 1);
    StartGame();
    AchievementData::Instance().ReportProgress(Achieve::KILL_MONSTER, "60");

    Tap(std::string(kTop) + "LichenBtn");
    engine::GameObject* entry = At(std::string(kSub) + "LiChengBeiPanel(Clone)/bg/list/Viewport/Content")->GetChild(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(TextOf(entry->Find("titleText")), "第1章 第1关");
    engine::GameObject* rewards = entry->Find("rewardRoot");
    ASSERT_EQ(rewards->childCount(), 2u);
    EXPECT_EQ(TextOf(rewards->GetChild(0)->Find("cntText")), "500");
    EXPECT_EQ(TextOf(rewards->GetChild(1)->Find("cntText")), "5");
    EXPECT_TRUE(Shown(entry->Find("getBtn")));
    Shoot("milestones.png", std::string(kSub) + "LiChengBeiPanel(Clone)");
    Tap(std::string(kSub) + "LiChengBeiPanel(Clone)/bg/backBtn");

    Tap(std::string(kTop) + "archiveBtn");
    engine::GameObject* list = At(std::string(kSub) + "ArchevementPanel(Clone)/bg/list/Viewport/Content");
    ASSERT_EQ(list->childCount(), 16u);
    engine::GameObject* kills = list->GetChild(static_cast<std::size_t>(Achieve::KILL_MONSTER) - 1);
    EXPECT_EQ(TextOf(kills->Find("progressText")), "50/50") << "60 counted, shown up to the target";
    EXPECT_EQ(TextOf(kills->Find("coinRoot/coinText")), BigNumber::Format(BigInteger(10000)));
    EXPECT_EQ(TextOf(kills->Find("zorbitRoot/zorbitText")), "x2");
    EXPECT_TRUE(Shown(kills->Find("getBtn")));
    EXPECT_EQ(TextOf(list->GetChild(static_cast<std::size_t>(Achieve::NORMAL_LEVEL_PASS) - 1)->Find("progressText")),
              "0-0/1-10");
    Shoot("achievements.png", std::string(kSub) + "ArchevementPanel(Clone)");
    Tap(std::string(kSub) + "ArchevementPanel(Clone)/bg/backBtn");
}

// The quest list and the quest dialog as the game fills them: the mine turns out 4 coins a
// second, shown as 14.4K an hour, so the coin extra of quest 1 is 14400.
TEST_F(QuestScreenshotTest, TheQuestScreensShowEachQuestsQualityTimeAndRewards) {
    SaveDataManager::SaveInt("UnlockProgress",
                             (1 << static_cast<int>(FunctionType::Quest)) | (1 << static_cast<int>(FunctionType::mining)));
    for (int kind = 1; kind <= 3; ++kind) SaveDataManager::SaveInt("playerPhotoLook_" + std::to_string(kind), 1);
    Draw(5 / 120.0);  // the list drawn when the quests open: quest 1 (quality 1, 3 hours, stones and coins)
    StartGame();
    ASSERT_EQ(EconomyManager::Instance().mining()->GetTotalOutput(), 4);

    QuestPanel::OpenFromEntrance();
    Draw(0.99);
    StepFrame();
    const std::string list = std::string(kNormal) + "QuestPanel/bg/list/Viewport/Content";
    ASSERT_EQ(At(list)->childCount(), 2u);
    const QuestCard first{"普通", "image/quality_green", "探险时间:3小时",
                          "image/道具-突破石", "x5", "image/金币高清", "x" + BigNumber::Format(BigInteger(14400))};
    for (std::size_t i = 0; i < 2; ++i) {
        engine::GameObject* row = At(list)->GetChild(i);
        EXPECT_EQ(TextOf(row->Find("nameText")), "矿场寻宝  需派遣1个佐比特");
        EXPECT_EQ(TextOf(row->Find("descText")), "探索宝物丰富的矿洞");
        ExpectCard(row, first);
        EXPECT_TRUE(Shown(row->Find("sendBtn")));
        EXPECT_TRUE(Shown(row->Find("adRefreshBtn")));
    }

    // Replaced after an advert: the advert pool at 0.99 gives quest 12 (epic, 9 hours, Zorbits).
    Tap(*At(list)->GetChild(1)->Find("adRefreshBtn"));
    ASSERT_TRUE(StepUntil([&] { return QuestFeatureManager::Instance().questManager()->QuestId(1) == 12; }, 5.0));
    StepFrame();
    engine::GameObject* epic = At(list)->GetChild(1);
    EXPECT_EQ(TextOf(epic->Find("nameText")), "征兵入伍  需派遣3个佐比特");
    ExpectCard(epic, {"史诗", "image/quality_purple", "探险时间:9小时", "image/道具-突破石", "x20", "image/res_pop1", "x4"});
    // The first row the same way: at 0.05 the advert pool gives quest 5 (rare, 6 hours, rune stones).
    Draw(0.05);
    Tap(*At(list)->GetChild(0)->Find("adRefreshBtn"));
    ASSERT_TRUE(StepUntil([&] { return QuestFeatureManager::Instance().questManager()->QuestId(0) == 5; }, 5.0));
    StepFrame();
    EXPECT_EQ(TextOf(At(list)->GetChild(0)->Find("nameText")), "科技研发  需派遣2个佐比特");
    ExpectCard(At(list)->GetChild(0),
               {"稀有", "image/quality_blue", "探险时间:6小时", "image/道具-突破石", "x10", "image/fushi", "x10"});
    Shoot("quests.png", std::string(kNormal) + "QuestPanel");
    Draw(0.99);

    Tap(*At(list)->GetChild(1)->Find("sendBtn"));  // the epic quest; the rows were drawn again
    const std::string info = std::string(kHintBox) + "QuestInfoDialog";
    ASSERT_TRUE(Panel("QuestInfoDialog"));
    EXPECT_EQ(TextAt(info + "/bg/nameText"), "征兵入伍");
    EXPECT_EQ(TextAt(info + "/bg/descText"), "征集新兵入伍");
    ExpectCard(At(info + "/bg"), {"史诗", "image/quality_purple", "探险时间:9小时", "image/道具-突破石", "x20", "image/res_pop1", "x4"});
    Tap(info + "/bg/zorbitList/Viewport/Content/UnlockZorbit(Clone)/Icon");
    EXPECT_TRUE(Shown(At(info + "/bg/slots/slot0/icon")));
    EXPECT_FALSE(Shown(At(info + "/bg/slots/slot1/icon")));
    EXPECT_EQ(TextAt(info + "/bg/startBtn/Text"), "开始派遣");
    EXPECT_EQ(TextAt(info + "/bg/adStartBtn/Text"), "看广告派遣");
    Shoot("quest-info.png", info);
}
