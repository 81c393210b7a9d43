// MainPanel: the battle screen's nodes, HUD, buttons and dialog routing.
#include "panels/battle/MainPanel.h"

#include <charconv>
#include <exception>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BattleModes.h"
#include "battle/MonsterSize.h"
#include "core/BigInteger.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/LevelData.h"
#include "data/SaveDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "panels/battle/BattlePanelUi.h"
#include "services/AdManager.h"
#include "skills/LevelDividedSkill.h"
#include "tables/Table_chapterData.h"
#include "ui/UIManager.h"
#include "ui/sound/AudioPlayManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

namespace {

// Runs the battle screen from opening to closing and turns bus events into HUD changes and
// dialogs. OnUIOpen subscribes the handlers, stores the opener's callback and makes the screen
// transparent; Start finds the nodes, then RunOpenCallback calls the opener back and makes the
// screen visible. From then on control arrives through bus events and button clicks. After a won
// level either the door or the skill button appears, and both ways end in touchNextBtn, which asks
// for the next level and lets the loop go on. The damage number layers stay hidden in between.
constexpr const char* kPulseState = "pulse";

// A missing object or one without an Animator is passed over silently, so callers can hand in the
// result of Get() or ParentOf() unchecked.
void PlayPulse(engine::GameObject* object) {
    if (auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr) animator->Play(kPulseState);
}

// The engine's approximate equality of vectors: closer than 1e-5.
bool ApproxEqual(engine::Vec2 a, engine::Vec2 b) {
    // Compares squared lengths, which spares a square root: an offset of (0.000006, 0.000006)
    // gives 7.2e-11 and counts as equal, while (0.00002, 0) gives 4e-10 and does not.
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy < 9.99999944e-11f;
}

// Some HUD references point at the label, while the thing to hide or pulse is the node around it;
// this gives that node, or null when the reference is empty.
engine::GameObject* ParentOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->parent() : nullptr;
}

// The label below a strip node ("oldNode/text").
engine::Text* StripLabel(engine::GameObject* root, const char* node) {
    // Goes in two steps, the node by name and then its child "text". A failure of either step ends
    // in the same log line, and LabelOf is then given null.
    engine::GameObject* found = CommonMethod::FindChildByName(root, node);
    engine::GameObject* text = found ? found->Find("text") : nullptr;
    if (!text) engine::Log::Error(std::string("MainPanel: Find: \"") + node + "/text\" not found (relative to \"chapterRoot\")");
    return LabelOf(text);
}

}  // namespace

// Asks the UI manager on each call and caches nothing, so no pointer to a closed screen is kept
// here.
MainPanel* MainPanel::GetOpen() {
    engine::GameObject* object = UIManager::Instance().GetOpenUI(kName);
    return object ? object->GetComponent<MainPanel>() : nullptr;
}

engine::Image* MainPanel::ChapterBackground() const { return bg.Get(); }

// Each string names a template reference and must stay in step with the template's data. The nodes
// that Start looks up by path, such as battleRoot and bossNode, are deliberately absent from this
// list.
void MainPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("TouchCntText", &MainPanel::TouchCntText)
        .Ref("chapterRoot", &MainPanel::chapterRoot)
        .Ref("chapterSumText", &MainPanel::chapterSumText)
        .Ref("HuituiBtn", &MainPanel::HuituiBtn)
        .Ref("bg", &MainPanel::bg)
        .Ref("BG", &MainPanel::BG)
        .Ref("nextBtn", &MainPanel::nextBtn)
        .Ref("jinengBtn", &MainPanel::jinengBtn)
        .Ref("yinying", &MainPanel::yinying)
        .Ref("coin", &MainPanel::coin)
        .Ref("kj_coin", &MainPanel::kj_coin)
        .Ref("towerRoot", &MainPanel::towerRoot)
        .Ref("rankFen", &MainPanel::rankFen)
        .Ref("rankFenText", &MainPanel::rankFenText)
        .Ref("MiningUINode", &MainPanel::MiningUINode)
        .Ref("miningRewardGold", &MainPanel::miningRewardGold)
        .Ref("miningRewardPop", &MainPanel::miningRewardPop)
        .Ref("miningRewardRapCnt", &MainPanel::miningRewardRapCnt)
        .Ref("bulletRoot", &MainPanel::bulletRoot)
        .Ref("zidanPiaozi", &MainPanel::zidanPiaozi)
        .Ref("zidanPiaoziBig", &MainPanel::zidanPiaoziBig);
}

// ------------------------------------------------------------------ lifecycle

void MainPanel::OnUIOpen(UICallback callback, UIArgs) {
    SaveDataManager::SaveInt(SaveKeys::Nowpanle, 1);
    AudioPlayManager::change(BattleManager::kBattleMusic);
    // The handlers must be subscribed before the opener's callback runs, because that callback
    // raises the first HUD events and they would otherwise go unanswered.
    AddEventListeners();
    openCallback = std::move(callback);
    // Resetting the flag arms RunOpenCallback for this opening.
    openCallbackDone = false;
    // Drawn from the frame its board and Zorbits are in place: before its opener's callback
    // has run, the screen would show an empty board and no damage.
    engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
    // The object stays active while it is transparent. Alpha is put back to 1 in RunOpenCallback,
    // so a path that skipped that call would leave the battle invisible.
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
}

void MainPanel::Start() {
    engine::GameObject* root = chapterRoot.Get();
    // The three strip labels are looked up once here and kept, since UpdadeChapterInfo writes to
    // them at every level change.
    oldNodeText = engine::Ref<engine::Text>(StripLabel(root, "oldNode"));
    nowNodeText = engine::Ref<engine::Text>(StripLabel(root, "nowNode"));
    nextNodeText = engine::Ref<engine::Text>(StripLabel(root, "nextNode"));

    battleRoot = engine::Ref<engine::GameObject>(gameObject()->FindRequired("BattleRoot"));
    bossNode = engine::Ref<engine::GameObject>(gameObject()->FindRequired("BattleRoot/BossNode"));
    monsterRoot = engine::Ref<engine::GameObject>(gameObject()->FindRequired("BattleRoot/MonsterRoot"));
    // The cell size is the size of a marker node's rectangle. Without that node or its
    // RectTransform gridSize stays (0, 0), and every cell of the board would fall on the origin.
    if (engine::GameObject* size = gameObject()->FindRequired("BattleRoot/gridBg/GridSize"))
        if (engine::RectTransform* rect = size->rectTransform()) gridSize = rect->size();

    if (engine::GameObject* settings = CommonMethod::FindChildByName(gameObject(), "Icon_Set_154"))
        if (auto* button = settings->GetComponent<engine::Button>()) button->onClick.AddListener(this, &MainPanel::TouchSetingBtn);
    BindClick(nextBtn, this, &MainPanel::touchNextBtn);
    BindClick(HuituiBtn, this, &MainPanel::TouchRegret);
    BindClick(jinengBtn, this, &MainPanel::touchJinengBtn);
    AudioPlayManager::change(BattleManager::kBattleMusic);
    // The endless background shows only in an endless run, which gives it its level's picture
    // before it is shown: until then it holds none, so that a chapter does not keep the
    // template's screen-sized picture alive behind its own.
    if (engine::GameObject* endless = BG.Get())
        if (auto* image = endless->GetComponent<engine::Image>(); image && !endless->activeSelf()) image->SetSprite(nullptr);
    // The board and its Zorbits come before the screen is first drawn.
    RunOpenCallback();
}

// After Start this normally returns at the flag. Should OnUIOpen run again on a started screen, it
// is this call that runs the new callback and makes the screen visible again.
void MainPanel::Update() { RunOpenCallback(); }

void MainPanel::RunOpenCallback() {
    if (openCallbackDone) return;
    // The opener's callback runs once the nodes are found, so the HUD events it raises find
    // every label in place.
    openCallbackDone = true;
    // The callback is moved into a local and the member emptied before the call, with the flag
    // already set: a nested call returns at once, and whatever the callback captured is released
    // when this method ends.
    UICallback callback = std::move(openCallback);
    openCallback = nullptr;
    if (callback) callback();
    // Done after the callback and also when there was none, because OnUIOpen made the screen
    // transparent in either case.
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1.0f);
}

void MainPanel::Close(bool flag) {
    // Unsubscribing comes first, so that events raised while the base class closes the panel no
    // longer reach its handlers.
    RemoveEventListeners();
    BaseUI::Close(flag);
}

// Covers a screen destroyed without Close; after a Close the subscriptions are already empty and
// this changes nothing.
void MainPanel::OnDestroy() { RemoveEventListeners(); }

engine::Vec2 MainPanel::GetGridOrigin() {
    // (0, 0) doubles as the mark for "not read". If the marker node is missing, or really lies at
    // (0, 0), the result is (0, 0) and the next call simply looks again.
    const engine::Vec2 unread{};
    if (ApproxEqual(gridOrigin, unread))
        if (engine::GameObject* marker = gameObject()->Find("BattleRoot/gridBg/GridOrigin"))
            gridOrigin = marker->transform().localPosition();
    return gridOrigin;
}

// ------------------------------------------------------------------ events

void MainPanel::AddEventListeners() {
    // A second opening without a Close in between must not subscribe twice: each event would then
    // run its handler two times and, for example, open two result dialogs.
    if (!m_subscriptions.Empty()) return;
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_OnLevelUpdate>(this, &MainPanel::UpdadeChapterInfo),
        bus.Subscribe<EventType::UI_UpDataTouchCnt>(this, &MainPanel::HaveTouchCnt),
        bus.Subscribe<EventType::UI_GameMod>(this, &MainPanel::gameMode),
        bus.Subscribe<EventType::UI_ShowEndlessOverPanel>(this, &MainPanel::showEndlessGameOver),
        bus.Subscribe<EventType::UI_ShowGameOverPanel>(this, &MainPanel::showGameOver),
        bus.Subscribe<EventType::UI_RankEndlessUpFen>(this, &MainPanel::rankEndlessFenUp),
        bus.Subscribe<EventType::UI_OnRegret>(this, &MainPanel::showWithdraw),
        bus.Subscribe<EventType::UI_Revive>(this, &MainPanel::showRevivePanel),
        bus.Subscribe<EventType::UI_SortShow>(this, &MainPanel::showGameSortPanel),
        bus.Subscribe<EventType::UI_OnRegretBtnShow>(this, &MainPanel::hideRe),
        bus.Subscribe<EventType::UI_GameNextLevelStop>(this, &MainPanel::showNextBtn),
        bus.Subscribe<EventType::UI_ShowJiNengBtn>(this, &MainPanel::ShowJinengBtn),
        bus.Subscribe<EventType::UI_bossType>(this, &MainPanel::setyinying),
        bus.Subscribe<EventType::UI_ShowRankEndlessOverPanel>(this, &MainPanel::showRankEndlessGameOver),
        bus.Subscribe<EventType::UI_MiningFightingRewardShow>(this, &MainPanel::miningUIUpData),
        bus.Subscribe<EventType::UI_MiningFightingGameOver>(this, &MainPanel::showMiningGameOverPanel)};
}

void MainPanel::RemoveEventListeners() { m_subscriptions.Clear(); }

// True stops the battle loop and false lets it run again. The screen that is opened after a pause,
// or its closing callback, has to send the false.
void MainPanel::Pause() { EventManager::Instance().Dispatch<EventType::Battle_GameLoopStop>(true); }

// ------------------------------------------------------------------ HUD

void MainPanel::UpdadeChapterInfo(int level, bool endless) {
    engine::GameObject* root = chapterRoot.Get();
    engine::GameObject* oldNode = CommonMethod::FindChildByName(root, "oldNode");
    engine::GameObject* nowNode = CommonMethod::FindChildByName(root, "nowNode");
    engine::GameObject* nextNode = CommonMethod::FindChildByName(root, "nextNode");
    // The strip has no reference of its own; it is reached as the parent of "nowNode".
    engine::GameObject* strip = nowNode ? nowNode->parent() : nullptr;
    SetActive(strip, true);
    SetText(oldNodeText, std::to_string(level - 1));
    SetText(nowNodeText, std::to_string(level));
    SetText(nextNodeText, std::to_string(level + 1));

    // In an endless run the count is always one above the level, so the test level < count holds
    // and the next node stays on: level 7 gives count 8 and the text "7/∞".
    int count = level + 1;
    if (!endless) {
        const auto* chapter = Table_chapterData::Rows().Find(LevelData::Instance().chapter);
        // Without a table row the count keeps its fallback of level + 1, so level 3 would read
        // "3/4"; the error log tells this apart from a real chapter length.
        if (chapter) count = chapter->levelCount;
        else engine::Log::Error("MainPanel: no chapter row for chapter " + std::to_string(LevelData::Instance().chapter));
    }
    if (level <= 1) {
        // The first level has no predecessor, and its old label would read "0".
        SetActive(oldNode, false);
    } else {
        SetActive(oldNode, true);
        // On a chapter's last level, for instance 5 of 5, there is no next node to show.
        SetActive(nextNode, level < count);
    }
    SetLabel(chapterSumText, endless ? std::to_string(level) + "/∞" : std::to_string(level) + "/" + std::to_string(count));

    // The strip and the chapter display exclude each other: endless runs show the strip, chapters
    // show the "level/count" text and the two coin nodes.
    SetActive(strip, endless);
    SetActive(ParentOf(chapterSumText), !endless);
    SetActive(coin, !endless);
    SetActive(kj_coin, !endless);
}

void MainPanel::gameMode(bool undoShown, int mode) {
    // The flag sets the undo button first, and the switch below may override it. With (true, 1)
    // the button is switched on here and off again in case 1, while BG stays on; so this line must
    // come before the switch.
    SetActive(HuituiBtn, undoShown);
    // The endless background: only the two endless modes (the undo flag with mode 0 or 1)
    // paint it; the chapter and the mining fight paint `bg`.
    SetActive(BG, undoShown && (mode == 0 || mode == 1));
    switch (mode) {
        case 2:  // mining fight
            // The mining fight replaces the whole chapter display with MiningUINode; the other two
            // modes switch that node off.
            SetActive(HuituiBtn, false);
            SetActive(chapterRoot, false);
            SetActive(kj_coin, false);
            SetActive(ParentOf(chapterSumText), false);
            SetActive(coin, false);
            SetActive(MiningUINode, true);
            break;
        case 1:  // ranked endless
            SetActive(HuituiBtn, false);
            SetActive(ParentOf(TouchCntText), false);
            SetActive(rankFen, true);
            SetActive(MiningUINode, false);
            break;
        case 0:
            SetActive(MiningUINode, false);
            break;
        default:
            break;
    }
}

void MainPanel::HaveTouchCnt(int count) {
    engine::Text* label = LabelOf(TouchCntText);
    if (!label) return;
    int shown = 0;
    const std::string& text = label->text();
    // The previous count is read back from the label, not from a field. The whole text must be a
    // number: "3" followed by 5 pulses, "5" followed by 4 does not, and a text such as "x3" is no
    // number and never pulses.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
    // A rise (the revive's swipes, a new level) pulses the counter; a fall only changes it.
    if (error == std::errc{} && end == text.data() + text.size() && shown < count) PlayPulse(ParentOf(TouchCntText));
    label->SetText(std::to_string(count));
}

void MainPanel::rankEndlessFenUp(int score) {
    PlayPulse(rankFen.Get());
    SetText(rankFenText, "分数:" + std::to_string(score));
}

void MainPanel::hideRe(bool usable) {
    // Only the button's response to clicks changes here; whether it is visible is decided by
    // gameMode.
    if (engine::GameObject* o = HuituiBtn.Get())
        if (auto* button = o->GetComponent<engine::Button>()) button->SetInteractable(usable);
}

void MainPanel::setyinying(const std::string& kind) {
    MonsterSize* shadow = yinying.Get();
    if (!shadow) return;
    SetActive(shadow->gameObject(), true);
    shadow->setData(kind);
}

void MainPanel::miningUIUpData() {
    ShowMiningRewards(miningRewardGold.Get(), miningRewardPop.Get(), miningRewardRapCnt.Get());
    // The parents of the labels are laid out before MiningUINode, since the outer layout depends
    // on the widths that the new texts give the inner ones.
    for (const auto* label : {&miningRewardGold, &miningRewardPop, &miningRewardRapCnt})
        if (engine::Text* text = label->Get()) RebuildLayout(text->gameObject()->parent());
    RebuildLayout(MiningUINode.Get());
}

// ------------------------------------------------------------------ next level and skills

bool MainPanel::OffersSkill() {
    try {
        // Both conditions are needed. When either value is 0 the player gets the plain door
        // instead of the skill button.
        return LevelData::Instance().GetCurrentLevelRecord().skillLevel != 0 && BattleFormular::GetSkillSelectable() != 0;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MainPanel: no current level record: ") + e.what());
        // Without a level record the answer is no, so the door still appears and the run can go
        // on.
        return false;
    }
}

void MainPanel::showNextBtn() {
    std::string kind;
    try {
        // If the record is missing, kind stays empty and the door takes its ordinary look.
        kind = LevelData::Instance().GetCurrentLevelRecord().monsterType;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MainPanel: no current level record: ") + e.what());
    }
    engine::Button* door = nextBtn.Get();
    if (!door) return;
    // While a skill is on offer the door is not switched on, but its pictures below are still set.
    if (!OffersSkill()) {
        ShowDamageNumbers(false);
        SetActive(door->gameObject(), true);
    }
    engine::GameObject* object = door->gameObject();
    // Monster type "C" selects the boss look: child 0 on, child 1 off and the pictures 门1 and
    // 门bian3. Every other type gets the reverse with 门2 and 门3.
    const bool boss = kind == "C";
    SetActive(object->GetChild(0), boss);
    SetActive(object->GetChild(1), !boss);
    // The children are addressed by position, 0 and 1 as alternatives and 2 and 3 as pictures, so
    // reordering them in the template breaks the door.
    auto picture = [object](std::size_t child) {
        engine::GameObject* part = object->GetChild(child);
        return part ? part->GetComponent<engine::Image>() : nullptr;
    };
    SetSprite(picture(2), boss ? "image/门1" : "image/门2");
    SetSprite(picture(3), boss ? "image/门bian3" : "image/门3");
}

void MainPanel::ShowJinengBtn() {
    if (!OffersSkill()) {
        // showNextBtn asks OffersSkill again, gets the same no and switches the door on, so a won
        // level always leaves one way forward.
        showNextBtn();
        return;
    }
    ShowDamageNumbers(false);
    SetActive(jinengBtn, true);
    EventManager::Instance().Dispatch<EventType::ClickStone>();
}

void MainPanel::ShowDamageNumbers(bool shown) {
    // The won level's last numbers would still be rising over the door or "选择技能", which
    // take the boss's place, and the killing shot's number comes after the kill; switched off,
    // the numbers are free in their pool again, and a hidden layer takes no new ones.
    for (engine::GameObject* layer : {zidanPiaozi.Get(), zidanPiaoziBig.Get()}) {
        // The null test sits in the loop condition, so a missing layer is skipped without ending
        // the outer loop. Running numbers are cleared for shown = true as well, which lets the
        // next level start with empty layers.
        for (std::size_t i = 0; layer && i < layer->childCount(); ++i) {
            engine::GameObject* number = layer->GetChild(i);
            if (!number->activeSelf()) continue;
            // Its rise would go on moving it once the pool hands it out again.
            engine::Tweens::Kill(number, false);
            number->SetActive(false);
        }
        SetActive(layer, shown);
    }
}

void MainPanel::touchJinengBtn() {
    BattleFormular::SetSkillSelectable(1);
    Pause();
    // Captures nothing and is used twice: for the first offer, and by the dialog, which receives
    // it to draw again. Each draw overwrites the stored cards.
    const auto draw = [] {
        int offer = 0;
        try {
            offer = LevelData::Instance().GetCurrentLevelRecord().skillLevel;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("MainPanel: no current level record: ") + e.what());
        }
        std::vector<int> cards = LevelDividedSkill::RandomSkill(offer, false, 3);
        // Stored, so that an offer survives a restart unchanged.
        BattleFormular::SaveCards(cards);
        return cards;
    };
    // A stored offer takes precedence, and draw() runs only when there is none; otherwise
    // reopening the dialog would change the cards.
    const std::optional<std::vector<int>> stored = BattleFormular::LoadCards();
    const UICallback closed = WhileAlive(this, &MainPanel::OnSkillSelectClosed);
    SetActive(jinengBtn, false);
    // If no dialog opens, nobody would call closed later. Calling it here releases the loop paused
    // above and starts the next level; without it the battle would stand still.
    if (!BattleModes::OpenOfferDialog(stored ? *stored : draw(), draw, closed)) closed();
}

void MainPanel::OnSkillSelectClosed() {
    EventManager::Instance().Dispatch<EventType::Battle_GameLoopStop>(false);
    // Takes the same path as a tap on the door, including the sound and the return of the damage
    // numbers.
    touchNextBtn();
}

void MainPanel::touchNextBtn() {
    PlaySound(kButtonSound);
    // The layers must be visible again before the next level's first hits, because a hidden layer
    // takes no numbers.
    ShowDamageNumbers(true);
    auto& bus = EventManager::Instance();
    // The next level is announced before the loop is released, so that the loop does not resume on
    // the finished one.
    bus.Dispatch<EventType::Battle_OnNextLevel>();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    hideNextBtn();
}

void MainPanel::hideNextBtn() { SetActive(nextBtn, false); }

// ------------------------------------------------------------------ buttons and dialogs

void MainPanel::TouchSetingBtn() {
    // Checked before the sound and the pause, so a press blocked by the tutorial has no effect at
    // all.
    if (Tutorial->IsSettingsLocked()) return;
    PlaySound(kButtonSound);
    Pause();
    UIManager::Instance().OpenUI("PlayerSetPanel", nullptr, {});
}

void MainPanel::TouchRegret() {
    PlaySound(kButtonSound);
    // Does not open the dialog itself: this screen is subscribed to the same event, and
    // showWithdraw pauses the battle and opens withdrawPanel with over = false.
    EventManager::Instance().Dispatch<EventType::UI_OnRegret>(false);
}

void MainPanel::showEndlessGameOver(int level, bool better) {
    Pause();
    // UIArgs are positional, so order and types must match what the opened panel reads.
    UIManager::Instance().OpenUI("endlessOverPanel", nullptr, UIArgs{level, better});
}

void MainPanel::showGameOver(bool won, int level, const BigInteger& coins, const BigInteger& techCoins) {
    Pause();
    UIManager::Instance().OpenUI("GameOverPanel", nullptr, UIArgs{won, level, coins, techCoins, 0});
}

void MainPanel::showWithdraw(bool over) {
    Pause();
    UIManager::Instance().OpenUI("withdrawPanel", nullptr, UIArgs{over});
}

void MainPanel::showRevivePanel() {
    // The chapter mode has paused the battle already.
    UIManager::Instance().OpenUI("revivePanel", nullptr, {});
    // Requested as the dialog opens, so that the video can load while the player is still
    // deciding.
    AdManager::Instance().LoadRewardVideo(AdType::Revive);
}

void MainPanel::showGameSortPanel() {
    Pause();
    UIManager::Instance().OpenUI("gameSortPanel", nullptr, {});
}

void MainPanel::showRankEndlessGameOver(int level, const BigInteger& gold) {
    Pause();
    // RankEndlessGameOverPanel reads index 0 as an int and index 1 as a BigInteger.
    UIManager::Instance().OpenUI("RankEndlessGameOverPanel", nullptr, UIArgs{level, gold});
}

void MainPanel::showMiningGameOverPanel(bool won) {
    // The mining mode has stopped its fight itself.
    UIManager::Instance().OpenUI("MiningGameOverPanel", nullptr, UIArgs{won});
}
