/*
 * Builds the loading screen in code and runs the start-up as a chain in which one server answer
 * starts the next step: clock, player id, version check, then login and scene load. The first two
 * steps share a network dialog whose button is rewired to the step that failed. Update runs beside
 * the chain: it cycles the connecting texts until loading has started, then counts frames up to a
 * target and only then lets the main scene take over. An open save notice holds back that last
 * switch.
 */
#include "startup/LoadScene.h"

#include <algorithm>
#include <string>

#include "core/AppVersion.h"
#include "core/SimpleWidgets.h"
#include "core/WordFilter.h"
#include "data/SaveDataManager.h"
#include "battle/BattleManager.h"
#include "engine/assets/Preloader.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpritePlaceholders.h"
#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/playerPanel.h"
#include "panels/workshop/WorkshopComponents.h"
#include "services/AnalyticsUtil.h"
#include "services/AppStoreClient.h"
#include "services/ClockManager.h"
#include "services/CommonMethodRequests.h"
#include "services/ServerPath.h"
#include "services/ServerRequest.h"
#include "ui/PrefabManager.h"
#include "ui/dialogs/SaveProblemNotice.h"
#include "ui/panels/UIPath.h"

// ---------------------------------------------------------------------------------------------
// The screen

void LoadScene::RegisterScene(engine::SceneManager& scenes) {
    scenes.Register(kSceneName, &LoadScene::BuildScene);
}

void LoadScene::BuildScene() {
    using namespace SimpleWidgets;
    engine::GameObject* root = MakeCanvas("LoadScene", 0);
    // The game's own pictures while it loads: the first battle's sky, its monster and a row of
    // Zorbits, the title on a veil that keeps it readable.
    auto picture = [&](engine::GameObject* parent, const char* name, const WidgetRect& rect, const char* sprite, engine::Color tint) {
        engine::Image* image = MakeImage(parent, name, rect, tint);
        image->SetSprite(engine::Sprite::Load(sprite));
        return image;
    };
    picture(root, "Background", WidgetRect::Fill(), "image/bg/G1", engine::Color::White());
    picture(root, "Veil", WidgetRect::At(0, 260, 640, 180), "ui/round", engine::Color{0, 0, 0, 0.45f})->SetType(engine::ImageType::Sliced);
    MakeText(root, "Title", WidgetRect::At(0, 260, 700, 160), "佐比特", 96, engine::Color{0.98f, 0.85f, 0.35f, 1.0f});
    picture(root, "Monster", WidgetRect::At(0, 20, 240, 240), "image/monster/A01", engine::Color::White());
    // Four tiles 140 apart, centred on the middle: x is -210, -70, 70 and 210, with the pictures
    // numbered 01 to 04.
    for (int i = 0; i < 4; ++i) {
        const std::string tile = "image/tower/0" + std::to_string(i + 1);
        picture(root, "Zorbit", WidgetRect::At(-210.0f + 140.0f * i, -230, 110, 110), tile.c_str(), engine::Color::White());
    }
    MakeText(root, "VersionText", {{1, 0}, {1, 0}, {-120, 40}, {220, 50}}, "", 24);
    engine::Image* barBack =
        MakeImage(root, "ProgressBack", {{0.5f, 0}, {0.5f, 0}, {0, 260}, {600, 36}}, engine::Color{0.2f, 0.22f, 0.3f, 1});
    engine::Image* bar = MakeImage(barBack->gameObject(), "ProgressBar", WidgetRect::Fill(),
                                   engine::Color{0.35f, 0.8f, 0.45f, 1.0f});
    // A filled image shows the part given by its fill amount, so Update can move the bar by
    // setting a value from 0 to 1.
    bar->SetType(engine::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    bar->SetFillAmount(0.0f);
    engine::Text* text = MakeText(root, "LoadingText", {{0.5f, 0}, {0.5f, 0}, {0, 200}, {700, 60}}, kConnectingTexts[0], 30);

    SimpleDialog* network = SimpleDialog::Create(root, "dialog", "Message", "网络连接失败，请检查网络后重试",
                                                 {{"confirmBtn", "重试"}});
    SimpleDialog* notice = SimpleDialog::Create(root, "MandatoryUpdateDialog", "bulletinText", "",
                                                {{"UpdateBtn", "前往更新"}, {"clearBtn", "继续游戏"}});
    // Both buttons start hidden because the version check decides which one is offered: clearBtn
    // for an accepted version, UpdateBtn for a refused one with the store app installed, and
    // neither when no answer came.
    notice->button("UpdateBtn")->gameObject()->SetActive(false);
    notice->button("clearBtn")->gameObject()->SetActive(false);
    SimpleDialog* saveNotice = SimpleDialog::Create(root, "SaveNoticeDialog", "Message", "",
                                                    {{"confirmBtn", SaveProblemNotice::kOkText}});

    // Added last, so that its fields are set when the engine calls Awake.
    auto* scene = root->AddComponent<LoadScene>();
    scene->loadingText = engine::Ref<engine::Text>(text);
    scene->progressBar = engine::Ref<engine::Image>(bar);
    scene->dialog = engine::Ref<engine::GameObject>(network->gameObject());
    // The network dialog and the save notice both call their button "confirmBtn"; looking it up
    // through its own dialog keeps the two fields on different buttons.
    scene->confirmBtn = engine::Ref<engine::Button>(network->button("confirmBtn"));
    scene->MandatoryUpdateDialog = engine::Ref<engine::GameObject>(notice->gameObject());
    scene->bulletinText = engine::Ref<engine::Text>(notice->message());
    scene->UpdateBtn = engine::Ref<engine::Button>(notice->button("UpdateBtn"));
    scene->clearBtn = engine::Ref<engine::Button>(notice->button("clearBtn"));
    scene->saveNoticeDialog = engine::Ref<engine::GameObject>(saveNotice->gameObject());
    scene->saveNoticeText = engine::Ref<engine::Text>(saveNotice->message());
    scene->saveNoticeBtn = engine::Ref<engine::Button>(saveNotice->button("confirmBtn"));
}

// A reference that yields no object is ignored, so callers can pass their fields unchecked.
void LoadScene::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void LoadScene::Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void LoadScene::Awake() {
    SaveDataManager::Init();
    // Sets how many frames the bar takes: at least 60, so about one second at 60 fps even when the
    // main scene loads faster, plus a random extra.
    m_targetTicks = static_cast<float>(60 + engine::Random::Range(0, 30));
}

void LoadScene::Start() {
    if (engine::Button* b = UpdateBtn.Get()) b->onClick.AddListener(this, &LoadScene::touchUpDataBtn);
    if (engine::Button* b = clearBtn.Get()) b->onClick.AddListener(this, &LoadScene::touchClearBtn);
    if (engine::Button* b = saveNoticeBtn.Get()) b->onClick.AddListener(this, &LoadScene::CloseSaveNotice);
    ShowSaveNotice();
    // The pictures' rules and icon set (megabytes) are read while the server is asked, not on
    // the frame that opens the first screen drawn from them.
    engine::SpritePlaceholders::Preload();
    // So are the start screen's template and pictures, which its opening frame read and made
    // (twice a frame's time at 60 fps), and what that frame made besides: the start screen's
    // music (made note by note, more than half of what was left of it) and the templates the
    // prefab store reads.
    if (engine::Application* app = engine::Application::Current()) {
        engine::Preloader& preloader = app->GetOrAddSystem<engine::Preloader>();
        // A start panel without an entry in the path table is left out of the preloading; the rest
        // is still queued.
        if (const UIPath::UIParam* screen = UIPath::Find(BattleManager::kStartPanelName)) preloader.AddTemplate(screen->path);
        preloader.Add<engine::AudioClip>(std::string("Sound/") + BattleManager::kStartMusic);
        for (const auto& [name, path] : PrefabManager::templatePaths()) preloader.Add<engine::Template>(path);
    }
    StartTask(StartUp());
}

void LoadScene::OnApplicationPause(bool paused) {
    if (paused && SaveDataManager::IsOpen()) SaveDataManager::Flush();
}

void LoadScene::OnApplicationQuit() {
    if (SaveDataManager::IsOpen()) SaveDataManager::Flush();
}

// Does nothing while a notice is open, so a further problem stays pending until a call after the
// player has closed the current one. NoticeShown comes last, once the text is on screen: with no
// dialog to show it in, the problem is not reported as shown.
void LoadScene::ShowSaveNotice() {
    engine::GameObject* shown = saveNoticeDialog.Get();
    const SaveDataManager::Notice* notice = SaveDataManager::PendingNotice();
    if (!shown || !notice || shown->activeSelf()) return;
    if (engine::Text* text = saveNoticeText.Get()) text->SetText(SaveProblemNotice::MessageFor(*notice));
    shown->SetActive(true);
    shown->SetAsLastSibling();
    SaveDataManager::NoticeShown();
}

void LoadScene::CloseSaveNotice() {
    Show(saveNoticeDialog, false);
    ShowSaveNotice();  // the next one, if a second problem came up meanwhile
}

// Runs once per scene. A retry of the clock goes through RequestServerTime instead, so the name
// check and the word filter's set-up are not repeated.
engine::Task LoadScene::StartUp() {
    if (engine::GameObject* version = gameObject()->Find("VersionText"))
        if (auto* text = version->GetComponent<engine::Text>()) text->SetText("v" + std::string(AppVersion::kString));
    playerPanel::CheckName();
    co_await ClockManager::Instance().RequestServerTimeAsync([this](bool success) { OnServerTime(success); });
    // Whatever the clock request gave.
    WordFilter::Instance().Init();
}

// The callback holds a Ref instead of a bare pointer: if the component is gone when the answer
// arrives, Get() gives null and the answer is dropped. The later requests of the chain do the
// same.
void LoadScene::RequestServerTime() {
    StartTask(ClockManager::Instance().RequestServerTimeAsync([self = engine::Ref<LoadScene>(this)](bool success) {
        if (LoadScene* scene = self.Get()) scene->OnServerTime(success);
    }));
}

void LoadScene::RequestPlayerId() {
    StartTask(CommonMethod::getPlayerId([self = engine::Ref<LoadScene>(this)](bool success, std::string id) {
        if (LoadScene* scene = self.Get()) scene->OnPlayerId(success, std::move(id));
    }));
}

// The network dialog goes away while its retry runs; a failure shows it again.
void LoadScene::RetryServerTime() {
    Show(dialog, false);
    RequestServerTime();
}

void LoadScene::RetryPlayerId() {
    Show(dialog, false);
    RequestPlayerId();
}

void LoadScene::OnServerTime(bool success) {
    engine::Button* confirm = confirmBtn.Get();
    // The clock and the id step share this button. If the clock failed once and its listener
    // stayed, a later id failure would add a second one, and a single press would then repeat both
    // requests.
    if (confirm) confirm->onClick.RemoveAllListeners();
    if (success) {
        RequestPlayerId();
        return;
    }
    if (confirm) confirm->onClick.AddListener(this, &LoadScene::RetryServerTime);
    Show(dialog, true);
}

void LoadScene::OnPlayerId(bool success, std::string playerId) {
    engine::Button* confirm = confirmBtn.Get();
    if (confirm) confirm->onClick.RemoveAllListeners();
    if (success) {
        // Must be stored before the chain goes on, because Login puts it into its request.
        tmep_charId = std::move(playerId);
        CheckForUpdates();
        return;
    }
    if (confirm) confirm->onClick.AddListener(this, &LoadScene::RetryPlayerId);
    Show(dialog, true);
}

void LoadScene::CheckForUpdates() {
    const std::string path = ServerPath::Format("/api/version/check?channel_id={0}&version={1}",
                                                {"1", std::to_string(AppVersion::Number())});
    StartTask(CommonMethod::ServerRequest<RequestResult>(
        path, [self = engine::Ref<LoadScene>(this)](bool success, std::optional<RequestResult> result) {
            if (LoadScene* scene = self.Get()) scene->CheckForUpdatesCallBack(success, std::move(result));
        }));
}

// Tells three outcomes apart. No result means the request itself failed; a result with success
// means the version is accepted, with or without a notice to read; a result without success means
// it is refused. The missing result is tested first because the other branches read the notice
// from it.
void LoadScene::CheckForUpdatesCallBack(bool success, std::optional<RequestResult> result) {
    engine::Text* bulletin = bulletinText.Get();
    if (!result) {
        // The player has to restart the game.
        if (bulletin) bulletin->SetText(kNetworkErrorText);
        // Neither button has been switched on at this point, so the dialog offers no way to go on.
        Show(MandatoryUpdateDialog, true);
        return;
    }
    if (success) {
        // Switched on before the dialog is shown, so a notice can be closed with it; without a
        // notice the dialog stays hidden and the chain goes straight on.
        Show(clearBtn, true);
        if (!result->Notice.empty()) {
            if (bulletin) bulletin->SetText(result->Notice);
            Show(MandatoryUpdateDialog, true);
            return;
        }
        Login();
        StartLoading();
        return;
    }
    // The version is refused: no way on, an update button when the store app is there.
    if (bulletin) bulletin->SetText(result->Notice);
    Show(MandatoryUpdateDialog, true);
    // The dialog is already up without a button; the answer adds the update button or leaves it
    // hidden. clearBtn is not touched, so the game cannot be continued from here.
    AppStoreClient::IsStoreInstalled([self = engine::Ref<LoadScene>(this)](bool installed) {
        if (LoadScene* scene = self.Get()) Show(scene->UpdateBtn, installed);
    });
}

// Only logs the outcome and leaves the dialog open, so the player can press the button again if
// the page did not open.
void LoadScene::touchUpDataBtn() {
    AppStoreClient::OpenGamePage([](bool opened, const std::string& message) {
        engine::Log::Info(std::string("store page: ") + (opened ? "opened" : "not opened") +
                          (message.empty() ? "" : " (" + message + ")"));
    });
}

// Resumes the accepted path where the notice stopped it, with the same two calls
// CheckForUpdatesCallBack makes when there is no notice.
void LoadScene::touchClearBtn() {
    Show(MandatoryUpdateDialog, false);
    Login();
    StartLoading();
}

// Needs the id stored by OnPlayerId. StartLoading follows without waiting for the reply, so a slow
// or failed login does not hold up the game.
void LoadScene::Login() {
    // Fire and forget: the outcome is not used.
    StartTask(CommonMethod::RequestNullData(ServerPath::Format("/api/char/login?char_id={0}", {tmep_charId}), {}));
}

void LoadScene::StartLoading() {
    engine::Application* app = engine::Application::Current();
    // Ignores the call when the loading scene is no longer the active one or a load is already
    // under way, so a second press of clearBtn cannot start another load.
    if (!app || app->scenes().activeSceneName() != kSceneName || m_loadingStarted) return;
    m_loading = app->scenes().LoadSceneAsync(kMainSceneName);
    // Keeps the main scene from taking over as soon as it is ready; Update lifts this once the bar
    // is full.
    if (m_loading) m_loading->allowSceneActivation = false;
    m_loadingStarted = true;
}

// ---------------------------------------------------------------------------------------------
// Every frame

void LoadScene::Update() {
    // Asked every frame, so a save problem that comes up during the connection or the loading is
    // shown too. It runs before noticeShown is read, so a notice opened in this frame already
    // counts.
    ShowSaveNotice();
    const engine::GameObject* saveNotice = saveNoticeDialog.Get();
    const bool noticeShown = saveNotice && saveNotice->activeSelf();
    engine::Text* text = loadingText.Get();
    if (m_loadingStarted) {
        // Advances one tick per frame whatever the real state of the load, and stops at the
        // target.
        if (m_targetTicks > static_cast<float>(m_ticks)) ++m_ticks;
        if (text) text->SetText("正在加载..." + std::to_string(m_ticks) + "%");
        // The fill is the share of the target reached: with a target of 75, tick 30 gives 0.4.
        if (engine::Image* bar = progressBar.Get())
            bar->SetFillAmount(std::min(1.0f, static_cast<float>(m_ticks) / m_targetTicks));
        if (static_cast<float>(m_ticks) >= m_targetTicks) {
            if (text) text->SetText(kLoadedText);
            // Set again every frame after the bar is full: false while a save notice is open, true
            // in the first frame after it is closed.
            if (m_loading) m_loading->allowSceneActivation = !noticeShown;
        }
        // Leaves before the connecting texts below, which would overwrite the loading text.
        return;
    }
    const engine::GameObject* network = dialog.Get();
    // While the network dialog waits for the player, the text and its timer stand still.
    if (network && network->activeSelf()) return;
    if (m_connectingTimer >= 1.0f) {
        // Steps 0, 1, 2 and back to 0; the 3 must match the length of kConnectingTexts.
        m_connectingIndex = (m_connectingIndex + 1) % 3;
        if (text) text->SetText(kConnectingTexts[m_connectingIndex]);
        // Takes off one second instead of resetting to zero, so the overshoot counts towards the
        // next text: 1.02 leaves 0.02.
        m_connectingTimer -= 1.0f;
    }
    m_connectingTimer += engine::Time::deltaTime();
}
