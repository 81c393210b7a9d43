// The leaderboard's reward dialogs: the queue, the reward dialog and the rank reward bubble.
#include "ui/dialogs/DialogQueue.h"

#include <string>

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/TimerManager.h"
#include "data/PlayerData.h"
#include "engine/assets/Sprite.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "ui/ResourceManager.h"
#include "ui/TipsManager.h"
#include "ui/dialogs/RankRewardHost.h"
#include "ui/dialogs/RewardDialog.h"
#include "ui/widgets/TextWidgets.h"

namespace {

// Shows queued reward dialogs one at a time, announces their rewards as spaced tips, and fills a
// separate bubble listing the rewards of a rank. PushDialog only stores a window; ShowDialogs
// keeps the final callback and starts Show, which takes one window per call. Confirming a dialog
// announces its rewards, and ShowAfterTips leads to the next Show until the empty queue runs the
// callback. MessageDialog stands apart from the queue: one bubble exists at a time, and events of
// the nearest IRankRewardHost above it close it.
std::string RankText(int rank) { return "第" + std::to_string(rank) + "名"; }

// A reward entry: the first image below it shows the icon, its "text" label the count.
void FillRewardEntry(engine::GameObject& entry, const Reward& reward) {
    if (auto* image = entry.GetComponentInChildren<engine::Image>(true))
        image->SetSprite(ResourceManager::Instance().Load<engine::Sprite>(reward.GetIconPath()));
    if (engine::GameObject* label = entry.Find("text"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(BigNumber::Format(BigInteger(reward.GetCount())));
}

// Gives nullptr when either reference is empty, and the callers then skip that reward's entry. The
// copy is switched on explicitly, so the source entry may itself be inactive.
engine::GameObject* AddEntry(const engine::Ref<engine::GameObject>& prefab, const engine::Ref<engine::GameObject>& parent) {
    engine::GameObject* p = prefab.Get();
    engine::GameObject* under = parent.Get();
    if (!p || !under) return nullptr;
    engine::GameObject* entry = engine::Instantiate(*p, under);
    if (entry) entry->SetActive(true);
    return entry;
}

// Announces the rewards one tip apart, the first after `after` + one spacing; answers when the
// last one comes.
float AnnounceRewards(const DialogQueue::WindowData& data, float after = 0.0f);

// The tip that announces one reward, or "" for a type outside the enumeration.
std::string AwardTip(const Reward& reward) {
    const std::string count = std::to_string(reward.GetCount());
    switch (reward.GetRewardType()) {
        case RewardType::GOLD_TYPE: return "获得" + BigNumber::Format(BigInteger(reward.GetCount())) + "金币";
        case RewardType::ZORBIT_TYPE:
            return "获得" + count + "个" + PlayerData::GetZorbitName(reward.ZorbitLevel).value_or("");
        case RewardType::STONE_TYPE: return "获得" + count + "符石";
        case RewardType::TICKET_TYPE: return "获得" + count + "广告券";
        case RewardType::QB_TICKET_TYPE: return "获得" + count + "扫荡券";
        // AnnounceRewards handles this type itself before asking for a text, so an avatar has none
        // here.
        case RewardType::ICON_TYPE: return "";
    }
    return "";
}

}  // namespace

// Searches the object itself first and then its ancestors, so the nearest host wins. The host is
// an interface beside the component base, hence the dynamic_cast on each component; one already
// destroyed is passed over.
IRankRewardHost* IRankRewardHost::FindFrom(engine::GameObject* object) {
    for (engine::GameObject* o = object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* host = dynamic_cast<IRankRewardHost*>(c.get()); host && !c->IsDestroyed()) return host;
    return nullptr;
}

// --- DialogQueue ---

void DialogQueue::Describe(engine::ComponentDescriptor& d) { d.Ref("pfDialog", &DialogQueue::pfDialog); }

void DialogQueue::PushDialog(WindowData data) { queue.push_back(std::move(data)); }

// With nothing queued, finished is called at once, without a dialog.
void DialogQueue::ShowDialogs(std::function<void()> finished) {
    onFinished = std::move(finished);
    Show();
}

void DialogQueue::Show() {
    RewardDialog* dialog = nullptr;
    WindowData data;
    float announced = 0.0f;  // dialogs announced without their copy follow one another
    while (!dialog) {
        if (queue.empty()) {
            if (onFinished) onFinished();
            return;
        }
        data = std::move(queue.front());
        queue.pop_front();
        RewardDialog* prefab = pfDialog.Get();
        engine::GameObject* copy = prefab ? engine::Instantiate(*prefab->gameObject(), gameObject()) : nullptr;
        dialog = copy ? copy->GetComponent<RewardDialog>() : nullptr;
        if (dialog) break;
        // A copy that lacks the RewardDialog component would otherwise stay behind under the
        // queue's object.
        if (copy) engine::Destroy(copy);
        // The rewards are the player's already: they are announced (an avatar unlocked) without
        // their dialog, and the series goes on, so that onFinished still comes.
        engine::Log::Error("DialogQueue: the reward dialog could not be made (relative to \"" + gameObject()->name() +
                           "\"); its rewards are announced without it");
        // Carries the time of the last announcement into the next window, so that the tips of two
        // failed dialogs do not start together.
        announced = AnnounceRewards(data, announced);
    }
    engine::GameObject* copy = dialog->gameObject();
    // May be null; the rank is then shown as 0.
    IRankRewardHost* host = IRankRewardHost::FindFrom(gameObject());
    switch (data.dialogType) {
        case DialogType::SCORE_WINDOW_TYPE:
            if (auto* title = dialog->Title.Get()) title->SetText("总分奖励");
            if (auto* bar = dialog->RedBar.Get()) bar->SetActive(false);
            break;
        case DialogType::GLOBAL_WINDOW_TYPE:
            if (auto* title = dialog->Title.Get()) title->SetText("全服奖励");
            if (auto* bar = dialog->RedBarText.Get()) bar->SetText(RankText(host ? host->GlobalRank() : 0));
            break;
        case DialogType::GROUP_WINDOW_TYPE:
            if (auto* title = dialog->Title.Get()) title->SetText("小组奖励");
            if (auto* bar = dialog->RedBarText.Get()) bar->SetText(RankText(host ? host->GroupRank() : 0));
            break;
    }
    // The dialog keeps its own copy of the window: data ends with this call, and the confirm
    // handler reads the rewards later.
    dialog->Load(data);
    if (auto* confirm = dialog->ConfirmButton.Get()) {
        // Holds references rather than pointers, because the queue or the dialog may be destroyed
        // before the click; both are tested before use.
        confirm->onClick.AddListener([self = engine::Ref(this), shown = engine::Ref(dialog)] {
            DialogQueue* owner = self.Get();
            // Settles the order of what follows. After the last window Show only calls onFinished,
            // ahead of the final tips being scheduled; otherwise the tips are scheduled first and
            // ShowAfterTips waits for them.
            const bool more = owner && !owner->queue.empty();
            if (owner && !more) owner->Show();
            RewardDialog* confirmed = shown.Get();
            const float last = confirmed ? confirmed->Award(confirmed->DialogData) : 0.0f;
            if (more) owner->StartTask(owner->ShowAfterTips(last));
        });
    }
    copy->SetActive(true);
}

engine::Task DialogQueue::ShowAfterTips(float lastTipMs) {
    // The tips rise over the middle of the screen, where the next dialog's title and place bar
    // stand: it comes once the last of them has been asked for and every tip has gone.
    co_await engine::WaitSeconds(lastTipMs / 1000.0f);
    // The last tip's timer falls due at about the moment the wait above ends. The extra frame
    // gives it time to run; otherwise IsBusy could answer false before that tip has been asked
    // for.
    co_await engine::NextFrame();
    // Tips raised elsewhere hold the next dialog back too, since IsBusy looks at the whole layer
    // and the waiting queue.
    co_await engine::WaitUntil([] { return !TipsManager::Instance().IsBusy(); });
    Show();
}

// --- RewardDialog ---

void RewardDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("Title", &RewardDialog::Title)
        .Ref("RedBarText", &RewardDialog::RedBarText)
        .Ref("RedBar", &RewardDialog::RedBar)
        .Ref("ConfirmButton", &RewardDialog::ConfirmButton)
        .Ref("itemContent", &RewardDialog::itemContent)
        .Ref("itemTemplate", &RewardDialog::itemTemplate);
}

// Closing is kept apart from awarding: this listener only destroys the dialog, while the one added
// by DialogQueue::Show announces the rewards and moves the series on.
void RewardDialog::Start() {
    if (auto* confirm = ConfirmButton.Get())
        confirm->onClick.AddListener([self = engine::Ref(gameObject())] { engine::Destroy(self.Get()); });
}

void RewardDialog::Load(const DialogQueue::WindowData& data) {
    DialogData = data;
    // Entries are added to those already in itemContent, so a second Load would list both sets.
    for (const Reward& reward : DialogData.rewards)
        if (engine::GameObject* entry = AddEntry(itemTemplate, itemContent)) FillRewardEntry(*entry, reward);
}

// The result is the delay of the last announcement in milliseconds from now, which ShowAfterTips
// turns into seconds and waits out.
float RewardDialog::Award(const DialogQueue::WindowData& data) { return AnnounceRewards(data); }

namespace {

float AnnounceRewards(const DialogQueue::WindowData& data, float after) {
    float delay = after + RewardDialog::kTipSpacingMs;
    for (const Reward& reward : data.rewards) {
        if (reward.GetRewardType() == RewardType::ICON_TYPE) {
            // For an avatar the count field carries the photo's number, not an amount.
            const int photo = static_cast<int>(reward.GetCount());
            TimerManager::Instance().DelayExecByMs(delay, [photo](TimerArgs&) {
                PlayerData::Instance().UnlockPhoto(photo, true, true);
            });
        } else if (std::string tip = AwardTip(reward); !tip.empty()) {
            // The text is captured by value, because the timer fires after this loop and its
            // variables are gone.
            TimerManager::Instance().DelayExecByMs(delay, [tip](TimerArgs&) { TipsManager::Instance().ShowRewardTip(tip); });
        }
        // A reward that gives no tip still takes up its slot.
        delay += RewardDialog::kTipSpacingMs;
    }
    // The loop leaves delay one spacing past the last reward. Three rewards counted from 0 come at
    // 1, 2 and 3 spacings, delay ends at 4, and 3 is returned; with no rewards the result is
    // `after` itself.
    return delay - RewardDialog::kTipSpacingMs;
}

}  // namespace

// --- MessageDialog ---

void MessageDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("Background", &MessageDialog::Background)
        .Ref("LayoutContent", &MessageDialog::LayoutContent)
        .Ref("ItemContent", &MessageDialog::ItemContent)
        .Ref("itemTemplate", &MessageDialog::itemTemplate);
}

void MessageDialog::Awake() {
    // A new bubble replaces the one on screen, and the score dialog as well, before it records
    // itself as the current one.
    if (MessageDialog* old = Instance.Get(); old && old != this) engine::Destroy(old->gameObject());
    engine::Destroy(ScoreDialogInstance.Get());
    ScoreDialogInstance.Reset();
    Instance = engine::Ref(this);
}

void MessageDialog::OnDestroy() {
    // The bubble being replaced may be torn down after its successor has set Instance in Awake.
    // Resetting only when Instance is empty or still points here keeps the successor registered.
    if (Instance.Get() == nullptr || Instance == engine::Ref(this)) Instance.Reset();
    if (auto* hostComponent = m_host.Get())
        if (auto* host = dynamic_cast<IRankRewardHost*>(hostComponent)) {
            // The host can outlive the bubble, so both subscriptions made in Load are taken back
            // here; otherwise its events would call into a destroyed object.
            host->OnScrollHandler().RemoveListener(this, &MessageDialog::SelfDestroy);
            host->OnOpenGlobalDialogHandler().RemoveListener(this, &MessageDialog::SelfDestroy);
        }
}

void MessageDialog::SelfDestroy() { engine::Destroy(gameObject()); }

void MessageDialog::FitBackground(engine::GameObject* background, engine::RectTransform* content, bool upward) {
    engine::RectTransform* back = background ? background->rectTransform() : nullptr;
    if (!back || !content) return;
    // Anchors and pivot are copied before the position, because an anchored position is measured
    // from them.
    back->SetAnchorMin(content->anchorMin());
    back->SetAnchorMax(content->anchorMax());
    back->SetPivot(kUpPivot);
    back->SetAnchoredPosition(content->anchoredPosition());
    back->SetSizeDelta(content->rect().size());
    // The background has kUpPivot in both directions; for a downward bubble the scale of -1
    // mirrors it about that pivot, so that it extends the opposite way.
    background->transform().SetLocalScale({1.0f, upward ? 1.0f : -1.0f});
}

void MessageDialog::Load(const std::vector<Reward>& rewards, int rank, engine::Vec2 position, bool upward) {
    if (engine::RectTransform* own = rectTransform()) own->SetAnchoredPosition(position);
    else transform().SetLocalPosition(position);

    engine::GameObject* layout = LayoutContent.Get();
    engine::RectTransform* layoutRect = layout ? layout->rectTransform() : nullptr;
    engine::GameObject* background = Background.Get();
    if (layoutRect) layoutRect->SetPivot(upward ? kUpPivot : kDownPivot);
    if (upward && layout)
        if (auto* group = layout->GetComponent<engine::VerticalLayoutGroup>()) {
            // Works on a copy of the padding, so left and right keep the template's values while
            // bottom and top change.
            engine::RectOffset padding = group->padding();
            padding.bottom = 30;
            padding.top = 10;
            group->SetPadding(padding);
        }
    if (layoutRect) layoutRect->SetAnchoredPosition({0.0f, 0.0f});

    for (const Reward& reward : rewards)
        if (engine::GameObject* entry = AddEntry(itemTemplate, ItemContent)) FillRewardEntry(*entry, reward);

    // The inner list is rebuilt before the layout around it, whose size depends on it, and both
    // before FitBackground reads the finished rectangle. Without the forced rebuild that rectangle
    // would not yet count the entries just added.
    if (engine::GameObject* items = ItemContent.Get(); items && items->rectTransform())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(items->rectTransform());
    if (layoutRect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layoutRect);
    FitBackground(background, layoutRect, upward);

    if (engine::GameObject* title = layout ? layout->Find("title") : nullptr)
        if (auto* text = title->GetComponent<engine::Text>()) text->SetText("第" + std::to_string(rank) + "名奖励");

    // The search goes up through the parents, so the bubble must already stand below its host when
    // Load runs; without a host no event closes it.
    if (IRankRewardHost* host = IRankRewardHost::FindFrom(gameObject())) {
        host->OnScrollHandler().AddListener(this, &MessageDialog::SelfDestroy);
        host->OnOpenGlobalDialogHandler().AddListener(this, &MessageDialog::SelfDestroy);
        // Kept as a reference to the component rather than to the interface, so that OnDestroy can
        // tell whether the host still exists before casting back.
        m_host = engine::Ref(dynamic_cast<engine::Component*>(host));
    }
}
