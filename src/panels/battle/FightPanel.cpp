// FightPanel: the chapter list, the daily checks and the entrances of the battle tab.
#include "panels/battle/FightPanel.h"

#include <memory>
#include <vector>

#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TimeDataCom.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "panels/battle/BattlePanelUi.h"
#include "panels/battle/ChapterNode.h"
#include "tables/Table_chapterData.h"
#include "ui/PrefabManager.h"
#include "ui/ResourceManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/lists/InfiniteScrollView.h"
#include "ui/widgets/LockedLook.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

// Besides the node references, curChapter is registered as a plain value. Rows read and write it
// as the shared selection, with 0 standing for no choice.
void FightPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("FightRoot", &FightPanel::FightRoot)
        .Ref("middleRoot", &FightPanel::middleRoot)
        .Ref("dayRedPot", &FightPanel::dayRedPot)
        .Ref("infiniteScrollView", &FightPanel::infiniteScrollView)
        .Ref("ChaperCom_TF", &FightPanel::ChaperCom_TF)
        .Ref("ChaperCom_YinYing", &FightPanel::ChaperCom_YinYing)
        .Ref("EndlessRankBtn", &FightPanel::EndlessRankBtn)
        .Ref("dayBtn", &FightPanel::dayBtn)
        .Ref("lichengbeiBtn", &FightPanel::lichengbeiBtn)
        .Ref("handbookBtn", &FightPanel::handbookBtn)
        .Ref("archiveBtn", &FightPanel::archiveBtn)
        .Field("curChapter", &FightPanel::curChapter);
}


void FightPanel::Start() {
    auto& bus = EventManager::Instance();
    // Two events lead to the same closing handler, and ShowFight brings back the content that
    // OpenSubScreen hides. All of them are held together, so one Clear ends them.
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_breakStartPanelFight>(this, &FightPanel::ShowFight),
        bus.Subscribe<EventType::UI_DayGetOver>(this, &FightPanel::onDayGetOver),
        bus.Subscribe<EventType::UI_DayAdOver>(this, &FightPanel::hidedayPot),
        bus.Subscribe<EventType::UI_closeStartMainUI>(this, &FightPanel::closeStartMainUI),
        bus.Subscribe<EventType::UI_closeFightPanel>(this, &FightPanel::closeStartMainUI)};
    BindClick(EndlessRankBtn, this, &FightPanel::TouchStartBtn);
    BindClick(dayBtn, this, &FightPanel::TouchDayBtn);
    BindClick(lichengbeiBtn, this, &FightPanel::TouchLichenbei);
    BindClick(handbookBtn, this, &FightPanel::ClickHandbookBtn);
    BindClick(archiveBtn, this, &FightPanel::ClickOpenArchivePanel);

    // One card per chapter up to the first one not reached yet; the list opens at the card
    // of the highest reached chapter.
    const int maxChapter = PlayerData::Instance().MaxChapter;
    // With chapter 3 as the highest reached, cards 1 to 4 are made and startRow is 2, the
    // zero-based place of card 3. When no further chapter exists, the loop simply ends with the
    // table.
    std::vector<std::shared_ptr<ChapterNode::Data>> cards;
    int card = 1;
    int startRow = 0;
    for (const auto& [key, row] : Table_chapterData::Rows()) {
        // The running number serves as the chapter id, so the table has to run 1, 2, 3 and so on
        // in order. The panel goes along so that the rows can reach curChapter.
        cards.push_back(std::make_shared<ChapterNode::Data>(card, this));
        if (row.id == maxChapter) startRow = row.id - 1;
        ++card;
        if (row.id > maxChapter) break;
    }
    if (InfiniteScrollView* list = infiniteScrollView.Get()) {
        // A template set in advance is kept; otherwise one has to be in place before the list is
        // loaded, as the rows are made from it.
        if (!list->itemTemplate) UseChapterCardTemplate(*list);
        list->LoadScrollViewList(cards, startRow);
    }

    // The repeated check first waits its interval, so dayUpdata runs right after it to give the
    // red dot its state now.
    ScheduleDayCheck(engine::Ref<FightPanel>(this));
    dayUpdata();
    rankEntranceUpdata();
}

void FightPanel::UseChapterCardTemplate(InfiniteScrollView& list) {
    // The card is the battle's own row template; one hidden copy under the list serves as the
    // list's template, so the card's layout lives in one file.
    auto card = ResourceManager::Instance().Load<engine::Template>(kChapterCardPath);
    // A template that did not load gives a null copy too, so one test covers both failures.
    engine::GameObject* copy = card ? engine::Instantiate(*card, list.gameObject()) : nullptr;
    if (!copy) {
        engine::Log::Error(std::string("FightPanel: the chapter card template \"") + kChapterCardPath + "\" is missing");
        return;
    }
    // The copy serves as a pattern and is not a row itself, so it must not be seen in the list.
    copy->SetActive(false);
    list.itemTemplate = engine::Ref<InfiniteScrollViewItem>(copy->GetComponent<ChapterNode>());
}

void FightPanel::Update() {
    engine::GameObject* content = ChaperCom_TF.Get();
    engine::GameObject* shadow = ChaperCom_YinYing.Get();
    if (!content || !shadow) return;
    // The shadow depends on how far the content has moved past the threshold. It is switched only
    // when that answer changes, not on each frame.
    const bool scrolled = content->transform().localPosition().y > kShadowThreshold;
    if (shadow->activeSelf() != scrolled) shadow->SetActive(scrolled);
}

// Ends the events only. A waiting day check still fires afterwards, which its weak reference to
// the tab allows for.
void FightPanel::OnDestroy() { m_subscriptions.Clear(); }

// ------------------------------------------------------------------ buttons

void FightPanel::TouchStartBtn() {
    // While the ranking is locked, the click ends with a tip and no panel is opened.
    if (!DataManager::Instance().IsUnlocked(FunctionType::EndlessRank)) {
        TipsManager::Instance().ShowTip(kRankLockedTip);
        return;
    }
    UIManager::Instance().OpenUI("EndlessRankPanel", nullptr, {});
}

void FightPanel::TouchDayBtn() {
    PlaySound(kButtonSound);
    // Stored before dayUpdata, which reads it: the pending advert then no longer lights the dot,
    // and only a finished reward timer still can.
    SaveDataManager::SaveInt(SaveKeys::adDayIsOk_IsShow, 1);
    dayUpdata();
    UIManager::Instance().OpenUI("dayPanel", nullptr, {});
}

void FightPanel::OpenSubScreen(const char* templateName) {
    PlaySound(kButtonSound);
    // The tab's content only goes away once there is a sub-screen in its place: a template
    // that did not load would otherwise leave the player on a blank page with no way back.
    if (!PrefabManager::Instance().Create(templateName, middleRoot.Get())) {
        engine::Log::Error(std::string("FightPanel: the sub-screen \"") + templateName + "\" could not be made");
        return;
    }
    SetActive(FightRoot, false);
}

void FightPanel::TouchLichenbei() { OpenSubScreen("LiChengBeiPanel"); }
void FightPanel::ClickHandbookBtn() { OpenSubScreen("HandBookPanel"); }
void FightPanel::ClickOpenArchivePanel() { OpenSubScreen("ArchevementPanel"); }

// ------------------------------------------------------------------ daily checks

bool FightPanel::CheckDay() {
    // Returns whether the reward timer has run out; advancing the day is a side effect tied to
    // that answer.
    const bool done = TimeDataCom::Instance().CheckTimerDone(std::string(SaveKeys::use_day_reward.text));
    // The first check after the midnight that follows a taken reward opens the next day.
    if (done && SaveDataManager::HasKey(SaveKeys::use_day_reward) && SaveDataManager::LoadInt(SaveKeys::nextDayIsOk, 0) == 0) {
        // Runs once per taken reward: nextDayIsOk becomes 1 right after, so later checks skip this
        // block. Without a stored reward time the day does not advance, even if the timer counts
        // as done. Clearing adDayIsOk opens the day's advert again.
        PlayerData::Instance().AdvanceDay();
        SaveDataManager::SaveInt(SaveKeys::nextDayIsOk, 1);
        SaveDataManager::SaveInt(SaveKeys::adDayIsOk, 0);
    }
    return done;
}

void FightPanel::dayUpdata() {
    // Must come before the flags are read, since CheckDay may just have reset adDayIsOk to 0.
    const bool done = CheckDay();
    // Pending needs both flags at 0: an advert neither taken nor looked at. With adDayIsOk 0 and
    // adDayIsOk_IsShow 1 the dot depends on the timer alone.
    const bool adPending = SaveDataManager::LoadInt(SaveKeys::adDayIsOk, 0) == 0 && SaveDataManager::LoadInt(SaveKeys::adDayIsOk_IsShow, 0) == 0;
    SetActive(dayRedPot, done || adPending);
}

// Recomputes the dot instead of forcing it off, so it stays lit while the reward timer is done.
void FightPanel::hidedayPot() { dayUpdata(); }

// The earlier chain stopped when its timer ran out, so a taken reward has to start a new one for
// the next wait.
void FightPanel::onDayGetOver() { ScheduleDayCheck(engine::Ref<FightPanel>(this)); }

void FightPanel::ScheduleDayCheck(engine::Ref<FightPanel> tab) {
    // Ids are not kept: a chain ends by itself once the timer has run out.
    TimerManager::Instance().DelayExecByMs(kDayCheckMs, [tab](TimerArgs&) { onDayGetOK(tab); });
}

// One link of the chain: it either announces the finished timer and stops, or books the next
// check. It works without a live tab, so the day can still advance after the screen has closed.
void FightPanel::onDayGetOK(engine::Ref<FightPanel> tab) {
    const bool done = TimeDataCom::Instance().CheckTimerDone(std::string(SaveKeys::use_day_reward.text));
    // dayUpdata calls CheckDay itself, so both branches advance the day when it is due; this one
    // also refreshes the dot.
    if (FightPanel* live = tab.Get()) live->dayUpdata();
    else CheckDay();  // the tab is gone: only the day itself goes on
    if (done) {
        EventManager::Instance().Dispatch<EventType::UI_DayGetOK>();
        return;
    }
    ScheduleDayCheck(tab);
}

// The locked look is set here, while the dot has its own method because it also depends on the
// ranking's start timer.
void FightPanel::rankEntranceUpdata() {
    if (engine::Button* entrance = EndlessRankBtn.Get())
        ShowLockedLook(entrance->gameObject(), !DataManager::Instance().IsUnlocked(FunctionType::EndlessRank));
    RefreshRankEntranceDot();
}

void FightPanel::RefreshRankEntranceDot() {
    PlayerData& player = PlayerData::Instance();
    // Both conditions are needed: a finished timer gives no dot while the ranking is still locked.
    if (DataManager::Instance().IsUnlocked(FunctionType::EndlessRank) &&
        TimeDataCom::Instance().CheckTimerDone(kRankStartTimer))
        player.SetRedDot(kRankEntranceDot);
    else
        player.DecRedDot(kRankEntranceDot);
}

// ------------------------------------------------------------------ sub-screens and closing

void FightPanel::ShowFight() { SetActive(FightRoot, true); }

// Destroys the whole tab object instead of hiding it. OnDestroy then drops the subscriptions, and
// the records' references to this panel no longer resolve.
void FightPanel::closeStartMainUI() { engine::Destroy(gameObject()); }
