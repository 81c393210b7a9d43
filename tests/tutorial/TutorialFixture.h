// TutorialFixture: the headless engine with the save store open, the screen framework's
// managers and the tutorial manager in the registry, the persistent "Dialog" tree and
// scripted input; restarts keep the data folder, as a new start of the game would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Math.h"
#include "support/ScreenFixture.h"

class TutorialPanel;
class TutorialManager;

class TutorialFixture : public ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Keys a test stores before the registry starts (they are read at start-up).
    virtual void BeforeStart() {}
    void StartGame();
    // Flushes the store, ends the run and starts a fresh one on the same data folder.
    void Restart();

    TutorialManager& tutorial();
    TutorialPanel* overlay();
    // Raises an event without arguments.
    static void Raise(int eventType);
    // A UI object at a full scene path under the Dialog tree ("Dialog/DialogRoot/NormalUI/
    // MainPanel/BattleRoot/gridBg"), made with its missing parents, centred at `pos` with `size`.
    engine::GameObject& Place(std::string_view path, engine::Vec2 pos, engine::Vec2 size);
    // A button there that counts its clicks.
    engine::GameObject& PlaceButton(std::string_view path, engine::Vec2 pos, engine::Vec2 size, int* clicks);
    std::vector<std::string> Tips() const;
    // Counts of the two battle hold events, by value.
    std::vector<std::string> holds;
};
