// The loading scene driven headless from the first frame to "GameRoot", against the local game
// server (and a scripted one for failures the real server cannot be made to give).
#include <fstream>
#include <regex>
#include <string>

#include "ServicesFixture.h"
#include "core/AppVersion.h"
#include "core/WordFilter.h"
#include "data/SaveDataManager.h"
#include "data/SaveFile.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/playerPanel.h"
#include "server/GameServer.h"
#include "services/ClockManager.h"
#include "startup/LoadScene.h"
#include "support/ShownPictures.h"
#include "support/LocalServer.h"

namespace {

// Writes down the loading text late in every frame of the loading bar (the scene goes away at
// the end of the frame in which the bar is full).
class LoadingTextRecorder : public engine::Component {
public:
    // Belongs to the test and must outlive this component. It is null until the test sets it, and
    // nothing is recorded before that.
    std::vector<std::string>* out = nullptr;

protected:
    // Runs after the frame's updates, so it reads the text as the bar left it. The recorder has to
    // sit on the same object as LoadScene, and a tick count of zero keeps the connecting texts
    // out.
    void LateUpdate() override {
        auto* scene = GetComponent<LoadScene>();
        if (scene && scene->ticks() > 0 && out)
            out->push_back(gameObject()->Find("LoadingText")->GetComponent<engine::Text>()->text());
    }
};

}  // namespace

class LoadSceneTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        LoadScene::RegisterScene(app().scenes());
        app().scenes().Register("GameRoot", [] { engine::GameObject::Create("GameRootMarker"); });
    }

    void StartGame() {
        app().scenes().LoadScene(LoadScene::kSceneName);
        // The scene change takes effect with the next frame, so Scene() finds nothing before this
        // step.
        StepFrame();
        ASSERT_NE(Scene(), nullptr);
    }
    // Null once the main scene has taken over, so the result must not be kept across steps that
    // may finish loading.
    LoadScene* Scene() {
        engine::GameObject* root = engine::GameObject::FindGlobal("LoadScene");
        return root ? root->GetComponent<LoadScene>() : nullptr;
    }
    bool InMainScene() { return app().scenes().activeSceneName() == "GameRoot"; }
    // Looks at the whole chain of parents: a button inside a closed dialog counts as hidden even
    // if it is active itself.
    bool Shown(const char* path) {
        engine::GameObject* o = engine::GameObject::FindGlobal(path);
        return o && o->activeInHierarchy();
    }
    std::string TextAt(const char* path) {
        engine::GameObject* o = engine::GameObject::FindGlobal(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        // Keeps a missing object apart from one whose text is empty.
        return text ? text->text() : "<none>";
    }
    void Press(const char* path) {
        engine::GameObject* o = engine::GameObject::FindGlobal(path);
        // Insists that the button is visible, so a test cannot press something the player could
        // not reach.
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        o->GetComponent<engine::Button>()->Press();
    }

    static constexpr const char* kDialog = "LoadScene/dialog";
    static constexpr const char* kConfirm = "LoadScene/dialog/Box/confirmBtn";
    // One dialog serves a refused version, a bulletin and a failed version check. The continue
    // button is shown for the bulletin alone, which is the case that lets the game go on.
    static constexpr const char* kNotice = "LoadScene/MandatoryUpdateDialog";
    static constexpr const char* kBulletin = "LoadScene/MandatoryUpdateDialog/Box/bulletinText";
    static constexpr const char* kUpdateBtn = "LoadScene/MandatoryUpdateDialog/Box/UpdateBtn";
    static constexpr const char* kClearBtn = "LoadScene/MandatoryUpdateDialog/Box/clearBtn";
    static constexpr const char* kSaveNotice = "LoadScene/SaveNoticeDialog";
    static constexpr const char* kSaveNoticeText = "LoadScene/SaveNoticeDialog/Box/Message";
    static constexpr const char* kSaveNoticeConfirm = "LoadScene/SaveNoticeDialog/Box/confirmBtn";
};

TEST_F(LoadSceneTest, FreshStartRegistersAnIdLogsInAndEntersTheMainScene) {
    LocalServer server;
    SetServerUrl(server.BaseUrl());
    auto script = UseScriptedTransport();  // the real server answers; the script records
    StartGame();
    StepFrame();
    EXPECT_EQ(TextAt("LoadScene/VersionText"), "v" + std::string(AppVersion::kString));

    std::vector<std::string> texts;
    // Added before the bar starts, so its first tick is recorded too.
    Scene()->gameObject()->AddComponent<LoadingTextRecorder>()->out = &texts;
    ASSERT_TRUE(StepUntil([&] { return InMainScene(); }));

    const std::string id = SaveDataManager::LoadString("onlyPlayerUUID", "");
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(server.Server()->Handle("/api/char/login", {{"char_id", id}}).status, 200) << "the account exists";
    // Ties the stored id to the registered one: exactly one registration went out, and it carried
    // the id found in the save.
    EXPECT_EQ(script->Count("/api/char/register?char_id=" + id + "&name="), 1u);
    EXPECT_EQ(script->Count("/api/version/check?channel_id=1&version=" + std::to_string(AppVersion::Number())), 1u);
    EXPECT_EQ(script->Count("/api/char/login?char_id=" + id), 1u);
    EXPECT_TRUE(ClockManager::Instance().synchronised());
    EXPECT_TRUE(WordFilter::Instance().IsInitialised());
    EXPECT_EQ(SaveDataManager::LoadInt("NameCheck", 0), 1);

    // The bar counts one tick a frame from 1 to its target (60 to 89), then says it is done.
    std::size_t full = 0;
    while (full < texts.size() && texts[full] != "加载完成") ++full;
    ASSERT_LT(full, texts.size()) << "the bar was never full";
    // The done text replaces the last number, so the target is full + 1. With a target of 60,
    // entries 0 to 58 read 1% to 59% and entry 59 is the done text, which makes full 59.
    EXPECT_GE(full + 1, 60u);
    EXPECT_LE(full + 1, 89u);
    for (std::size_t i = 0; i < full; ++i) EXPECT_EQ(texts[i], "正在加载..." + std::to_string(i + 1) + "%");
    for (std::size_t i = full; i < texts.size(); ++i) EXPECT_EQ(texts[i], "加载完成");
    // A normal start must not log a single error, even one that has no visible effect.
    EXPECT_EQ(logs().Count(engine::LogLevel::Error), 0u) << logs().Dump();
}

// While it loads, the game shows its own pictures: a battle's sky, a monster and Zorbits.
TEST_F(LoadSceneTest, TheLoadingScreenShowsTheGamesOwnPictures) {
    // No server is started here: the pictures have to be there from the first frame, without
    // waiting for any reply.
    StartGame();
    const auto pictures = ShownPictures(*engine::GameObject::FindGlobal("LoadScene"));
    EXPECT_EQ(CountPictures(pictures, "image/bg/"), 1);
    EXPECT_EQ(CountPictures(pictures, "image/monster/"), 1);
    EXPECT_GE(CountPictures(pictures, "image/tower/"), 3);
}

TEST_F(LoadSceneTest, StoredIdSkipsRegistration) {
    LocalServer server;
    SetServerUrl(server.BaseUrl());
    const std::string id = "0123456789abcdef0123456789abcdef";
    // Registered directly with the server, so that the login with the stored id finds an account.
    ASSERT_EQ(server.Server()->Handle("/api/char/register", {{"char_id", id}, {"name", "x"}, {"photo", "1"}}).status, 200);
    SaveDataManager::Init();
    // Has to be saved before StartGame, because the scene decides between registering and logging
    // in by whether this key exists.
    SaveDataManager::SaveString("onlyPlayerUUID", id);
    auto script = UseScriptedTransport();
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return InMainScene(); }));
    EXPECT_EQ(script->Count("/api/char/register"), 0u);
    EXPECT_EQ(script->Count("/api/char/login?char_id=" + id), 1u);
}

TEST_F(LoadSceneTest, RefusedVersionShowsTheNoticeAndStops) {
    gameserver::ServerSettings settings;
    // One above the game's own version, so the refusal holds whatever that version is.
    settings.minVersion = AppVersion::Number() + 1;
    settings.refusedNotice = "版本过低，请更新";
    LocalServer server(settings);
    SetServerUrl(server.BaseUrl());
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return Shown(kNotice); }));
    EXPECT_EQ(TextAt(kBulletin), "版本过低，请更新");
    EXPECT_FALSE(Shown(kUpdateBtn)) << "no store app on this platform";
    EXPECT_FALSE(Shown(kClearBtn)) << "the game cannot be continued";
    // The bar needs at most 89 frames, so 200 would have carried a game that had started loading
    // into the main scene.
    StepFrame(200);
    EXPECT_FALSE(InMainScene());
    EXPECT_FALSE(Scene()->loadingStarted());
}

TEST_F(LoadSceneTest, NoticeWaitsForTheContinueButton) {
    gameserver::ServerSettings settings;
    settings.notice = "今晚维护";
    LocalServer server(settings);
    SetServerUrl(server.BaseUrl());
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return Shown(kNotice); }));
    EXPECT_EQ(TextAt(kBulletin), "今晚维护");
    EXPECT_FALSE(Shown(kUpdateBtn));
    // Again longer than the bar's 89 frames: the notice holds the loading back for as long as
    // nobody presses continue.
    StepFrame(120);
    EXPECT_FALSE(Scene()->loadingStarted());
    // The connecting texts go on behind the notice.
    EXPECT_NE(TextAt("LoadScene/LoadingText").find("正在连接至服务器"), std::string::npos);
    Press(kClearBtn);
    EXPECT_FALSE(Shown(kNotice));
    ASSERT_TRUE(StepUntil([&] { return InMainScene(); }));
}

TEST_F(LoadSceneTest, DeadServerShowsTheRetryDialogAndTheRetryGoesOnOnceItIsUp) {
    LocalServer server;
    SetServerUrl(server.BaseUrl());
    // Stopped after its address was taken, so the game calls an address where nobody answers.
    server.Stop();
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return Shown(kDialog); }));
    EXPECT_FALSE(ClockManager::Instance().synchronised());
    const std::string connecting = TextAt("LoadScene/LoadingText");
    StepFrame(130);
    EXPECT_EQ(TextAt("LoadScene/LoadingText"), connecting) << "the connecting texts stop under the dialog";

    // Pressed while the server is still down: the dialog comes back.
    Press(kConfirm);
    // Needed before the wait: if the dialog were still open from the first failure, the wait would
    // succeed at once and prove nothing.
    EXPECT_FALSE(Shown(kDialog));
    ASSERT_TRUE(StepUntil([&] { return Shown(kDialog); }));

    // The game keeps the address it was given earlier, so the server has to come back on the same
    // one.
    ASSERT_TRUE(server.Start());
    Press(kConfirm);
    ASSERT_TRUE(StepUntil([&] { return InMainScene(); }));
    EXPECT_TRUE(ClockManager::Instance().synchronised());
    EXPECT_TRUE(SaveDataManager::HasKey("onlyPlayerUUID"));
}

TEST_F(LoadSceneTest, FailedRegistrationRetriesTheIdStepWithANewId) {
    // The handler holds a reference to this flag, so setting it later changes the answer to the
    // next registration.
    bool registerUp = false;
    auto script = UseScriptedTransport([&registerUp](const std::string& path) {
        // rfind with position 0 matches only at the beginning, so it tests for a prefix and
        // ignores the query behind the path.
        if (path.rfind("/api/time/sync2", 0) == 0)
            return ScriptedTransport::Reply(ScriptedTransport::Body(0, "", "{\"ServerTime\":1717171717000}"));
        if (path.rfind("/api/char/register", 0) == 0 && !registerUp) return ScriptedTransport::Refused();
        // An empty notice opens no dialog, so the start goes straight on to the next step.
        if (path.rfind("/api/version/check", 0) == 0)
            return ScriptedTransport::Reply(ScriptedTransport::Body(0, "", "{\"Notice\":\"\",\"AppURL\":\"\"}"));
        return ScriptedTransport::Reply(ScriptedTransport::Body(0, "", "{}"));
    });
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return Shown(kDialog); }));
    // A registration is tried three times before the player is asked.
    EXPECT_EQ(script->Count("/api/char/register"), 3u);
    // The id is saved only after the server has accepted it. Otherwise the next start would skip
    // registration and log in with an id the server does not know.
    EXPECT_FALSE(SaveDataManager::HasKey("onlyPlayerUUID"));
    registerUp = true;
    Press(kConfirm);
    ASSERT_TRUE(StepUntil([&] { return InMainScene(); }));
    EXPECT_EQ(script->Count("/api/time/sync2"), 1u) << "only the failed step is retried";
    // The three failed attempts and the one that succeeded after the retry.
    EXPECT_EQ(script->Count("/api/char/register"), 4u);
}

TEST_F(LoadSceneTest, VersionCheckWithoutNetworkStopsForGood) {
    auto script = UseScriptedTransport([](const std::string& path) {
        // Every other request gets a good answer, so the stop can come from the version check
        // alone.
        if (path.rfind("/api/version/check", 0) == 0) return ScriptedTransport::Refused();
        if (path.rfind("/api/time/sync2", 0) == 0)
            return ScriptedTransport::Reply(ScriptedTransport::Body(0, "", "{\"ServerTime\":1717171717000}"));
        return ScriptedTransport::Reply(ScriptedTransport::Body(0, "", "{}"));
    });
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return Shown(kNotice); }));
    EXPECT_EQ(TextAt(kBulletin), "网络请求错误请重开游戏");
    EXPECT_FALSE(Shown(kClearBtn));
    EXPECT_FALSE(Shown(kUpdateBtn));
    // The retry dialog stays closed: unlike a failed registration, this failure offers no second
    // try.
    EXPECT_FALSE(Shown(kDialog));
    StepFrame(120);
    EXPECT_FALSE(InMainScene());
    // The login comes after the version check, so it must not have been sent.
    EXPECT_EQ(script->Count("/api/char/login"), 0u);
}

TEST_F(LoadSceneTest, ADamagedSaveIsToldAndTheMainSceneWaitsForTheConfirm) {
    const auto file = engine::Settings::DataDir() / SaveDataManager::kFileName;
    // Uses the game's own file name and pass phrase, so the game can read what is written here.
    SaveFile writer(file, SaveDataManager::kDefaultPassPhrase);
    ASSERT_TRUE(writer.Write({{"coin", 5}}));
    // The second write keeps the first as the earlier state, so coin is 7 in the main file and 5
    // in the one to fall back on.
    ASSERT_TRUE(writer.Write({{"coin", 7}}));
    // The temporary stream is closed at the end of this statement, so the damaged bytes are in the
    // file before the game opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "garbage";
    LocalServer server;
    SetServerUrl(server.BaseUrl());
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return Shown(kSaveNotice); }));
    EXPECT_EQ(TextAt(kSaveNoticeText),
              "存档文件无法读取。\n已恢复为较早保存的进度。\n损坏的文件已另存为：SaveFile.sav.damaged-1");
    // The loading goes on behind the dialog. With the bar full, the unread notice is the one thing
    // left that holds back the main scene.
    ASSERT_TRUE(StepUntil([&] { return Scene()->loadingStarted() && Scene()->ticks() >= Scene()->targetTicks(); }));
    StepFrame(30);
    EXPECT_FALSE(InMainScene()) << "the player has not read it yet";
    Press(kSaveNoticeConfirm);
    EXPECT_FALSE(Shown(kSaveNotice));
    ASSERT_TRUE(StepUntil([&] { return InMainScene(); }));
    // 5 and not 7: the newer value was lost with the damaged file, and the earlier save took its
    // place.
    EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 5);
}

TEST_F(LoadSceneTest, QuittingDuringTheLoadingSceneFlushes) {
    // With every request refused the game cannot leave the loading scene, so the quit is sure to
    // happen there.
    auto script = UseScriptedTransport([](const std::string&) { return ScriptedTransport::Refused(); });
    StartGame();
    // Not followed by a Flush, so the value reaches the disk only if quitting writes it.
    SaveDataManager::SaveInt("coin", 12);
    app().Quit();
    StepFrame();
    ShutdownEngine();
    // A separate reader goes to the file itself, so a value that was merely held in memory would
    // not pass.
    SaveFile reader(engine::Settings::DataDir() / SaveDataManager::kFileName, SaveDataManager::kDefaultPassPhrase);
    const SaveFile::LoadResult stored = reader.Load();
    ASSERT_EQ(stored.status, SaveFile::LoadStatus::Loaded);
    ASSERT_TRUE(stored.entries.contains("coin"));
    EXPECT_EQ(std::get<int>(stored.entries.at("coin")), 12);
}

TEST_F(LoadSceneTest, StartLoadingOutsideTheLoadingSceneDoesNothing) {
    engine::GameObject& holder = Spawn("Elsewhere");
    auto* scene = holder.AddComponent<LoadScene>();
    // The component sits on an object outside the loading scene, so the call must neither start
    // the bar nor request a scene change.
    scene->StartLoading();
    EXPECT_FALSE(scene->loadingStarted());
    EXPECT_FALSE(app().scenes().isLoading());
}

// The first three parts are packed as a * 10000 + b * 100 + c, which makes versions comparable as
// plain numbers: 1.0.12 gives 10012, below the 10203 of 1.2.3.
TEST(AppVersionTest, NumberOfAVersionString) {
    EXPECT_EQ(AppVersion::Number("1.2.3"), 10203);
    EXPECT_EQ(AppVersion::Number("1.0.12"), 10012);
    // 2 * 10000 + 10 * 100 + 0 = 21000; the fourth part is ignored.
    EXPECT_EQ(AppVersion::Number("2.10.0.7"), 21000);
    // Missing parts count as 0.
    EXPECT_EQ(AppVersion::Number("3"), 30000);
    // A part that is no number counts as 0 and the ones after it still count: 10000 + 0 + 5.
    EXPECT_EQ(AppVersion::Number("1.x.5"), 10005);
    // A part this large counts as 0 instead of spilling over, which leaves 1 * 100 + 1 = 101.
    EXPECT_EQ(AppVersion::Number("999999.1.1"), 101);
}
