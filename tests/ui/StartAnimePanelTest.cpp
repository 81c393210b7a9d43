// The first-launch intro: opened by name, its cues, and the tap that ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "data/SaveDataManager.h"
#include "startup/startAnimePanel.h"
#include "ui/UIManager.h"
#include "ui/sound/AudioPlayManager.h"

namespace {

constexpr const char* kPanel = "Dialog/DialogRoot/NormalUI/startAnimePanel";

class StartAnimePanelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SaveDataManager::SaveInt(startAnimePanel::kFirstGameKey, 1);
    }

    bool Open() const { return engine::GameObject::FindGlobal(kPanel) != nullptr && !engine::GameObject::FindGlobal(kPanel)->IsDestroyed(); }
};

TEST_F(StartAnimePanelTest, TheTapAfterTheIntroRunsTheCallbackStoresFirstGameZeroAndCloses) {
    int called = 0;
    int firstGameSeenByCallback = -1;
    engine::GameObject* panel = UIManager::Instance().OpenUI("startAnimePanel", [&] {
        ++called;
        firstGameSeenByCallback = SaveDataManager::LoadInt(startAnimePanel::kFirstGameKey, -1);
    });
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetComponent<startAnimePanel>(), nullptr);
    EXPECT_TRUE(AudioPlayManager::IsSoundClose()) << "the intro plays without music";

    // A tap before the intro has finished does nothing.
    Tap(std::string(kPanel) + "/touchBtn");
    EXPECT_EQ(called, 0);

    for (int i = 0; i < 8; ++i) StepFrameWith(0.3);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"叹号", "心1"}));

    Tap(std::string(kPanel) + "/touchBtn");
    StepFrame();
    EXPECT_EQ(called, 1);
    // The callback runs before the key is written.
    EXPECT_EQ(firstGameSeenByCallback, 1);
    EXPECT_EQ(SaveDataManager::LoadInt(startAnimePanel::kFirstGameKey, -1), 0);
    EXPECT_FALSE(AudioPlayManager::IsSoundClose());
    EXPECT_FALSE(Open());
}

TEST_F(StartAnimePanelTest, ClosingBeforeTheCuesCancelsThem) {
    engine::GameObject* panel = UIManager::Instance().OpenUI("startAnimePanel");
    ASSERT_NE(panel, nullptr);
    panel->GetComponent<startAnimePanel>()->touchOvre();
    for (int i = 0; i < 8; ++i) StepFrameWith(0.3);
    EXPECT_TRUE(SoundNames().empty());
    EXPECT_EQ(SaveDataManager::LoadInt(startAnimePanel::kFirstGameKey, -1), 0);
    EXPECT_FALSE(Open());
}

}  // namespace
