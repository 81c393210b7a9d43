// A control that is still locked looks locked: every control of the start screen and its
// pages whose tap only says how to unlock it ("…解锁…") shows the padlock before the tap.
// Each control is pressed as a player would, on a fresh player's screens and on those of a
// player with the workshop open but dispatch still closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "data/DataManager.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "ui/UIManager.h"

namespace {

const std::string kStart = "Dialog/DialogRoot/NormalUI/StartPanel";

// The padlock drawn on the control, or under it up to the next control.
bool ShowsPadlock(const engine::GameObject& control) {
    std::vector<const engine::GameObject*> stack{&control};
    while (!stack.empty()) {
        const engine::GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy() || (o != &control && o->GetComponent<engine::Selectable>())) continue;
        for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
        const auto* image = o->GetComponent<engine::Image>();
        if (image && image->isActiveAndEnabled() && image->sprite() && image->sprite()->name() == "ui/icon/lock") return true;
    }
    return false;
}

class LockedControls : public ProgressionFixture {
protected:
    void BeforeStart() override {
        if (workshopOpen) StoreUnlocked({static_cast<int>(FunctionType::mining)});
    }

    // Taps every active button and toggle under `within` (the whole start screen unless told),
    // one at a time from the page, and returns those whose tap says "unlock" though they
    // showed no padlock.
    std::vector<std::string> LockedWithoutPadlock(const std::string& page, const std::string& within = kStart) {
        std::vector<std::string> paths;
        std::vector<const engine::GameObject*> stack{Find(within)};
        while (!stack.empty()) {
            const engine::GameObject* o = stack.back();
            stack.pop_back();
            if (!o || !o->activeInHierarchy()) continue;
            for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
            if (const auto* c = o->GetComponent<engine::Selectable>(); c && c->isActiveAndEnabled()) paths.push_back(o->Path());
        }
        std::vector<std::string> faults;
        for (const std::string& path : paths) {
            engine::GameObject* control = Find(path);
            if (!control) continue;
            const bool padlock = ShowsPadlock(*control);
            const std::size_t before = Tips().size();
            Press(path);
            StepFrame(2);
            const std::vector<std::string> tips = Tips();
            for (std::size_t i = before; i < tips.size(); ++i)
                if (tips[i].find("解锁") != std::string::npos && !padlock) faults.push_back(path + " says \"" + tips[i] + "\"");
            // Back to the page: whatever the tap opened is closed.
            for (const char* other : {"dayPanel", "LiChengBeiPanel", "HandBookPanel", "ArchevementPanel", "EndlessRankPanel",
                                      "playerPanel", "GainPowerPanel", "getGoldPanel", "ExplorePanel", "HintBox", "HintBoxMin"})
                UIManager::Instance().CloseUI(other, true);
            StepFrame(2);
            if (!Find(page)) Press(pageTab);
            StepFrame(2);
        }
        return faults;
    }

    bool workshopOpen = false;
    std::string pageTab;
};

TEST_F(LockedControls, AFreshPlayersLockedControlsShowThePadlock) {
    ASSERT_TRUE(Open("StartPanel"));
    // The pages a fresh player can open: the battle page, the synthesis page, the academy.
    const struct {
        const char* tab;
        const char* page;
    } pages[] = {{"toggle (2)", "FightPanel(Clone)"}, {"toggle", "hechengPanel(Clone)"}, {"toggle (1)", "xueYuanPanel(Clone)"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        pageTab = kStart + "/bottom/" + p.tab;
        Press(pageTab);
        StepFrame(2);
        const std::string page = kStart + "/middle/" + p.page;
        ASSERT_TRUE(Find(page)) << "the page opens";
        const std::vector<std::string> faults = LockedWithoutPadlock(page);
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
}

class LockedWorkshopControls : public LockedControls {
protected:
    LockedWorkshopControls() { workshopOpen = true; }
    // The start screen on its workshop page; false when the page does not open.
    bool OpenWorkshop() {
        if (!Open("StartPanel")) return false;
        pageTab = kStart + "/bottom/toggle (3)";
        Press(pageTab);
        StepFrame(2);
        return Find(page) != nullptr;
    }
    const std::string page = kStart + "/middle/MiningPanel(Clone)";
};

TEST_F(LockedWorkshopControls, TheWorkshopsDispatchShowsThePadlockUntilItOpens) {
    ASSERT_TRUE(OpenWorkshop()) << "the workshop page opens";
    const std::vector<std::string> faults = LockedWithoutPadlock(page);
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// The check itself, shown a planted fault: the dispatch entrance with its padlock taken off
// is the one control it reports.
TEST_F(LockedWorkshopControls, AnEntranceWithItsPadlockTakenOffIsReported) {
    ASSERT_TRUE(OpenWorkshop()) << "the workshop page opens";
    engine::GameObject* lock = Find(page + "/Mining/questBtn/lock");
    ASSERT_TRUE(lock) << "the dispatch entrance shows its padlock";
    lock->SetActive(false);
    // The page's own controls only: a tab tapped on the way would build the page afresh.
    const std::vector<std::string> faults = LockedWithoutPadlock(page, page);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults.front().rfind(page + "/Mining/questBtn says", 0), 0u) << faults.front();
}

}  // namespace
