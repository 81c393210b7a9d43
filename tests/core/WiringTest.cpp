// The start-up wiring: every seam bound, and a program that forgets one stops at once, naming
// it, instead of running with a call that does nothing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "battle/BattleScreen.h"
#include "battle/BattleSkillSystem.h"
#include "core/LockUtility.h"
#include "core/RootManager.h"
#include "panels/battle/MainPanel.h"
#include "startup/Wiring.h"

namespace {

// Rewires the whole game when a test is done, whatever it left unbound.
class Wiring : public ::testing::Test {
protected:
    void TearDown() override { Startup::WireGame(); }
};

TEST_F(Wiring, TheGameProgramsWiringLeavesNoSeamUnbound) {
    EXPECT_NO_THROW(Startup::WireGame());
    EXPECT_TRUE(RootManager::GameTable.Bound());
    EXPECT_TRUE(LockUtility::SaveStore.Bound());
    EXPECT_TRUE(BattleSkillSystem::Skills.Bound());
    EXPECT_TRUE(BattleScreen::Screens.Bound());
    EXPECT_TRUE(MainPanel::Tutorial.Bound());
}

TEST_F(Wiring, ASkippedBindingStopsTheStartNamingTheSeam) {
    for (const char* seam : {"RootManager::GameTable", "LockUtility::SaveStore", "BattleSkillSystem::Skills",
                             "BattleScreen::Screens", "MainPanel::Tutorial"}) {
        SCOPED_TRACE(seam);
        try {
            Startup::WireGame(seam);
            ADD_FAILURE() << "the start went on";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("start-up: seams left unbound: ") + seam);
        }
    }
}

TEST_F(Wiring, ACallThroughAnUnboundSeamNamesIt) {
    Startup::WireGame();
    BattleScreen::Screens.Unbind();
    try {
        BattleScreen::Screens.Get();
        ADD_FAILURE() << "an unbound seam answered";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "seam \"BattleScreen::Screens\" is not bound");
    }
}

}  // namespace
