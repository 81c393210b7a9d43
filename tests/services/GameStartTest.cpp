// The whole start-up as the player meets it: the loading scene against the local game server,
// the main scene's managers, the battle scene, then the first screen, drawn offscreen.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "ServicesFixture.h"
#include "battle/BattleManager.h"
#include "core/RootManager.h"
#include "data/ProgressFixture.h"
#include "data/LevelData.h"
#include "data/SaveDataManager.h"
#include "engine/assets/Preloader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "startup/GameCore.h"
#include "startup/LoadScene.h"
#include "startup/startAnimePanel.h"
#include "startup/Wiring.h"
#include "tables/ChapterLevels.h"
#include "support/LocalServer.h"
#include "tutorial/TutorialManager.h"

namespace {

constexpr const char* kNormalLayer = "Dialog/DialogRoot/NormalUI/";

class GameStartTest : public ServicesFixture {
protected:
    void ConfigureApplication(engine::ApplicationConfig& config) override {
        if (auto renderer = engine::OffscreenRenderer::Create({750, 1334})) config.renderer = std::move(renderer);
    }

    void SetUp() override {
        ServicesFixture::SetUp();
        Startup::ResetLayers();
    }

    // What the game's entry point does.
    void StartGame() {
        SetServerUrl(server.BaseUrl());
        LoadScene::RegisterScene(app().scenes());
        app().scenes().Register(LoadScene::kMainSceneName,
                                [] { engine::GameObject::Create("GameRoot")->AddComponent<GameCore>(); });
        app().scenes().LoadScene(LoadScene::kSceneName);
    }

    static engine::GameObject* Panel(const std::string& name) {
        engine::GameObject* o = engine::GameObject::FindGlobal(kNormalLayer + name);
        return o && !o->IsDestroyed() && o->activeInHierarchy() ? o : nullptr;
    }

    // Distinct colours on a coarse grid of the frame as drawn now: a black or empty frame has
    // one. With ZORBITS_TEST_SHOT_DIR set, the frame is also written there as a PNG.
    std::size_t ColoursOnScreen(const std::string& shotName) {
        auto* renderer = dynamic_cast<engine::OffscreenRenderer*>(&app().renderer());
        if (!renderer) return 0;
        engine::UiSystem::UpdateNow();
        renderer->DrawNow();
        auto frame = renderer->CaptureFrame();
        if (const char* dir = std::getenv("ZORBITS_TEST_SHOT_DIR"); dir && *dir)
            renderer->SaveScreenshot(std::filesystem::path(dir) / (shotName + ".png"));
        std::set<engine::Pixel> colours;
        for (int y = 0; y < frame->height(); y += 23)
            for (int x = 0; x < frame->width(); x += 17) colours.insert(frame->At(x, y));
        return colours.size();
    }

    // What the tap that starts a battle would otherwise read and make in its own frame is
    // there already: the battle screen, the saved level's boss and background, the music.
    void ExpectBattleScreenPreloaded() {
        const engine::Preloader* preloader = app().FindSystem<engine::Preloader>();
        ASSERT_NE(preloader, nullptr) << "nothing was preloaded";
        EXPECT_EQ(preloader->pending(), 0u);
        EXPECT_TRUE(engine::Resources::IsCached<engine::Template>("ui_prefab/panel/MainPanel"));
        EXPECT_TRUE(engine::Resources::IsCached<engine::Template>("prefab/battle/Tower"));
        EXPECT_TRUE(engine::Resources::IsCached<engine::AudioClip>("Sound/战斗"));
        // No chapter is running in either case: the next battle is level 1 of chapter 1.
        ASSERT_LT(LevelData::Instance().chapter, 1);
        ChapterLevelRecord level;
        ASSERT_TRUE(ChapterLevels::TryGetLevelRecord(1, 1, level));
        EXPECT_TRUE(engine::Resources::IsCached<engine::Sprite>("image/monster/" + level.monster)) << level.monster;
        EXPECT_TRUE(engine::Resources::IsCached<engine::Sprite>("image/bg/" + level.bg)) << level.bg;
    }

    LocalServer server;
};

TEST_F(GameStartTest, FirstLaunchShowsTheIntroAndItsTapStartsTheFirstBattle) {
    StartGame();
    ASSERT_TRUE(StepUntil([] { return Panel(startAnimePanel::kName) != nullptr; }, 30.0))
        << "the intro did not open; scene " << app().scenes().activeSceneName();
    auto* intro = Panel(startAnimePanel::kName)->GetComponent<startAnimePanel>();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(StepUntil([&] { return intro->touchBtn.Get() && intro->touchBtn.Get()->interactable(); }));
    StepFrame(30);
    EXPECT_GT(ColoursOnScreen("intro"), 2u) << "the intro's title and lines are not drawn";
    ExpectBattleScreenPreloaded();
    intro->touchBtn.Get()->onClick.Invoke();

    ASSERT_TRUE(StepUntil([] { return Panel("MainPanel") != nullptr; })) << "no battle screen after the intro";
    StepFrame(30);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::FirstGame, -1), 0);
    EXPECT_EQ(Panel(startAnimePanel::kName), nullptr);
    EXPECT_GT(ColoursOnScreen("first-battle"), 8u);
}

TEST_F(GameStartTest, APlayerPastTheFirstPlayLandsOnTheStartScreen) {
    SaveDataManager::Init();
    SaveDataManager::SaveInt("FirstGame", 0);
    SaveDataManager::SaveInt("TutorialStep", 99001);
    ASSERT_TRUE(SaveDataManager::Flush());
    SaveDataManager::ResetForTests();

    StartGame();
    ASSERT_TRUE(StepUntil([] { return Panel("StartPanel") != nullptr; }, 30.0))
        << "no start screen; scene " << app().scenes().activeSceneName();
    StepFrame(30);
    EXPECT_EQ(Panel(startAnimePanel::kName), nullptr);
    EXPECT_GT(ColoursOnScreen("start-screen"), 8u);
    ExpectBattleScreenPreloaded();
}

}  // namespace
