// UiFixture: a headless engine with the save store open, the screen framework's managers in
// the registry driven by a root GameCore, the persistent "Dialog" tree, scripted input and a
// record of every sound started.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Math.h"
#include "support/EngineFixture.h"

namespace engine {
class Texture;
}

class UiFixture : public EngineFixture {
protected:
    struct PlayedSound {
        std::string clip;   // "Sound/button"
        bool oneShot = false;
        bool music = false;
    };

    void SetUp() override;
    void TearDown() override;
    void ConfigureApplication(engine::ApplicationConfig& config) override;

    // The screen size of the next engine start (SetUp or RestartUi).
    engine::Vec2i screenSize{750, 1334};
    // Draw into memory (set in the test's constructor) so that screenshots can be taken.
    bool offscreen = false;
    // Offscreen only: the frame as it is drawn now; nullptr otherwise.
    std::shared_ptr<engine::Texture> Screenshot();

    // Starts the registry on the root object (its first frame initialises the managers).
    void StartUi();
    // Ends the run as a restart would and starts a fresh one on the same data folder.
    void RestartUi();

    // The object at a scene path; nullptr (and a failure) when it is missing.
    engine::GameObject* At(std::string_view path);
    // The centre of an object's rect on the screen, in pixels.
    engine::Vec2 ScreenCentre(engine::GameObject& object);
    // Taps the object's centre with the scripted pointer and plays the frames it takes.
    void Tap(engine::GameObject& object);
    void Tap(std::string_view path) {
        if (engine::GameObject* o = At(path)) Tap(*o);
    }
    // Plays everything queued on the scripted input.
    void PlayInput();

    // Names of the effects started so far ("button"), in order (music left out); Clear forgets them.
    std::vector<std::string> SoundNames() const;
    void ClearSounds() { sounds.clear(); }

    engine::ScriptedInput* input = nullptr;
    std::vector<PlayedSound> sounds;
};
