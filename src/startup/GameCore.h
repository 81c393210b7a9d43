// The root object's component: turns the engine's lifecycle calls on the main scene's root
// object into the manager registry's passes, and writes the save store at its flush points.
#pragma once

#include <vector>

#include "core/EventManager.h"
#include "engine/object/Component.h"

// Engine call                  what happens
//   first frame (Start)        the start-up below
//   every frame                RootManager.UpdateAll, then the autosave clock (written off
//                              the frame, on the save store's writer thread)
//   late in every frame        RootManager.LateUpdateAll
//   focus gained or lost       RootManager.FocusAll(flag)
//   paused / resumed           AutoSave when paused; nothing when resumed
//   about to quit              AutoSave
//   destroyed                  RootManager.DestroyAll
// Start-up: store 0 under "adDayIsOk_IsShow", keep the root object across scene changes,
// switch multi-touch off, connect the layers' listeners (Startup::ConnectLayers, held until
// the root object is destroyed), initialise every manager, set the frame rate to 60 and save every
// 120 s of game time from then on. A manager's Init that throws stops the start-up there
// (the engine logs it): no frame rate, no autosave.
class GameCore : public engine::Component {
public:
    static constexpr float kAutoSaveSeconds = 120.0f;
    static constexpr int kFrameRate = 60;

    // Writes the save store's cache to the save file before it returns (a test's root object
    // records the calls).
    virtual void AutoSave();
    // The same, left to the store's writer thread: the disk's write and sync would cost the
    // frame tens of milliseconds.
    virtual void AutoSaveOffFrame();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    bool m_autoSaveScheduled = false;
    double m_nextAutoSave = 0.0;  // game time, seconds
    std::vector<Core::Events::ScopedConnection> m_layerConnections;
};
