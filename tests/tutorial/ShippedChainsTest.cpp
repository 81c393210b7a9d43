// The three chains as a new player meets them on the shipped screens, drawn offscreen: at every
// step the message lies clear of what the step lights (and of the board while a battle is on),
// the lit control is the one the message names, the finger stands beside it, the screen reads
// cleanly, and once a chain has ended nothing of the tutorial is left on screen, also after a
// restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "core/CommonMethod.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/object/Ref.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "panels/BattleScreenFixture.h"
#include "startup/startAnimePanel.h"
#include "support/LayoutCheck.h"
#include "tutorial/SpotlightMasks.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialNode_1.h"
#include "tutorial/TutorialNode_2.h"
#include "tutorial/TutorialNode_3.h"
#include "tutorial/TutorialPanel.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;

constexpr const char* kBoard = "Dialog/DialogRoot/NormalUI/MainPanel/BattleRoot/gridBg";
constexpr const char* kHealthBar = "Dialog/DialogRoot/NormalUI/MainPanel/BOSS形象/hpBar";
constexpr const char* kMonsters = "Dialog/DialogRoot/NormalUI/MainPanel/BattleRoot/MonsterRoot";
constexpr const char* kEndlessStone = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/gridBg (2)/石头/矩形_9_拷贝_144";
constexpr const char* kWorkerDialog = "Dialog/UIRoot/HintBoxUI/SelectWorkerDialog";
constexpr const char* kChooseBtn = "Dialog/UIRoot/HintBoxUI/SelectWorkerDialog/bg/chooseBtn";
constexpr const char* kFirstFactory = "Dialog/DialogRoot/NormalUI/StartPanel/middle/MiningPanel(Clone)/list/Viewport/factoriesRoot/WorkShopItem(Clone)";

GameObject* Find(std::string_view path) {
    GameObject* o = GameObject::FindGlobal(path);
    return o && o->activeInHierarchy() ? o : nullptr;
}

GameObject* FirstRowButton() {
    GameObject* list = Find(TutorialNode_3::kAdvancementListPath);
    return list && list->childCount() > 0 ? list->GetChild(0)->Find("Button") : nullptr;
}

GameObject* FirstClaim() {
    GameObject* list = Find(std::string(TutorialNode_2::kMilestonePanelPath) + "/bg/list/Viewport/Content");
    return list && list->childCount() > 0 ? list->GetChild(0)->Find("getBtn") : nullptr;
}

// One step of a chain as the player sees it.
struct StepRow {
    int chain;
    int step;
    const char* message;                  // the message shown with it
    std::function<GameObject*()> target;  // what it lights (or, with nothing lit, what the player must reach)
    const char* word;                     // named by the message and shown on the lit control's label
    bool battle;                          // the board is in play: the message stays off it
    bool passing;                         // says its word and goes: hidden a moment later
    bool ends = false;                    // the chain's last step: it hands over as it is shown
};

GameObject* Path(const char* p) { return Find(p); }

const std::vector<StepRow>& Rows() {
    static const std::vector<StepRow> rows = {
        {1, 1, "BOSS倒计时结束前消灭BOSS即可过关", [] { return Path(TutorialNode_1::kBossCountdownPath); }, nullptr, true, false},
        {1, 2, "滑动棋盘，相同的佐比特相遇就会合成", [] { return Path(TutorialNode_1::kGridBgPath); }, nullptr, true, false},
        {1, 3, "这是石头，消灭它可以获得奖励", [] { return Path(TutorialNode_1::kStonePath); }, nullptr, true, false},
        {1, 4, "战斗开始了，加油！", nullptr, nullptr, true, true},
        {1, 6, "点击技能按钮，挑选一个技能",
         [] { return CommonMethod::FindChildByName(Path(TutorialNode_1::kBattleRootPath), "jinengBtnCom"); }, nullptr, true, false},
        {1, 7, "选择一张技能卡", [] { return Path(TutorialNode_1::kCardLayoutPath); }, nullptr, false, false},
        {2, 1, "点击里程碑，看看有什么奖励", [] { return Path(TutorialNode_2::kMilestoneBtnPath); }, "里程碑", false, false},
        {2, 2, "领取第一个里程碑奖励", [] { return FirstClaim(); }, "领取", false, false},
        {2, 3, "前往合成页面", [] { return Path(TutorialNode_2::kSynthesisTabPath); }, "合成", false, false},
        {2, 4, "这里展示无尽试炼的最佳阵容", [] { return Path(TutorialNode_2::kSynthesisRectPath); }, nullptr, false, false},
        {2, 5, "无尽试炼可以挑战更高的关卡", [] { return Path(TutorialNode_2::kSynthesisImagePath); }, "无尽试炼", false, false},
        {2, 6, "点击开始无尽试炼",
         [] { return Path("Dialog/DialogRoot/NormalUI/StartPanel/middle/hechengPanel(Clone)/Image/stratBtn"); }, "开始", false, false},
        {2, 7, "消灭石头能获得更多奖励", [] { return Path(kEndlessStone); }, nullptr, true, false},
        {2, 8, "尽力坚持更多关卡吧", nullptr, nullptr, true, true},
        {2, 9, "保存本次的阵容", [] { return Path(TutorialNode_2::kSaveBtnPath); }, "保存", false, false},
        {3, 1, "进入学院，提升佐比特", [] { return Path(TutorialNode_3::kAcademyTabPath); }, "学院", false, false},
        {3, 2, "点击升级按钮，提升佐比特等级", [] { return FirstRowButton(); }, "升级", false, false},
        {3, 3, "升级成功，攻击力提高了", nullptr, nullptr, false, false},
        {3, 4, "挖矿已解锁，前往挖矿页面", [] { return Path(TutorialNode_3::kMiningTabPath); }, nullptr, false, false},
        {3, 5, "点击矿山获得金币", [] { return Path(TutorialNode_3::kMineTapPath); }, nullptr, false, false},
        {3, 6, "点击工位，安排工人", [] { return Path((std::string(kFirstFactory) + "/Content/WorkerPrefab(Clone)").c_str()); },
         nullptr, false, false},
        {3, 7, "选择一个佐比特", [] { return Path(TutorialNode_3::kFirstWorkerRowPath); }, nullptr, false, false},
        {3, 8, "确认选择", [] { return Path(kChooseBtn); }, "确", false, false},
        {3, 9, "工人会持续为你生产", nullptr, nullptr, false, true, true},
    };
    return rows;
}

engine::Rect ScreenRectOf(const GameObject& o) {
    engine::UiSystem::UpdateNow();
    return engine::RectLayout::ScreenRect(*o.rectTransform(), nullptr);
}

bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Show(const engine::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) + " x " +
           std::to_string(int(r.height)) + ")";
}

// Every label shown on the object or below it.
std::string LabelOf(GameObject& o) {
    std::string all;
    for (engine::Text* t : o.GetComponentsInChildren<engine::Text>(false)) all += t->text() + " ";
    return all;
}

// The parts of the overlay that are drawn or catch a touch.
std::vector<std::string> OverlayShown() {
    std::vector<std::string> shown;
    TutorialPanel* panel = TutorialManager::HasInstance() ? TutorialManager::Instance().panel() : nullptr;
    if (!panel) return shown;
    for (engine::Graphic* g : panel->gameObject()->GetComponentsInChildren<engine::Graphic>(false)) {
        if (!g->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<engine::Text*>(g); t && t->text().empty()) continue;
        shown.push_back(g->gameObject()->name());
    }
    return shown;
}

class ShippedChains : public BattleScreenFixture {
protected:
    ShippedChains() { offscreen = true; }
    void SetUp() override {
        BattleScreenFixture::SetUp();
        SaveDataManager::DeleteKey(SaveKeys::FirstGame);
        SaveDataManager::DeleteKey(SaveKeys::TutorialStep);
        TutorialManager::ResetInstanceForTests();
        auto& bus = Core::Events::EventManager::Instance();
        connections.push_back(bus.AddListener(Core::Events::EventType::Battle_CountDownStop,
                                              [this](bool v) { holds.push_back(std::string("count ") + (v ? "on" : "off")); }));
        connections.push_back(bus.AddListener(Core::Events::EventType::Battle_ToggleNextGameStop,
                                              [this](bool v) { holds.push_back(std::string("next ") + (v ? "on" : "off")); }));
        Note(Core::Events::EventType::TowerCompose, "merge");
    }
    // The battle held and released by chain 1, in order.
    std::vector<std::string> holds;
    // The intro of a first start, tapped away once it is ready: the first battle begins.
    void PassTheIntro() {
        StartGame();
        GameObject* intro = Panel("startAnimePanel");
        ASSERT_TRUE(intro);
        StepSeconds(2.0);
        Tap(*intro->GetComponent<startAnimePanel>()->touchBtn.Get()->gameObject());
        StepFrame(3);
        ASSERT_TRUE(Panel("MainPanel"));
        StepFrame(2);
    }
    // Swipes on the board until the battle reports a merge.
    void MergeOnce() {
        const int before = Count("merge");
        for (int i = 0; i < 14 && Count("merge") == before; ++i) Swipe("ADSW"[i % 4]);
        ASSERT_GT(Count("merge"), before) << "no merge in 14 swipes";
    }
    void TearDown() override {
        BattleScreenFixture::TearDown();
        TutorialManager::ResetInstanceForTests();
    }
    static TutorialManager& Tutorial() { return TutorialManager::Instance(); }
    static TutorialPanel* Overlay() { return TutorialManager::Instance().panel(); }
    static int Step() { return TutorialManager::Instance().GetStep(); }
    static int Stored() { return SaveDataManager::LoadInt(SaveKeys::TutorialStep, -1); }
    std::string Problems() { return logs().Dump(); }

    void TapAt(engine::Vec2 p) {
        input->Tap(p);
        while (input->pendingFrames() > 0) StepFrame();
        StepFrame();
    }
    // A tap on the dark part of the screen, clear of every lit control.
    void TapAnywhere() { TapAt({40.0f, 40.0f}); }
    void Answer(const char* button) {
        if (Panel("HintBox")) Tap(std::string(kHintBox) + "HintBox/bg/" + button);
    }

    // The step just shown: checked against its row, drawn and checked by the layout check.
    void Reached(int chain, int step) {
        const std::string where = "chain " + std::to_string(chain) + " step " + std::to_string(step);
        SCOPED_TRACE(where);
        const auto row = std::find_if(Rows().begin(), Rows().end(), [&](const StepRow& r) { return r.chain == chain && r.step == step; });
        ASSERT_NE(row, Rows().end());
        // A chain's last step hands over (or ends the tutorial) as it is shown.
        if (row->ends) {
            ASSERT_EQ(Tutorial().chain, chain + 1) << Problems();
        } else {
            ASSERT_EQ(Tutorial().chain, chain) << Problems();
            ASSERT_EQ(Step(), step + 1) << Problems();
        }
        TutorialPanel* panel = Overlay();
        ASSERT_NE(panel, nullptr);
        visited.insert({chain, step});
        StepFrame();

        GameObject* box = panel->msg.Get()->gameObject()->parent();
        ASSERT_TRUE(box->activeInHierarchy()) << "no message";
        EXPECT_EQ(panel->msg.Get()->text(), row->message);
        const engine::Rect message = ScreenRectOf(*box);
        GameObject* target = row->target ? row->target() : nullptr;
        if (row->target) {
            ASSERT_NE(target, nullptr) << "the step's control is not shown";
            const engine::Rect lit = ScreenRectOf(*target);
            EXPECT_FALSE(Meet(message, lit)) << "the message " << Show(message) << " lies over " << target->name() << " " << Show(lit);
            if (row->word) {
                EXPECT_NE(std::string(row->message).find(row->word), std::string::npos);
                EXPECT_NE(LabelOf(*target).find(row->word), std::string::npos)
                    << "the lit " << target->name() << " reads \"" << LabelOf(*target) << "\", not \"" << row->word << "\"";
            }
            // The arrow points down at what it shows from above it.
            if (GameObject* arrow = panel->arrowObj.Get(); arrow && arrow->activeInHierarchy()) {
                EXPECT_FALSE(Meet(ScreenRectOf(*arrow), lit)) << "the arrow lies over " << target->name() << " " << Show(lit);
            }
            // The finger points at the control from beside it, clear of its label.
            if (GameObject* finger = panel->finger.Get(); finger && finger->activeInHierarchy()) {
                for (engine::Text* t : target->GetComponentsInChildren<engine::Text>(false)) {
                    EXPECT_FALSE(Meet(ScreenRectOf(*finger), ScreenRectOf(*t->gameObject())))
                        << "the finger lies over \"" << t->text() << "\"";
                }
            }
        }
        if (row->battle) {
            GameObject* board = Find(kBoard);
            ASSERT_NE(board, nullptr);
            EXPECT_FALSE(Meet(message, ScreenRectOf(*board))) << "the message " << Show(message) << " lies over the board";
            // Nor over the monster the battle is about, its name or its health bar.
            std::vector<GameObject*> fought;
            if (GameObject* bar = Find(kHealthBar)) fought.push_back(bar);
            if (GameObject* name = Find(std::string(kHealthBar) + "/BossName")) fought.push_back(name);
            if (GameObject* monsters = Find(kMonsters))
                for (std::size_t i = 0; i < monsters->childCount(); ++i)
                    if (GameObject* pic = monsters->GetChild(i)->Find("Image/pic"); pic && pic->activeInHierarchy()) fought.push_back(pic);
            for (GameObject* o : fought)
                EXPECT_FALSE(Meet(message, ScreenRectOf(*o))) << "the message " << Show(message) << " lies over " << o->name() << " "
                                                              << Show(ScreenRectOf(*o));
        }
        // "点击继续" only where a tap anywhere goes on.
        if (GameObject* hint = panel->continueHint.Get(); hint && hint->activeInHierarchy()) {
            EXPECT_EQ(panel->clickType, ClickType::fullScreen);
        }

        auto frame = Screenshot();
        ASSERT_TRUE(frame);
        const std::string name = "tutorial-" + std::to_string(chain) + "-" + std::to_string(step);
        if (const char* dir = std::getenv("ZORBITS_TEST_SHOT_DIR"); dir && *dir)
            frame->SavePng(std::filesystem::path(dir) / (name + ".png"));
        EXPECT_EQ(DescribeFindings(name, CheckLayout(*panel->gameObject())), "");

        // A passing message goes a moment later; the others stay with what they point at.
        // (The overlay may go with a last message: the box is held by a weak handle.)
        const engine::Ref<GameObject> shown(box);
        StepSeconds(TutorialPanel::kPassingMessageSeconds + 0.5);
        if (row->passing) {
            EXPECT_FALSE(shown.Get() && shown.Get()->activeInHierarchy()) << "the message stays after it has nothing left to say";
        } else {
            EXPECT_TRUE(shown.Get() && shown.Get()->activeInHierarchy()) << "the message went before its step was done";
        }
    }
    void ExpectVisited(int chain) {
        for (const StepRow& r : Rows())
            if (r.chain == chain) {
                EXPECT_TRUE(visited.count({chain, r.step})) << "chain " << chain << " step " << r.step << " not met";
            }
    }
    void ExpectNothingShown(const char* when) { EXPECT_EQ(OverlayShown(), std::vector<std::string>{}) << when; }
    // A fresh start of the game on the same store.
    void RestartGame() {
        SaveDataManager::Flush();
        RestartEngine();
        SaveDataManager::Init();
        StartGame();
    }

    std::set<std::pair<int, int>> visited;
};

}  // namespace

TEST_F(ShippedChains, FirstChainOnTheBattleScreen) {
    PassTheIntro();
    EXPECT_EQ(holds, (std::vector<std::string>{"count on", "next on"}));
    Reached(1, 1);
    TapAnywhere();
    Reached(1, 2);
    EXPECT_TRUE(Tutorial().IsSettingsLocked());  // the settings button is held while the board is lit
    for (int i = 0; i < 14 && Step() == 3; ++i) Swipe("ADSW"[i % 4]);
    ASSERT_EQ(Step(), 4) << "no merge in 14 swipes";
    Reached(1, 3);
    EXPECT_EQ(Stored(), 1004);
    TapAnywhere();
    Reached(1, 4);
    EXPECT_EQ(holds, (std::vector<std::string>{"count on", "next on", "count off", "next off"}));
    EXPECT_EQ(Stored(), 1005);
    ASSERT_TRUE(StepUntil([&] { StepSeconds(0.5); return Step() >= 7; }, 60.0)) << Problems();
    Reached(1, 6);
    Tap(*Overlay()->btn.Get());
    ASSERT_TRUE(StepUntil([&] { StepSeconds(0.1); return Step() >= 8; }, 10.0));
    Reached(1, 7);
    GameObject* cards = At(TutorialNode_1::kCardLayoutPath);
    TutorialPanel* before = Overlay();
    Tap(*cards->GetChild(0));
    EXPECT_EQ(Tutorial().chain, 2);
    EXPECT_EQ(Stored(), 2001);
    EXPECT_EQ(Overlay(), before) << "the overlay stays for the next chain";
    ExpectNothingShown("after chain 1");
    ExpectVisited(1);

    // A restart from the stored step resumes the chapter's battle, with nothing of chain 1.
    RestartGame();
    ASSERT_TRUE(Panel("MainPanel")) << Problems();
    EXPECT_EQ(Tutorial().chain, 2);
    StepSeconds(1.0);
    ExpectNothingShown("after a restart");
}

TEST_F(ShippedChains, AMergeDuringTheFirstStepSkipsToTheStoneAndOlderStepsAreRefused) {
    PassTheIntro();
    // The battle reports a merge while the countdown is still pointed at.
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::TowerCompose);
    EXPECT_EQ(Step(), 4);
    EXPECT_EQ(Stored(), 1004);
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::BattleStart);  // behind: the battle is not held again
    EXPECT_EQ(holds.size(), 2u);
    TapAnywhere();
    EXPECT_EQ(Step(), 5);
    MergeOnce();  // at 5 a merge shows nothing and stores again
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(Stored(), 1005);
}

TEST_F(ShippedChains, ARestartAtTheStoneResumesWithoutHoldingTheBattle) {
    SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
    SaveDataManager::SaveInt(SaveKeys::TutorialStep, 1004);
    StartGame();
    EXPECT_FALSE(Tutorial().IsTutorialStart());
    ASSERT_TRUE(Panel("StartPanel"));
    // The player starts the first chapter from the fight tab: only the overlay comes back.
    Tap("Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/FightPanel/ChaperCom/ChaperCom_TF/ChapterNode(Clone)(Clone)/startBtn");
    StepFrame(3);
    ASSERT_TRUE(Panel("MainPanel")) << Problems();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(holds.empty());
    MergeOnce();
    EXPECT_EQ(Stored(), 1004);
    Reached(1, 3);
    EXPECT_TRUE(holds.empty());
    TapAnywhere();
    EXPECT_EQ(Stored(), 1005);
}

TEST_F(ShippedChains, TheSixthSettingsPressDropsAStuckOverlayAndTheNextStepBringsItBack) {
    PassTheIntro();
    TapAnywhere();
    MergeOnce();
    TapAnywhere();  // step 4 shown: the chain waits for the skill button (step 5 is held)
    const std::string settings = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/topBar/Icon_Set_154";
    for (int i = 0; i < 5; ++i) Tap(settings);
    EXPECT_FALSE(Panel("PlayerSetPanel")) << "five presses are refused";
    Tap(settings);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(Panel("PlayerSetPanel")) << "the sixth goes through";
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::TowerCompose);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Tutorial().node()->settingsTapsLeft, 5);
}

TEST_F(ShippedChains, SecondChainFromTheMilestonesToTheFirstEndlessTrial) {
    SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
    SaveDataManager::SaveInt(SaveKeys::TutorialStep, 2001);
    SaveDataManager::SaveInt("NowMaxLevel", 1);
    StartGame();
    PlayerData::Instance().SetPopulation(2, 1);  // few Zorbits: the trial's stock runs out soon
    Reached(2, 1);
    Tap(TutorialNode_2::kMilestoneBtnPath);
    Reached(2, 2);
    Tap(*FirstClaim());
    Reached(2, 3);
    Tap(TutorialNode_2::kSynthesisTabPath);
    StepFrame(2);
    Reached(2, 4);
    {
        const engine::Rect lineup = ScreenRectOf(*At("Dialog/DialogRoot/NormalUI/StartPanel/middle/hechengPanel(Clone)/Image/lineup"));
        const UserGuidance::Hole& hole = Overlay()->rectMask.Get()->hole();
        EXPECT_LE(hole.left, lineup.x);
        EXPECT_LE(hole.bottom, lineup.y);
        EXPECT_GE(hole.left + hole.width, lineup.x + lineup.width);
        EXPECT_GE(hole.bottom + hole.height, lineup.y + lineup.height) << "the best line-up lies outside the lit area";
    }
    TapAnywhere();
    Reached(2, 5);
    TapAnywhere();
    Reached(2, 6);
    Tap("Dialog/DialogRoot/NormalUI/StartPanel/middle/hechengPanel(Clone)/Image/stratBtn");
    Answer("okBtn");
    ASSERT_TRUE(StepUntil([] { return Step() == 8; }, 10.0)) << Problems();
    StepFrame(2);
    Reached(2, 7);
    TapAnywhere();
    Reached(2, 8);
    for (int i = 0; i < 80 && !Panel("endlessOverPanel"); ++i) Swipe("AWDS"[i % 4]);
    ASSERT_TRUE(Panel("endlessOverPanel")) << Problems();
    StepSeconds(0.6);
    Reached(2, 9);
    // The lit control saves: the line-up is stored on the way back.
    Tap(TutorialNode_2::kSaveBtnPath);
    StepFrame(2);
    GameObject* confirm = Find("Dialog/DialogRoot/NormalUI/endlessOverPanel/anime/savePanel/trueSaveBtn");
    ASSERT_NE(confirm, nullptr) << "the save button does not lead to saving";
    EXPECT_NE(LabelOf(*confirm).find("保存"), std::string::npos);
    EXPECT_FALSE(Overlay()->rectMask.Get()->CatchesTouch(ScreenRectOf(*confirm).center())) << "the save choice lies under the mask";
    Tap(*confirm);
    ASSERT_TRUE(StepUntil([] { return Stored() == 3001; }, 10.0)) << Problems();
    EXPECT_TRUE(SaveDataManager::HasKey("Endless_towerArray_BestSave"));
    StepFrame(2);
    // Chain 2's closing step hands over to chain 3, whose first step the start screen shows
    // at once: nothing of chain 2 is left.
    EXPECT_EQ(Tutorial().chain, 3);
    Reached(3, 1);
    ExpectVisited(2);

    // A restart from the stored step: chain 3 begins again, nothing of chain 2 comes back.
    RestartGame();
    ASSERT_TRUE(Panel("StartPanel"));
    EXPECT_EQ(Stored(), 3001);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->msg.Get()->text(), "进入学院，提升佐比特");
}

TEST_F(ShippedChains, ThirdChainFromTheAcademyToTheFirstWorker) {
    SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
    SaveDataManager::SaveInt(SaveKeys::TutorialStep, 3001);
    SaveDataManager::SaveInt("MaxChapter", 2);
    SaveDataManager::SaveInt("NowMaxLevel", 6);
    SaveDataManager::SaveString("coin", "100000");
    StartGame();
    // Steps 1 to 3 on the start screen and the academy: the tab, the first upgrade, its result.
    Reached(3, 1);
    Tap(TutorialNode_3::kAcademyTabPath);
    StepFrame(3);
    Reached(3, 2);
    EXPECT_EQ(Stored(), 3003);
    Tap(*FirstRowButton());
    Reached(3, 3);
    EXPECT_EQ(Stored(), 3004);
    TapAnywhere();
    // Step 4: chapter 2 level 6 is cleared, so mining opens and its tab is pointed at.
    Reached(3, 4);
    EXPECT_TRUE(DataManager::Instance().IsUnlocked(FunctionType::mining));
    EXPECT_FALSE(Find(std::string(TutorialNode_3::kMiningTabPath) + "/MiningPanel")) << "the tab's lock cover is gone";
    TapAt({40.0f, 700.0f});  // beside the tab: a miss of the overlay
    EXPECT_EQ(Overlay()->missTapsLeft, 4);
    Tap(TutorialNode_3::kMiningTabPath);
    StepFrame(3);
    Reached(3, 5);
    for (int i = 0; i < 9; ++i) Tap(TutorialNode_3::kMineTapPath);
    EXPECT_NE(Overlay()->msg.Get()->text().find("> 1 <"), std::string::npos) << "the taps are counted down";
    Tap(TutorialNode_3::kMineTapPath);
    Reached(3, 6);
    EXPECT_FALSE(Overlay()->continueHint.Get()->activeInHierarchy()) << "only the worker slot goes on";
    Tap(*Overlay()->btn.Get());
    StepFrame(2);
    Reached(3, 7);
    Tap(TutorialNode_3::kFirstWorkerRowPath);
    Reached(3, 8);
    Tap(kChooseBtn);
    StepFrame();
    Reached(3, 9);
    EXPECT_FALSE(Find(kWorkerDialog));
    ExpectNothingShown("after chain 3");
    EXPECT_EQ(Overlay(), nullptr) << "the tutorial is over: its overlay is gone";
    const int stored = Stored();
    ExpectVisited(3);

    // A restart after the last chain: the game opens on the start screen with no tutorial.
    RestartGame();
    EXPECT_EQ(Stored(), stored);
    ASSERT_TRUE(Panel("StartPanel"));
    Tap(TutorialNode_3::kAcademyTabPath);
    StepFrame(3);
    Tap("Dialog/DialogRoot/NormalUI/StartPanel/bottom/toggle (2)");
    StepFrame(3);
    EXPECT_EQ(Overlay(), nullptr);
    ExpectNothingShown("after a restart");
}
