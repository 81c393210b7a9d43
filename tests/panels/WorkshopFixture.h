// WorkshopFixture: the progression screens' fixture with the mine open, the mine's offline
// dialog hook installed, and the paths of the workshop page and its dialogs; screenshots of
// the workshop's screens when drawn offscreen.
#pragma once

#include <string>
#include <string_view>

#include "ProgressionFixture.h"

class Mining;

class WorkshopFixture : public ProgressionFixture {
protected:
    static constexpr const char* kStart = "Dialog/DialogRoot/NormalUI/StartPanel";
    static constexpr const char* kMiningTab = "Dialog/DialogRoot/NormalUI/StartPanel/bottom/toggle (3)";
    static constexpr const char* kPage = "Dialog/DialogRoot/NormalUI/StartPanel/middle/MiningPanel(Clone)";
    static constexpr const char* kMine = "Dialog/DialogRoot/NormalUI/StartPanel/middle/MiningPanel(Clone)/Mining/Mine/tapButton";
    static constexpr const char* kHintBox = "Dialog/UIRoot/HintBoxUI/";

    void SetUp() override;
    void TearDown() override;
    // Mining open from the start (a test that wants it locked overrides this).
    void BeforeStart() override;

    // The mine of the feature manager; nullptr while mining is locked.
    static Mining* Mine();
    // Opens the start screen and switches to the workshop tab.
    void OpenWorkshop();
    // The i-th factory item of the page (nullptr when missing).
    static engine::GameObject* FactoryItemAt(std::size_t i);
    // A path below the first factory item, as a full scene path (every item has the same
    // name, so a scene path reaches the first one only).
    static std::string FactoryPath(std::string_view below);
    // The object below the i-th factory item when it is shown, else nullptr.
    static engine::GameObject* ItemPart(std::size_t i, std::string_view below);
    // Taps it; fails the test when it is not shown.
    void PressItem(std::size_t i, std::string_view below);
    // Offscreen only: the frame as drawn now is not empty (at least `colours` distinct colours
    // on a coarse grid) and the screen at `root` reads cleanly as drawn (nothing off its frame,
    // no text over text, readable contrast); written as <name>.png into ZORBITS_TEST_SHOT_DIR
    // when that is set.
    void ExpectDrawn(const std::string& name, std::string_view root, std::size_t colours = 8);
};

// The same, drawn offscreen.
class WorkshopShots : public WorkshopFixture {
protected:
    WorkshopShots() { offscreen = true; }
};
