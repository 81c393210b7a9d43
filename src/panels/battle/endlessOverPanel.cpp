// endlessOverPanel: the endless result, saving the line-up and leaving.
#include "panels/battle/endlessOverPanel.h"

#include <string>

#include "battle/BattleManager.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "data/LevelEndlessData.h"
#include "data/TowerEndlessData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/RectTransform.h"
#include "panels/battle/BattlePanelUi.h"
#include "ui/CommonMethodHints.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

namespace {
// Shows how an endless run ended and lets the player leave with or without keeping the line-up.
// OnUICreate records the template's positions before anything moves; OnUIOpen fills the texts and
// chooses the buttons; ShowResult switches between the result and the save question, placing both
// from the recorded values. TouchSaveBtn learns whether there is a line-up to lose from newText's
// visibility, so changing that visibility changes what the button does. TouchTrueSaveBtn and
// TouchOverBtn are the ways out: they resume the loop, raise OnGameOver and close.
std::string LevelLine(int levels) { return "<color=#E30000FF>" + std::to_string(levels) + "</color> 关"; }
}  // namespace

void endlessOverPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("saveBtn", &endlessOverPanel::saveBtn)
        .Ref("overBtn", &endlessOverPanel::overBtn)
        .Ref("trueSaveBtn", &endlessOverPanel::trueSaveBtn)
        .Ref("breakSaveBtn", &endlessOverPanel::breakSaveBtn)
        .Ref("openSaveBtn", &endlessOverPanel::openSaveBtn)
        .Ref("jiluText", &endlessOverPanel::jiluText)
        .Ref("levelMaxText", &endlessOverPanel::levelMaxText)
        .Ref("newText", &endlessOverPanel::newText)
        .Ref("towerCom", &endlessOverPanel::towerCom)
        .Ref("DpsText", &endlessOverPanel::DpsText)
        .Ref("panel", &endlessOverPanel::panel)
        .Ref("savePanel", &endlessOverPanel::savePanel)
        .Ref("saveText", &endlessOverPanel::saveText);
}

void endlessOverPanel::OnUICreate() {
    // The template has no way of naming a handler, so the buttons are wired here.
    BindClick(saveBtn, this, &endlessOverPanel::TouchSaveBtn);
    BindClick(overBtn, this, &endlessOverPanel::TouchOverBtn);
    BindClick(trueSaveBtn, this, &endlessOverPanel::TouchTrueSaveBtn);
    BindClick(breakSaveBtn, this, &endlessOverPanel::TouchSaveBreakBtn);
    BindClick(openSaveBtn, this, &endlessOverPanel::ShowSavePanel);
    // Read here, before OnUIOpen can move the button, so m_backX is its place in the template.
    if (engine::GameObject* b = saveBtn.Get(); b && b->rectTransform()) m_backX = b->rectTransform()->anchoredPosition().x;
    if (engine::RectTransform* frame = Frame()) {
        // Stays 0 when there is no frame; ShowResult takes that as not measured and leaves the
        // layout alone.
        m_resultHeight = frame->sizeDelta().y;
        m_frameAt = frame->anchoredPosition();
    }
    if (engine::GameObject* q = savePanel.Get(); q && q->rectTransform()) m_questionAt = q->rectTransform()->anchoredPosition();
    if (engine::GameObject* w = saveText.Get(); w && w->rectTransform()) m_wordsAt = w->rectTransform()->anchoredPosition();
}

// The frame is the parent of `panel`, not `panel` itself, so it stays visible while ShowResult
// hides the result content. Null when the reference is empty or has no parent.
engine::RectTransform* endlessOverPanel::Frame() const {
    engine::GameObject* result = panel.Get();
    return result && result->parent() ? result->parent()->rectTransform() : nullptr;
}

void endlessOverPanel::OnUIOpen(UICallback, UIArgs args) {
    const int level = ArgAt<int>(args, 0, "endlessOverPanel");
    const bool better = ArgAt<bool>(args, 1, "endlessOverPanel");
    PlaySound(kButtonSound);
    SetActive(saveBtn, better);
    // A stronger line-up is offered for saving; a record needs a level cleared.
    if (better && level - 1 > 0) {
        SetLabel(jiluText, "新记录");
        // The level the run ended on was not cleared, so it is not counted: a run ended at 8 shows
        // 7.
        SetLabel(levelMaxText, LevelLine(level - 1));
        SetActive(newText, true);
    } else if (better) {
        // A better line-up without a cleared level, ended at 1: the count is 0 and the title is
        // the plain one, but newText is still shown, so leaving asks about the line-up.
        SetLabel(jiluText, "结  束");
        SetLabel(levelMaxText, LevelLine(0));
        SetActive(newText, true);
    } else {
        SetLabel(jiluText, "结  束");
        // Here the figure comes from the stored best level, not from the run that just ended.
        SetLabel(levelMaxText, LevelLine(LevelEndlessData::Instance().GetBestLevel() - 1));
        // Undoes the hiding above: this button is also the way back, so it is needed when there is
        // nothing to save.
        SetActive(saveBtn, true);
        SetActive(newText, false);
    }
    SetActive(openSaveBtn, better);
    // The back button's placement follows the same flag as openSaveBtn, its neighbour. Passing the
    // recorded m_backX keeps an earlier move from adding up.
    PlaceInRow(saveBtn.Get(), !better, m_backX);

    const auto& board = TowerEndlessData::Instance().GetBoard();
    // With no board held, an empty grid is drawn.
    ShowBoard(towerCom.Get(), board ? *board : BoardGrid{});
    SetText(DpsText, BigNumber::Format(BattleManager::Instance().GetTotalDps()));

    // The tutorial waits for this; it belongs to the timer service, so it comes even when
    // the screen has been closed by then.
    TimerManager::Instance().DelayExecByMs(kShowEventDelayMs, [](TimerArgs&) {
        EventManager::Instance().Dispatch<EventType::OnEndlessOverPanelShow>();
    });
}

void endlessOverPanel::TouchSaveBtn() {
    PlaySound(kButtonSound);
    engine::Text* mark = newText.Get();
    // No mark means no better line-up to lose, so the screen is left without a question.
    if (!mark || !mark->gameObject()->activeSelf()) {
        TouchOverBtn();
        return;
    }
    // The callbacks stand in the order of the first two labels: leave without saving, then save
    // and leave. WhileAlive ties both to this screen, as the box may still be up when the screen
    // is gone.
    CommonMethod::ShowHintBox("返回主界面", "保存后返回", "返回主界面", WhileAlive(this, &endlessOverPanel::TouchOverBtn),
                              WhileAlive(this, &endlessOverPanel::TouchTrueSaveBtn), "本次试炼阵容未被保存\n是否放弃保存当前阵容",
                              false, nullptr);
}

void endlessOverPanel::TouchTrueSaveBtn() {
    PlaySound(kButtonSound);
    auto& bus = EventManager::Instance();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    // The save is asked for before OnGameOver, while the run whose board is to be kept has not
    // been ended yet.
    bus.Dispatch<EventType::Battle_OnSaveTowerData>();
    bus.Dispatch<EventType::OnGameOver>();
    Close(true);
}

void endlessOverPanel::TouchOverBtn() {
    // Leaves without Battle_OnSaveTowerData, so the line-up is given up. Reached directly from its
    // own button and from TouchSaveBtn, with or without the question.
    auto& bus = EventManager::Instance();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    bus.Dispatch<EventType::OnGameOver>();
    // The field only: the stored flag is cleared with the endless run.
    TowerEndlessData& endless = TowerEndlessData::Instance();
    if (endless.nowOverUse) endless.nowOverUse = false;
    PlaySound(kPopupSound);
    Close(true);
}

void endlessOverPanel::ShowResult(bool result) {
    SetActive(savePanel, !result);
    SetActive(panel, result);
    SetActive(saveText, !result);
    SetActive(jiluText, result);
    SetActive(levelMaxText, result);
    // The save question is a few words and three buttons: its panel is no taller than them.
    // Its buttons stay where the result's were (the tutorial lights the spot the finger
    // pressed); the panel's top comes down to the words.
    engine::RectTransform* frame = Frame();
    engine::RectTransform* question = savePanel.Get() ? savePanel.Get()->rectTransform() : nullptr;
    engine::RectTransform* words = saveText.Get() ? saveText.Get()->rectTransform() : nullptr;
    // Visibility has been switched by now; a missing part only skips the resizing and moving.
    if (!frame || !question || !words || m_resultHeight <= 0.0f) return;
    // Half the height lost, so that a frame placed by its middle keeps its bottom edge. With a
    // result height of 1000 the drop is (1000 − 560) / 2 = 220: the frame's middle goes down 220
    // and its top 440. The question goes up by the same 220, which cancels the frame's move. For
    // the result the drop is 0 and the recorded places return.
    const float drop = result ? 0.0f : (m_resultHeight - kSaveQuestionHeight) / 2.0f;
    frame->SetSizeDelta({frame->sizeDelta().x, result ? m_resultHeight : kSaveQuestionHeight});
    frame->SetAnchoredPosition({m_frameAt.x, m_frameAt.y - drop});
    question->SetAnchoredPosition({m_questionAt.x, m_questionAt.y + drop});
    words->SetAnchoredPosition({m_wordsAt.x, result ? m_wordsAt.y : kSaveWordsY});
}

void endlessOverPanel::TouchSaveBreakBtn() {
    PlaySound(kButtonSound);
    ShowResult(true);
}

void endlessOverPanel::ShowSavePanel() {
    PlaySound(kButtonSound);
    ShowResult(false);
}
