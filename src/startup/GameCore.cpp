// The root object's component.
#include "startup/GameCore.h"

#include "core/RootManager.h"
#include "core/SaveStoreHooks.h"
#include "engine/input/Input.h"
#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "startup/LayerHooks.h"
#include "startup/ManagerTable.h"
#include "ui/dialogs/SaveProblemNotice.h"

ENGINE_REGISTER_COMPONENT(GameCore, "GameCore");

void GameCore::Start() {
    if (SaveStoreHooks::SaveInt) SaveStoreHooks::SaveInt("adDayIsOk_IsShow", 0);
    engine::DontDestroyOnLoad(gameObject());
    engine::Input::SetMultiTouchEnabled(false);  // only one touch is tracked
    InstallLayerHooks();
    RootManager::DefaultManagerTable = &FixedManagerTable;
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
        // The disk's write and sync would cost this frame tens of milliseconds.
        if (SaveStoreHooks::FlushOffFrame) SaveStoreHooks::FlushOffFrame();
        else AutoSave();
    }
}

void GameCore::LateUpdate() { RootManager::Instance().LateUpdateAll(); }

void GameCore::OnApplicationFocus(bool hasFocus) { RootManager::Instance().FocusAll(hasFocus); }

void GameCore::OnApplicationPause(bool paused) {
    if (paused) AutoSave();
}

void GameCore::OnApplicationQuit() { AutoSave(); }

void GameCore::OnDestroy() { RootManager::Instance().DestroyAll(); }

void GameCore::AutoSave() {
    if (SaveStoreHooks::Flush) SaveStoreHooks::Flush();
}
