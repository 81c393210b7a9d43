// The dispatch quests' list, its rows and its entrance.
#include "panels/quests/QuestPanel.h"

#include <any>

#include "core/EventManager.h"
#include "data/DataManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/quests/QuestDialogs.h"
#include "panels/quests/QuestScreensUi.h"
#include "quests/QuestFeatureManager.h"
#include "quests/QuestManager.h"
#include "services/AdManager.h"
#include "tables/Table_task_data.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/widgets/LockedLook.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

// ------------------------------------------------------------------ row

void QuestItem::Describe(engine::ComponentDescriptor& d) {
    d.Ref("nameText", &QuestItem::nameText)
        .Ref("descText", &QuestItem::descText)
        .Ref("timeText", &QuestItem::timeText)
        .Ref("rewardText", &QuestItem::rewardText)
        .Ref("sendBtn", &QuestItem::sendBtn)
        .Ref("getBtn", &QuestItem::getBtn)
        .Ref("adRefreshBtn", &QuestItem::adRefreshBtn);
    // The badge and the reward lists are members of QuestSummaryView, so its helper binds them,
    // with the member pointers cast to QuestItem's.
    DescribeSummary<QuestItem>(d);
}

void QuestItem::Awake() {
    BindClick(sendBtn, this, &QuestItem::TouchSendBtn);
    BindClick(getBtn, this, &QuestItem::TouchGetBtn);
    BindClick(adRefreshBtn, this, &QuestItem::TouchAdRefreshBtn);
}

// QuestPanel::Rebuild calls this once on each fresh row. The index is the quest's place in the
// manager's list; the id found there leads to the table row. With no manager or no table row the
// template's texts stay, and m_shownSeconds keeps its -1, so Update does nothing.
void QuestItem::Load(int index) {
    questIndex = index;
    QuestManager* quests = QuestPanel::Quests();
    const auto* row = quests ? Table_task_data::Rows().Find(quests->QuestId(index)) : nullptr;
    if (!row) return;
    SetText(nameText, row->questName + "  需派遣" + std::to_string(row->quality) + "个佐比特");
    SetText(descText, row->questDesc);
    ShowQuest(index);
    // What is set above stays fixed for the row's life; Refresh draws only what changes as the
    // quest starts, runs and finishes.
    Refresh();
}

// Two flags give three looks: not started shows the send and advert buttons, running shows the
// clock and no button, finished shows the collect button.
void QuestItem::Refresh() {
    QuestManager* quests = QuestPanel::Quests();
    const auto* row = quests ? Table_task_data::Rows().Find(quests->QuestId(questIndex)) : nullptr;
    if (!row) return;
    const bool started = quests->IsStarted(questIndex);
    m_finished = quests->IsFinished(questIndex);
    SetActive(sendBtn, !started);
    SetActive(adRefreshBtn, !started);
    SetActive(getBtn, m_finished);
    // This also switches the countdown: any value of 0 or more lets Update run, and -1 stops it
    // for a quest that is waiting or finished.
    m_shownSeconds = started && !m_finished ? quests->SecondsLeft(questIndex) : -1;
    // Name lookup finds the inherited QuestSummaryView::DurationText here, which gives whole
    // hours, and not the function of the same name in QuestScreensUi, which adds minutes.
    if (!started) SetText(timeText, DurationText(row->duration));
    else if (m_finished) SetText(timeText, "任务完成");
    else SetText(timeText, "剩余 " + QuestScreensUi::ClockText(m_shownSeconds));
}

void QuestItem::Update() {
    if (m_shownSeconds < 0) return;
    QuestManager* quests = QuestPanel::Quests();
    if (!quests) return;
    const long long left = quests->SecondsLeft(questIndex);
    // Update runs every frame but the count changes once a second, so equal values leave the text
    // alone.
    if (left == m_shownSeconds) return;
    if (left <= 0) {
        // Reaching zero changes the row's state and not just its text, so the buttons and the text
        // are chosen again from what the manager now reports.
        Refresh();
        return;
    }
    m_shownSeconds = left;
    SetText(timeText, "剩余 " + QuestScreensUi::ClockText(left));
}

void QuestItem::TouchSendBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    UIManager::Instance().OpenUI(QuestInfoDialog::kName, nullptr, {questIndex});
}

void QuestItem::TouchGetBtn() {
    QuestManager* quests = QuestPanel::Quests();
    if (!quests) return;
    QuestManager::Payout payout;
    // The row goes with its quest: Receive raises RefreshQuestItem and the list is rebuilt.
    if (quests->Receive(questIndex, payout) != QuestManager::Result::Done) {
        // A refused claim plays no reward sound and opens no dialog; the row is only brought back
        // in line with the manager.
        Refresh();
        return;
    }
    // From here on only the local payout is used, not the row's members, because the rebuild may
    // already have destroyed this row.
    SoundManager::Instance().PlaySound(kRewardSound);
    UIManager::Instance().OpenUI(FinishQuestDialog::kName, nullptr, {payout});
}

void QuestItem::TouchAdRefreshBtn() {
    SoundManager::Instance().PlaySound(kRewardSound);
    QuestManager* quests = QuestPanel::Quests();
    // A quest under way keeps its place, so no advert is shown for it.
    if (!quests || quests->IsStarted(questIndex)) return;
    AdManager& ads = AdManager::Instance();
    // Opening the panel has already asked for an advert of this type; it is asked for again only
    // if another type has become current since.
    if (ads.currentType() != AdType::ReplaceQuest) ads.LoadRewardVideo(AdType::ReplaceQuest);
    // The row is drawn again while the advert plays; the quest is found by its place and number.
    ads.rewardCallback = [index = questIndex, id = quests->QuestId(questIndex)] {
        // The manager is fetched afresh and the quest must still match. If place 2 held id 14 at
        // the tap and holds id 9 when the advert ends, or quest 14 has been started, nothing is
        // replaced. The lambda holds only the two numbers, so it does not need the row to exist.
        QuestManager* list = QuestPanel::Quests();
        if (list && list->QuestId(index) == id && !list->IsStarted(index)) list->ReplaceQuest(index);
    };
    // The callback is set before the advert is shown, so it is in place by the time the reward
    // comes.
    ads.ShowRewardVideo();
}

// ------------------------------------------------------------------ panel

void QuestPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("content", &QuestPanel::content)
        .Ref("pfItem", &QuestPanel::pfItem)
        .Ref("closeBtn", &QuestPanel::closeBtn)
        .Ref("lockText", &QuestPanel::lockText);
}

// HasInstance is tested first, so the feature manager is not asked before the player's data
// exists. Callers have to test the result for nullptr, which is also how the screens tell that
// dispatch is locked.
QuestManager* QuestPanel::Quests() {
    return DataManager::HasInstance() ? QuestFeatureManager::Instance().questManager() : nullptr;
}

void QuestPanel::OpenFromEntrance() {
    SoundManager::Instance().PlaySound(kButtonSound);
    if (!Quests()) {
        TipsManager::Instance().ShowTip(kLockedTip);
        return;
    }
    UIManager::Instance().OpenUI(kName, nullptr, {});
}

void QuestPanel::OnUICreate() {
    BaseUI::OnUICreate();
    // Close takes a flag, so the click goes through a lambda. It holds a Ref and looks the panel
    // up at each click, doing nothing once the panel is gone.
    if (engine::Button* b = closeBtn.Get())
        b->onClick.AddListener([self = engine::Ref<QuestPanel>(this)] {
            if (QuestPanel* panel = self.Get()) panel->Close(true);
        });
    // Rows never call the panel: they change the manager, and its RefreshQuestItem event leads
    // back to Rebuild.
    m_onRefresh = EventManager::Instance().Subscribe<EventType::RefreshQuestItem>(this, &QuestPanel::Rebuild);
}

void QuestPanel::OnDestroy() { m_onRefresh.Disconnect(); }

// The day's refresh comes before Rebuild, so the list is drawn from the refreshed quests. The
// advert is requested now so that it can load before a row's advert button is tapped.
void QuestPanel::OnUIOpen(UICallback, UIArgs) {
    SoundManager::Instance().PlaySound(kPopupSound);
    if (QuestManager* quests = Quests()) quests->DailyRefresh();
    AdManager::Instance().LoadRewardVideo(AdType::ReplaceQuest);
    Rebuild();
}

void QuestPanel::Rebuild() {
    engine::GameObject* list = content.Get();
    QuestItem* prefab = pfItem.Get();
    QuestManager* quests = Quests();
    // Set ahead of the early return, so the lock text is right even when the list or the row
    // template is not bound.
    SetActive(lockText, quests == nullptr);
    if (!list || !prefab) return;
    // Counting down from the last child means that one leaving the list does not shift the places
    // of those still to be removed.
    for (std::size_t i = list->childCount(); i-- > 0;) engine::Destroy(list->GetChild(i));
    // While dispatch is locked the loop ends at once, which leaves the list empty under the lock
    // text.
    for (int i = 0; quests && i < quests->QuestCount(); ++i) {
        engine::GameObject* row = engine::Instantiate(*prefab->gameObject(), list);
        // Copies of the inactive template start inactive too, so each must be switched on.
        row->SetActive(true);
        if (auto* item = row->GetComponent<QuestItem>()) item->Load(i);
    }
    // The layout is worked out last, once all the rows have their texts.
    RebuildLayout(list);
}

void QuestPanel::Close(bool flag) {
    SoundManager::Instance().PlaySound(kButtonSound);
    BaseUI::Close(flag);
}

// ------------------------------------------------------------------ entrance

void QuestEntrance::Describe(engine::ComponentDescriptor& d) { d.Ref("pot", &QuestEntrance::pot); }

// The button is looked for on the same object. Without one the component still keeps the red dot
// up to date.
void QuestEntrance::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.AddListener(this, &QuestEntrance::OnClick);
    m_onRefresh = EventManager::Instance().Subscribe<EventType::RefreshQuestItem>(this, &QuestEntrance::RefreshPot);
}

// Draws the dot and the locked look afresh each time the entrance is shown, in addition to the
// redraws on the event.
void QuestEntrance::OnEnable() { RefreshPot(); }

void QuestEntrance::OnDestroy() { m_onRefresh.Disconnect(); }

void QuestEntrance::OnClick() { QuestPanel::OpenFromEntrance(); }

void QuestEntrance::RefreshPot() {
    QuestManager* quests = QuestPanel::Quests();
    // With no manager the test stops at the null pointer and the dot is hidden.
    SetActive(pot, quests && quests->HasQuestAwaitingPlayer());
    // Before dispatch opens, a tap only says how to unlock it: the entrance looks locked.
    ShowLockedLook(gameObject(), quests == nullptr);
}
