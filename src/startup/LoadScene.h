// The loading scene "Loading": opens the save store, synchronises the clock, obtains the
// player's server id, asks the server whether this version may run, reports the login, and
// loads the main scene "GameRoot" behind a loading bar.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/ServerReplies.h"

namespace engine {
class AsyncOperation;
class Button;
class GameObject;
class Image;
class SceneManager;
class Task;
class Text;
}  // namespace engine

// The steps: connecting (texts cycling each second) → clock synchronised → player id known →
// version accepted → login sent → loading (one tick per frame) → full bar → "GameRoot".
// A failed clock or id request stops on `dialog` until `confirmBtn` retries that step; a
// version check that fails at the network level stops for good on the notice dialog; a notice
// waits for `clearBtn`; a refused version shows the server's notice and never goes on.
class LoadScene : public engine::Component {
public:
    static constexpr const char* kSceneName = "Loading";
    static constexpr const char* kMainSceneName = "GameRoot";
    static constexpr const char* kConnectingTexts[3] = {"正在连接至服务器.", "正在连接至服务器..", "正在连接至服务器..."};
    static constexpr const char* kNetworkErrorText = "网络请求错误请重开游戏";
    static constexpr const char* kLoadedText = "加载完成";

    // The "Loading" scene's builder: its screen and this component on the root "LoadScene".
    static void BuildScene();
    static void RegisterScene(engine::SceneManager& scenes);

    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::GameObject> MandatoryUpdateDialog;
    engine::Ref<engine::Text> bulletinText;
    engine::Ref<engine::Button> UpdateBtn;
    engine::Ref<engine::Button> clearBtn;
    // Tells of a save problem (the main scene's hint box is not there yet); the main scene
    // waits behind it until the player confirms.
    engine::Ref<engine::GameObject> saveNoticeDialog;
    engine::Ref<engine::Text> saveNoticeText;
    engine::Ref<engine::Button> saveNoticeBtn;
    std::string tmep_charId;

    void CheckForUpdates();
    void CheckForUpdatesCallBack(bool success, std::optional<RequestResult> result);
    void touchUpDataBtn();
    void touchClearBtn();
    void OnServerTime(bool success);
    void OnPlayerId(bool success, std::string playerId);
    void Login();
    void StartLoading();

    int ticks() const { return m_ticks; }
    float targetTicks() const { return m_targetTicks; }
    bool loadingStarted() const { return m_loadingStarted; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // The store is open from Awake on: leaving now must not lose what changed since.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void ShowSaveNotice();
    void CloseSaveNotice();
    engine::Task StartUp();
    void RequestServerTime();
    void RequestPlayerId();
    void RetryServerTime();
    void RetryPlayerId();
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
    static void Show(const engine::Ref<engine::Button>& button, bool shown);

    int m_ticks = 0;
    float m_targetTicks = 60.0f;
    bool m_loadingStarted = false;
    std::shared_ptr<engine::AsyncOperation> m_loading;
    int m_connectingIndex = 0;
    float m_connectingTimer = 0.0f;
};
