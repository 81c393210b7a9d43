// Save problems as the player meets them in the main scene: one hint box per event, raised
// only when no other hint box is open, closed by its button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "data/SaveDataManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "ui/CommonMethodHints.h"
#include "ui/UIManager.h"
#include "ui/dialogs/SaveProblemNotice.h"

namespace {

constexpr const char* kBox = "Dialog/UIRoot/HintBoxUI/HintBox";

class SaveProblemNoticeTest : public UiFixture {
protected:
    static std::string TextAt(const std::string& path) {
        engine::GameObject* o = engine::GameObject::FindGlobal(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<missing>";
    }
    static std::string Message() { return TextAt(std::string(kBox) + "/bg/titleText"); }
    bool BoxShown() { return UIManager::Instance().GetOpenUI("HintBox") != nullptr; }
    // A folder at the save file's name: every flush fails until it goes.
    void BlockTheFile() {
        std::filesystem::remove(SaveDataManager::FilePath());
        std::filesystem::create_directories(SaveDataManager::FilePath() / "in-the-way");
    }
    void UnblockTheFile() { std::filesystem::remove_all(SaveDataManager::FilePath()); }
};

TEST_F(SaveProblemNoticeTest, AFailedFlushIsToldOnceUntilAFlushWorksAgain) {
    StepFrame();
    BlockTheFile();
    EXPECT_FALSE(SaveDataManager::Flush());
    EXPECT_FALSE(SaveDataManager::Flush());
    StepFrame();
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(TextAt(std::string(kBox) + "/bg/tipsText"), SaveProblemNotice::kHeading);
    EXPECT_EQ(Message(), "进度无法写入存档。\n请检查存储空间和存档文件夹的权限。\n存档能够写入前，进度不会被保存。");
    Tap(std::string(kBox) + "/bg/okBtn");
    StepFrame(3);
    EXPECT_FALSE(BoxShown());

    EXPECT_FALSE(SaveDataManager::Flush());
    StepFrame(3);
    EXPECT_FALSE(BoxShown()) << "the same failure is told once";

    UnblockTheFile();
    ASSERT_TRUE(SaveDataManager::Flush());
    BlockTheFile();
    EXPECT_FALSE(SaveDataManager::Flush());
    StepFrame();
    EXPECT_TRUE(BoxShown()) << "a new failure after a good flush is told again";
}

TEST_F(SaveProblemNoticeTest, ANoticeWaitsForAnOpenHintBoxToClose) {
    StepFrame();
    CommonMethod::ShowHintBox("确定", "返回", "赛季结束", nullptr, nullptr, "请等待下一赛季开始", false, nullptr);
    BlockTheFile();
    EXPECT_FALSE(SaveDataManager::Flush());
    StepFrame(3);
    EXPECT_EQ(Message(), "请等待下一赛季开始") << "the box already open is not overwritten";
    Tap(std::string(kBox) + "/bg/okBtn");
    StepFrame(3);
    ASSERT_TRUE(BoxShown());
    EXPECT_NE(Message().find("进度无法写入存档"), std::string::npos);
}

class SaveProblemNoticeScreenshotTest : public SaveProblemNoticeTest {
protected:
    SaveProblemNoticeScreenshotTest() { offscreen = true; }
};

// The PNG goes to $ZORBITS_SCREENSHOT_DIR when set (else the test's own folder), for people
// to look at: the longest notice, the files kept aside named in it, in the box's frame.
TEST_F(SaveProblemNoticeScreenshotTest, TheNoticeIsDrawnInTheHintBox) {
    StepFrame();
    SaveDataManager::Notice notice;
    notice.kind = SaveDataManager::NoticeKind::NewStoreBesideDamaged;
    notice.setAside = {"SaveFile.sav.damaged-1", "SaveFile.sav.bak.damaged-1"};
    CommonMethod::ShowHintBox(SaveProblemNotice::kOkText, SaveProblemNotice::kCancelText, SaveProblemNotice::kHeading,
                              nullptr, nullptr, SaveProblemNotice::MessageFor(notice), false, nullptr);
    StepFrame(3);
    auto shot = Screenshot();
    if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
    const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
    EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / "save-notice.png"));
}

}  // namespace
