// Every screen the game opens, opened as the game opens it (its own opener or the arguments
// its opener passes, lists filled: a rank board of eight rows with long names, a skill offer,
// the sweep, the hint boxes, the quests, the workshop, every kind of achievement), on the
// reference screen and on a tall phone with a notch, and read by the layout check. An error
// logged while it opens is a finding too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "LateSave.h"
#include "core/BigInteger.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/runtime/Settings.h"
#include "panels/battle/MainPanel.h"
#include "panels/battle/rank/EndlessRankPanel.h"
#include "panels/progression/HandBook.h"
#include "panels/quests/QuestDialogs.h"
#include "panels/quests/QuestPanel.h"
#include "quests/QuestManager.h"
#include "tables/Table_task_data.h"
#include "panels/workshop/OfflineIncomeDialog.h"
#include "server/GameServer.h"
#include "startup/startAnimePanel.h"
#include "support/LayoutCheck.h"
#include "support/LocalServer.h"
#include "ui/CommonMethodHints.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

using Shape = ScreenShape;

using LateSave::kNowMs;

class FilledScreens;

struct Screen {
    const char* name;
    // What the check reads: an open panel's name, or a scene path.
    const char* root;
    std::function<void(FilledScreens&)> open;
};

class FilledScreens : public BattleScreenFixture, public testing::WithParamInterface<std::tuple<Shape, Screen>> {
public:
    static constexpr const char* kStart = "Dialog/DialogRoot/NormalUI/StartPanel/";
    static constexpr const char* kFight = "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/FightPanel/";
    static constexpr const char* kBattle = "Dialog/DialogRoot/NormalUI/MainPanel/";

    using BattleScreenFixture::StepSeconds;
    using BattleScreenFixture::StepUntil;
    using BattleScreenFixture::Panel;
    using BattleScreenFixture::Tap;
    using BattleScreenFixture::now;
    using BattleScreenFixture::Active;
    using BattleScreenFixture::TextAt;

    FilledScreens() {
        screenSize = std::get<0>(GetParam()).size;
        // Drawn for people to look at when asked for: $ZORBITS_SCREENSHOT_DIR/<screen>_<shape>.png.
        offscreen = std::getenv("ZORBITS_SCREENSHOT_DIR") != nullptr;
    }

    void SetUp() override {
        BattleScreenFixture::SetUp();
        engine::Settings::Set(engine::Screen::kNotchHeightSetting, std::to_string(std::get<0>(GetParam()).notch));
        server = std::make_unique<LocalServer>();
        server->SetNowMs(kNowMs);
        engine::Settings::Set(engine::Settings::kServerUrl, server->BaseUrl());
        now = CommonMethod::FromUnixMs(kNowMs);
        SeedBoard();
        // A player well into the game: five chapters reached, every function open, Zorbits up to 12,
        // coins, tech coins and stones to spend.
        LateSave::Store(5);
        StartGame();
        StepSeconds(0.5);
    }

    void TearDown() override {
        BattleScreenFixture::TearDown();
        server.reset();
    }

    // The own row and seven others, two of them with names as long as a name may be.
    void SeedBoard() { LateSave::SeedGroup(*server); }

    void Open(const char* name, UIArgs args = {}) { UIManager::Instance().OpenUI(name, nullptr, std::move(args)); }
    // Into a chapter's first level, as the fight page's start does.
    MainPanel& Battle() {
        EventManager::Instance().Dispatch(EventType::OnGameStart, 1, false);
        StepSeconds(1.5);
        MainPanel* panel = MainPanel::GetOpen();
        if (!panel) throw std::runtime_error("the battle screen did not open");
        return *panel;
    }

    // A Zorbit reached whose picture is still for sale, tapped in the handbook.
    void OpenHandbookEntry() {
        Tap(std::string(kFight) + "top/handbookBtn");
        StepSeconds(0.5);
        for (HandbookItem* item : Panel("StartPanel")->GetComponentsInChildren<HandbookItem>())
            if (item->zorbitData.id == 5 && item->itemBtn.Get()) {
                Tap(*item->itemBtn.Get()->gameObject());
                return;
            }
        throw std::runtime_error("the handbook shows no fifth Zorbit");
    }

    std::unique_ptr<LocalServer> server;
};

const Screen kScreens[] = {
    {"StartScreen", "StartPanel", [](FilledScreens&) {}},
    {"SignIn", "dayPanel", [](FilledScreens& t) { t.Tap(std::string(FilledScreens::kFight) + "top/dayBtn"); }},
    {"Milestones", "StartPanel", [](FilledScreens& t) { t.Tap(std::string(FilledScreens::kFight) + "top/LichenBtn"); }},
    {"Achievements", "StartPanel", [](FilledScreens& t) { t.Tap(std::string(FilledScreens::kFight) + "top/archiveBtn"); }},
    {"Pause", "PlayerSetPanel", [](FilledScreens& t) { t.Battle().TouchSetingBtn(); }},
    {"Handbook", "StartPanel", [](FilledScreens& t) { t.Tap(std::string(FilledScreens::kFight) + "top/handbookBtn"); }},
    {"HandbookEntry", "HandBookDialog", [](FilledScreens& t) { t.OpenHandbookEntry(); }},
    // The same entry for a player short of the picture's tech coins: its buy button is dimmed.
    {"HandbookEntryShortOfCoins", "HandBookDialog",
     [](FilledScreens& t) {
         PlayerData& player = PlayerData::Instance();
         player.AddTechCoin(BigInteger(10) - player.TechCoin);
         t.OpenHandbookEntry();
     }},
    {"Synthesis", "StartPanel", [](FilledScreens& t) { t.Tap(std::string(FilledScreens::kStart) + "bottom/toggle"); }},
    {"Tech", "StartPanel", [](FilledScreens& t) { t.Tap(std::string(FilledScreens::kStart) + "bottom/toggle (4)"); }},
    {"Unlocking", "openHechengPanel", [](FilledScreens& t) { t.Open("openHechengPanel", {3}); }},
    {"EndlessOver", "endlessOverPanel", [](FilledScreens& t) { t.Battle().showEndlessGameOver(12, true); }},
    {"QuestInfo", "QuestInfoDialog",
     [](FilledScreens& t) {
         // The first quest's send button, as the player taps it on the quest list.
         t.Open("QuestPanel");
         t.StepSeconds(0.5);
         engine::GameObject* send = FilledScreens::Panel("QuestPanel")->Find("bg/list/Viewport/Content/QuestItem(Clone)/sendBtn");
         if (!send) throw std::runtime_error("the quest list shows no quest to send");
         t.Tap(*send);
     }},
    {"QuestFinished", "FinishQuestDialog",
     [](FilledScreens& t) {
         // The first quest sent with one Zorbit, its time run, and its reward collected.
         const auto tap = [&t](engine::GameObject* panel, const std::string& path) {
             engine::GameObject* o = panel ? panel->Find(path) : nullptr;
             if (!o) throw std::runtime_error("no " + path + " to tap");
             t.Tap(*o);
             t.StepSeconds(0.3);
         };
         t.Open("QuestPanel");
         t.StepSeconds(0.5);
         const std::string row = "bg/list/Viewport/Content/QuestItem(Clone)/";
         tap(FilledScreens::Panel("QuestPanel"), row + "sendBtn");
         engine::GameObject* picks = FilledScreens::Panel("QuestInfoDialog");
         picks = picks ? picks->Find("bg/zorbitList/Viewport/Content") : nullptr;
         engine::GameObject* pick = nullptr;
         for (std::size_t i = 0; picks && i < picks->childCount() && !pick; ++i)
             if (engine::GameObject* c = picks->GetChild(i); !c->IsDestroyed() && c->activeInHierarchy()) pick = c;
         tap(pick, "Icon");
         tap(FilledScreens::Panel("QuestInfoDialog"), "bg/startBtn");
         t.now = t.now.AddSeconds(Table_task_data::Rows().At(QuestPanel::Quests()->QuestId(0)).duration + 1);
         t.StepSeconds(0.5);
         tap(FilledScreens::Panel("QuestPanel"), row + "getBtn");
     }},
    {"Workshop", "StartPanel", [](FilledScreens& t) { t.Tap(std::string(FilledScreens::kStart) + "bottom/toggle (3)"); }},
    {"Sweep", "LootPanel", [](FilledScreens& t) { t.Open("LootPanel", UIArgs{std::any(2)}); }},
    {"SweepResult", "LootOverPanel", [](FilledScreens& t) { t.Open("LootOverPanel", UIArgs{BigInteger(1200), BigInteger(34567)}); }},
    {"GainPower", "GainPowerPanel", [](FilledScreens& t) { t.Open("GainPowerPanel"); }},
    {"GoldShop", "getGoldPanel", [](FilledScreens& t) { t.Open("getGoldPanel"); }},
    {"Player", "playerPanel", [](FilledScreens& t) { t.Open("playerPanel"); }},
    {"Avatars", "photoPanel", [](FilledScreens& t) { t.Open("photoPanel"); }},
    {"Quests", "QuestPanel", [](FilledScreens& t) { t.Open("QuestPanel"); }},
    {"Compose", "composePanel", [](FilledScreens& t) { t.Open("composePanel", {3, 4}); }},
    {"FactoryUpgrade", "FactoryUpgradeDialog", [](FilledScreens& t) { t.Open("FactoryUpgradeDialog", {1}); }},
    {"FactoryInfo", "FactoryInfoDialog", [](FilledScreens& t) { t.Open("FactoryInfoDialog", {1}); }},
    {"SelectWorker", "SelectWorkerDialog", [](FilledScreens& t) { t.Open("SelectWorkerDialog", {0, 0}); }},
    {"OfflineIncome", "OfflineIncomeDialog", [](FilledScreens&) { OfflineIncomeDialog::Show(123456, 3 * 3600.0); }},
    {"HintBox", "HintBox",
     [](FilledScreens&) {
         CommonMethod::ShowHintBox("继续试炼", "重新开始", "继续试炼", nullptr, nullptr, "补充当前试炼阵容", true, nullptr);
     }},
    {"HintBoxAdvert", "HintBox",
     [](FilledScreens&) {
         CommonMethod::ShowHintBoxAlt("看广告", "取消", "提示", nullptr, nullptr, "观看广告获得奖励", true, nullptr);
     }},
    {"HintBoxMin", "HintBoxMin",
     [](FilledScreens&) { CommonMethod::ShowHintBoxMin("确定", "取消", "确定要重新开始吗？", nullptr, nullptr); }},
    {"GetGoods", "GetGoodsHintBox",
     [](FilledScreens&) { CommonMethod::ShowGetGoodsHintBox({"gold", "pop3"}, {"12345", "2"}); }},
    {"Intro", "startAnimePanel",
     [](FilledScreens& t) {
         UIManager::Instance().OpenUI("startAnimePanel", [] { EventManager::Instance().Dispatch(EventType::OnGameStart, 1, false); });
         t.StepSeconds(3.0);  // the intro has played and waits for the tap
     }},
    {"ChapterWon", "GameOverPanel",
     [](FilledScreens& t) { t.Battle().showGameOver(true, 15, BigInteger(123456789), BigInteger(4321)); }},
    {"ChapterLost", "GameOverPanel", [](FilledScreens& t) { t.Battle().showGameOver(false, 7, BigInteger(5000), BigInteger(0)); }},
    {"Undo", "withdrawPanel", [](FilledScreens& t) { t.Battle().showWithdraw(false); }},
    {"Revive", "revivePanel", [](FilledScreens& t) { t.Battle().showRevivePanel(); }},
    {"Reorder", "gameSortPanel", [](FilledScreens& t) { t.Battle().showGameSortPanel(); }},
    {"RankedOver", "RankEndlessGameOverPanel",
     [](FilledScreens& t) { t.Battle().showRankEndlessGameOver(18, BigInteger(98765)); }},
    {"MiningLost", "MiningGameOverPanel", [](FilledScreens& t) { t.Battle().showMiningGameOverPanel(false); }},
    {"EndRunQuestion", "gameOverTipsPanel", [](FilledScreens& t) {
         t.Battle();
         t.Open("gameOverTipsPanel", UIArgs{1});
     }},
    {"Academy", "StartPanel", [](FilledScreens& t) { t.Tap(std::string(FilledScreens::kStart) + "bottom/toggle (1)"); }},
    {"RankBoard", "EndlessRankPanel",
     [](FilledScreens& t) {
         // The board is filled by the group's reply, which comes on the network thread: a
         // count of frames alone is outrun by frames that cost little.
         EndlessRankPanel::GroupData.reset();
         t.Open("EndlessRankPanel");
         ASSERT_TRUE(t.StepUntil([] { return EndlessRankPanel::GroupData != nullptr; })) << "the group's ranking never came";
         t.StepSeconds(1.0);
     }},
    {"GlobalRank", "GlobalRankDialog",
     [](FilledScreens& t) {
         // Opened from the board's button, as the player opens it: the countdown runs to the
         // end of the board's season.
         EndlessRankPanel::GroupData.reset();
         t.Open("EndlessRankPanel");
         ASSERT_TRUE(t.StepUntil([] { return EndlessRankPanel::GroupData != nullptr; })) << "the group's ranking never came";
         t.StepSeconds(0.5);
         t.Tap("Dialog/UIRoot/HintBoxUI/EndlessRankPanel/bg/GlobalRankButton");
         t.StepSeconds(1.0);
         const std::string countdown = t.TextAt("Dialog/UIRoot/HintBoxUI/GlobalRankDialog/bg/CountDownText");
         // The template's "剩余时间：" alone, without the days and hours left, is blank.
         if (countdown.size() <= std::string("剩余时间：").size())
             throw std::runtime_error("the global list's countdown is blank: \"" + countdown + "\"");
     }},
    {"SkillAcquired", "SkillAcquiredDialog", [](FilledScreens& t) {
         t.Battle();
         t.Open("SkillAcquiredDialog", UIArgs{std::vector<int>{1}});
     }},
    {"MiningWon", "MiningGameOverPanel",
     [](FilledScreens& t) {
         // The boss of the fight under way, whose rewards the result shows.
         LateSave::StoreMineBoss();
         t.Battle().showMiningGameOverPanel(true);
     }},
    // The strong line-up wins the first level at once: "选择技能" stands where the boss was.
    {"Battle", "MainPanel", [](FilledScreens& t) { t.Battle(); }},
    {"SkillOffer", "SkillSelectDialog",
     [](FilledScreens& t) {
         // The button shows once the first level is won, and the player taps it.
         t.Battle();
         const std::string button = std::string(FilledScreens::kBattle) + "BattleRoot/jinengBtnCom/jinengBtn";
         if (!t.StepUntil([&] { return t.Active(button); })) throw std::runtime_error("the first level was not won");
         t.Tap(button);
     }},
};

TEST_P(FilledScreens, ReadsCleanlyOpenedAsTheGameOpensIt) {
    const Screen& screen = std::get<1>(GetParam());
    const std::size_t from = logs().records().size();
    screen.open(*this);
    StepSeconds(0.6);  // opening animations have run
    engine::GameObject* root = std::string(screen.root).find('/') == std::string::npos ? Panel(screen.root) : At(screen.root);
    ASSERT_TRUE(root) << screen.root << " is not open";
    if (const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR"); dir && *dir)
        if (auto shot = Screenshot())
            shot->SavePng(std::filesystem::path(dir) / (std::string(screen.name) + "_" + std::get<0>(GetParam()).name + ".png"));
    EXPECT_EQ(DescribeFindings(screen.name, CheckScreen(*root, logs(), from)), "");
}

std::string NameOf(const testing::TestParamInfo<std::tuple<Shape, Screen>>& info) {
    return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Screens, FilledScreens, testing::Combine(testing::ValuesIn(kScreenShapes), testing::ValuesIn(kScreens)), NameOf);

}  // namespace
