// The milestone, achievement and dispatch-quest screens drawn offscreen: each one draws its
// frame and its rows (the PNGs go to ZORBITS_SCREENSHOT_DIR when it is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "BattleScreenFixture.h"
#include "data/DataManager.h"
#include "data/SaveDataManager.h"
#include "engine/render/Texture.h"
#include "panels/quests/QuestPanel.h"
#include "quests/AchievementData.h"

namespace {

class QuestScreenshotTest : public BattleScreenFixture {
protected:
    QuestScreenshotTest() { offscreen = true; }
    // Share of sampled pixels that differ from the frame's first one: 0 for a flat image.
    static double Detail(const engine::Texture& shot) {
        const engine::Pixel base = shot.At(2, 2);
        int differing = 0, total = 0;
        for (int y = 0; y < shot.height(); y += 4)
            for (int x = 0; x < shot.width(); x += 4) {
                ++total;
                differing += shot.At(x, y) != base ? 1 : 0;
            }
        return total ? static_cast<double>(differing) / total : 0.0;
    }
    void Shoot(const std::string& file) {
        StepFrame(2);
        auto shot = Screenshot();
        if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
        EXPECT_GT(Detail(*shot), 0.2) << file;
        const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
        EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / file));
    }
};

constexpr const char* kTop = "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/FightPanel/top/";

}  // namespace

TEST_F(QuestScreenshotTest, TheFightPagesSubScreensAndTheQuestScreensDrawTheirFramesAndRows) {
    SaveDataManager::SaveInt("NowMaxLevel", 1);
    SaveDataManager::SaveInt("UnlockProgress", 1 << static_cast<int>(FunctionType::Quest));
    for (int kind = 1; kind <= 3; ++kind) SaveDataManager::SaveInt("playerPhotoLook_" + std::to_string(kind), 1);
    StartGame();
    AchievementData::Instance().ReportProgress(Achieve::KILL_MONSTER, "60");

    Tap(std::string(kTop) + "LichenBtn");
    Shoot("milestones.png");
    Tap(std::string(kTop).substr(0, std::string(kTop).size() - 15) + "DialogRoot/LiChengBeiPanel(Clone)/bg/backBtn");
    Tap(std::string(kTop) + "archiveBtn");
    Shoot("achievements.png");
    Tap(std::string(kTop).substr(0, std::string(kTop).size() - 15) + "DialogRoot/ArchevementPanel(Clone)/bg/backBtn");
    Tap(std::string(kTop) + "handbookBtn");
    Shoot("handbook.png");

    QuestPanel::OpenFromEntrance();
    Shoot("quests.png");
    engine::GameObject* row = At(std::string(kNormal) + "QuestPanel/bg/list/Viewport/Content")->GetChild(0);
    Tap(*row->Find("sendBtn"));
    Tap(std::string(kHintBox) + "QuestInfoDialog/bg/zorbitList/Viewport/Content/UnlockZorbit(Clone)/Icon");
    Shoot("quest-info.png");
}
