// ProgressionFixture: the headless engine with the save store open, the screen framework's
// managers and the data manager in the registry, the progression screens registered, the
// clock time fixed and movable, adverts that grant at once, and a record of sounds and tips.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/RootManager.h"
#include "support/ScreenFixture.h"
#include "ui/panels/BaseUI.h"

class ProgressionFixture : public ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Called before the registry starts: store keys a test wants read at start-up.
    virtual void BeforeStart() {}
    // Called with the registry's table before it starts: managers a fixture adds.
    virtual void AddManagers(std::vector<ManagerSlot>&) {}

    // The clock time every daily rule reads (2024-03-10 12:00:00 at start).
    DateTime now{2024, 3, 10, 12, 0, 0};

    // Opens a panel by name and steps two frames (its first frame has run).
    engine::GameObject* Open(std::string_view name, UIArgs args = {});
    // The active object at a scene path ("" -> nullptr).
    static engine::GameObject* Find(std::string_view path);
    // Taps an object at a path and fails the test when it is not there.
    void Press(std::string_view path);
    // Makes a page from the template registry under a plain parent and runs its first frame.
    engine::GameObject* MakePage(std::string_view name);
    // Texts of the floating tips shown so far, oldest first.
    std::vector<std::string> Tips() const;
    std::vector<std::string> SoundNames() const;
    // Steps frames (sleeping a little) until done() or the real time runs out.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 15.0);
    // What the analytics file holds, one JSON line each.
    std::vector<std::string> AnalyticsLines() const;

    // Sets the unlock mask (bits of FunctionType); from BeforeStart, for features open at start-up.
    static void StoreUnlocked(std::initializer_list<int> featureBits);

    struct PlayedSound {
        std::string clip;
        bool music = false;
    };
    std::vector<PlayedSound> sounds;

private:
    void StartGame();
};
