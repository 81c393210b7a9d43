// MainPanel: the screen every battle is played on, in all four modes: the host of the battle
// (its layers and the marker nodes of the 4×4 board), the heads-up display and button bar,
// and the router that answers the battle's UI events with the dialogs.
#pragma once

#include <functional>
#include <string>

#include "battle/BattleScreen.h"
#include "core/EventManager.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine
class BigInteger;
class MonsterSize;

// Opened by the battle manager (Normal layer, "Dialog/DialogRoot/NormalUI/MainPanel") at the
// start or resumption of every mode, with a callback that builds the board and raises the
// first HUD events; closed (destroyed) when the mode ends. Each battle thus runs on a fresh
// instance.
// Lifecycle: OnUIOpen subscribes the 16 handlers and keeps the callback → Start finds the
// nodes and binds the buttons → the first frame runs the callback once → the battle (every
// dialog it opens pauses the loop first, except the revive and mining result screens) →
// Close unsubscribes and destroys.
// The board: the cell of row r and column c lies at (origin.x + c × size.x, origin.y −
// r × size.y) in the coordinates of "BattleRoot/gridBg", where towerRoot lies too.
// Template nodes other subsystems find by path: " 界面功能/AuraView" (its first child's first
// child holds the aura items), " 界面功能/zidanPiaozi", " 界面功能/zidanPiaoziBig",
// "BOSS形象/倒计时/Image", "BattleRoot/gridBg", " 界面功能/gridBg (2)/石头/矩形_9_拷贝_144" and a
// node "jinengBtnCom" below "BattleRoot".
class MainPanel : public BaseUI, public BattleScreen {
public:
    static constexpr const char* kName = "MainPanel";

    // The open battle screen's component, or nullptr.
    static MainPanel* GetOpen();
    // The seam's binding for the battle: the layers and board of the open screen.
    class OpenScreen final : public BattleScreen::Locator {
    public:
        BattleScreen* FindOpen() override { return MainPanel::GetOpen(); }
    };

    // What the screen asks the tutorial (above it) at each press of the settings button:
    // whether the current step blocks it. Bound by the start-up wiring.
    class SettingsLock {
    public:
        virtual ~SettingsLock() = default;
        virtual bool IsSettingsLocked() = 0;
    };
    static inline Seam<SettingsLock> Tutorial{"MainPanel::Tutorial"};

    // --- set from the template ---
    engine::Ref<engine::GameObject> TouchCntText;
    engine::Ref<engine::GameObject> chapterRoot;
    engine::Ref<engine::GameObject> chapterSumText;
    engine::Ref<engine::GameObject> HuituiBtn;
    engine::Ref<engine::Image> bg;
    // The endless modes' background (the child "BG").
    engine::Ref<engine::GameObject> BG;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> jinengBtn;
    engine::Ref<MonsterSize> yinying;
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::GameObject> kj_coin;
    engine::Ref<engine::GameObject> towerRoot;
    engine::Ref<engine::GameObject> rankFen;
    engine::Ref<engine::Text> rankFenText;
    engine::Ref<engine::GameObject> MiningUINode;
    engine::Ref<engine::Text> miningRewardGold;
    engine::Ref<engine::Text> miningRewardPop;
    engine::Ref<engine::Text> miningRewardRapCnt;
    // The layer above the monsters for bullets and effects ("BattleRoot/BulletRoot").
    engine::Ref<engine::GameObject> bulletRoot;
    engine::Ref<engine::GameObject> zidanPiaozi;
    engine::Ref<engine::GameObject> zidanPiaoziBig;

    // --- set by the code (Start) ---
    engine::Ref<engine::GameObject> battleRoot;
    engine::Ref<engine::GameObject> bossNode;
    engine::Ref<engine::GameObject> monsterRoot;
    engine::Vec2 gridOrigin{};  // (0, 0): not read yet
    engine::Vec2 gridSize{};
    engine::Ref<engine::Text> oldNodeText;
    engine::Ref<engine::Text> nowNodeText;
    engine::Ref<engine::Text> nextNodeText;
    UICallback openCallback;
    bool openCallbackDone = false;

    // --- queries of the battle side ---
    engine::GameObject* GetBattleRoot() const { return battleRoot.Get(); }
    engine::GameObject* GetBossNode() const override { return bossNode.Get(); }
    engine::GameObject* MonsterRoot() const { return monsterRoot.Get(); }
    engine::Vec2 GetGridSize() const { return gridSize; }
    engine::Vec2 GetCellSize() const override { return gridSize; }
    // The local position of "BattleRoot/gridBg/GridOrigin", read while the cached origin is
    // still (0, 0).
    engine::Vec2 GetGridOrigin() override;
    engine::GameObject* MonsterLayer() const override { return monsterRoot.Get(); }
    engine::GameObject* TowerLayer() const override { return towerRoot.Get(); }
    engine::GameObject* BulletLayer() const override { return bulletRoot.Get(); }
    engine::Image* ChapterBackground() const override;
    engine::GameObject* EndlessBackground() const override { return BG.Get(); }

    // --- panel operations ---
    void OnUIOpen(UICallback callback, UIArgs args) override;
    void Close(bool flag) override;

    // --- buttons ---
    void TouchSetingBtn();
    void touchNextBtn();
    void TouchRegret();
    void touchJinengBtn();
    void OnInfiniteBtnClk() {}
    void hideNextBtn();
    // The skill dialogs' closing callback: the next level starts without a tap on the door.
    void OnSkillSelectClosed();

    // --- event handlers ---
    void UpdadeChapterInfo(int level, bool endless);
    void HaveTouchCnt(int count);
    void gameMode(bool undoShown, int mode);
    void showEndlessGameOver(int level, bool better);
    void showGameOver(bool won, int level, const BigInteger& coins, const BigInteger& techCoins);
    void rankEndlessFenUp(int score);
    void showWithdraw(bool over);
    void showRevivePanel();
    void showGameSortPanel();
    void hideRe(bool usable);
    void showNextBtn();
    void ShowJinengBtn();
    // Switches off the damage numbers still rising and shows or hides their layers: while the
    // door or "选择技能" takes the boss's place no number is shown there.
    void ShowDamageNumbers(bool shown);
    void setyinying(const std::string& kind);
    void showRankEndlessGameOver(int level, const BigInteger& gold);
    void miningUIUpData();
    void showMiningGameOverPanel(bool won);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Runs the opener's callback once.
    void RunOpenCallback();
    void AddEventListeners();
    void RemoveEventListeners();
    static void Pause();
    // The current level offers a skill choice (its offer id and the skill marker are set).
    static bool OffersSkill();

    Core::Events::Subscriptions m_subscriptions;
};
