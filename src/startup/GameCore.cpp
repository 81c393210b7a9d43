// The root object's component.
#include "startup/GameCore.h"

#include "battle/BattleViews.h"
#include "core/RootManager.h"
#include "data/SaveDataManager.h"
#include "engine/input/Input.h"
#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "startup/Wiring.h"
#include "ui/dialogs/SaveProblemNotice.h"

void GameCore::Start() {
    if (SaveDataManager::IsOpen()) SaveDataManager::SaveInt(SaveKeys::adDayIsOk_IsShow, 0);
    engine::DontDestroyOnLoad(gameObject());
    engine::Input::SetMultiTouchEnabled(false);  // only one touch is tracked
    m_layerConnections = Startup::ConnectLayers();
    BattleViews::KeepBulletsApart();
    RootManager::Instance().InitAllManagers();
    engine::Application::SetTargetFrameRate(kFrameRate);
    m_nextAutoSave = engine::Time::timeAsDouble() + kAutoSaveSeconds;
    m_autoSaveScheduled = true;
}

void GameCore::Update() {
    RootManager::Instance().UpdateAll();
    SaveProblemNotice::ShowPending();
    // Repeats on game time, like every other timer of the game: a paused app does not save
    // on this clock (it saved when it was paused). A long frame saves once, not once per
    // missed interval.
    if (m_autoSaveScheduled && engine::Time::timeAsDouble() >= m_nextAutoSave) {
        while (m_nextAutoSave <= engine::Time::timeAsDouble()) m_nextAutoSave += kAutoSaveSeconds;
        AutoSaveOffFrame();
    }
}

void GameCore::LateUpdate() { RootManager::Instance().LateUpdateAll(); }

void GameCore::OnApplicationFocus(bool hasFocus) { RootManager::Instance().FocusAll(hasFocus); }

void GameCore::OnApplicationPause(bool paused) {
    if (paused) AutoSave();
}

void GameCore::OnApplicationQuit() { AutoSave(); }

void GameCore::OnDestroy() {
    RootManager::Instance().DestroyAll();
    m_layerConnections.clear();
}

void GameCore::AutoSave() {
    // The store opens in the loading scene; a root object made without it has nothing to save.
    if (SaveDataManager::IsOpen()) SaveDataManager::Flush();
}

void GameCore::AutoSaveOffFrame() {
    if (SaveDataManager::IsOpen()) SaveDataManager::FlushOffFrame();
}
