// The quest info and quest finished dialogs.
#include "panels/quests/QuestDialogs.h"

#include <algorithm>
#include <any>

#include "data/PlayerData.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/UnlockZorbit.h"
#include "panels/quests/QuestPanel.h"
#include "panels/quests/QuestScreensUi.h"
#include "services/AdManager.h"
#include "tables/Table_task_data.h"
#include "ui/ProgressionUi.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"

using namespace ProgressionUi;

namespace {

// Shared by both dialogs. The listener holds a Ref, so a click that arrives after the dialog is
// gone does nothing, and a template without the button is simply skipped.
template <class Dialog>
void BindClose(const engine::Ref<engine::Button>& button, Dialog* dialog) {
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([self = engine::Ref<Dialog>(dialog)] {
            if (Dialog* d = self.Get()) d->Close(true);
        });
}

}  // namespace

// ------------------------------------------------------------------ quest summary

std::string QuestSummaryView::QualityName(int quality) {
    // Qualities 1 to 3 have a name; another value yields no text. QualitySprite covers the same
    // range, so a new quality needs a case in both.
    switch (quality) {
        case 1: return "普通";
        case 2: return "稀有";
        case 3: return "史诗";
        default: return "";
    }
}

std::string QuestSummaryView::QualitySprite(int quality) {
    switch (quality) {
        case 1: return "image/quality_green";
        case 2: return "image/quality_blue";
        case 3: return "image/quality_purple";
        default: return "";
    }
}

// Whole hours, rounded down: 5400 seconds reads 1 hour and anything under 3600 reads 0. A negative
// duration counts as 0.
std::string QuestSummaryView::DurationText(int seconds) {
    return "探险时间:" + std::to_string(std::max(0, seconds) / 3600) + "小时";
}

// Goes from the index to the quest's id and from there to its table row. If the manager or the row
// is missing, the widgets are left as they are.
void QuestSummaryView::ShowQuest(int questIndex) const {
    QuestManager* quests = QuestPanel::Quests();
    const auto* row = quests ? Table_task_data::Rows().Find(quests->QuestId(questIndex)) : nullptr;
    if (!row) return;
    SetSprite(qualityImg, QualitySprite(row->quality));
    SetText(qualityText, QualityName(row->quality));
    // The base reward always comes first. The extra one is added when the table names a type, but
    // its amount comes from the quest manager, which holds it per quest.
    std::vector<std::pair<std::string, std::string>> rewards{{row->baseRewardType, row->baseRewardAmount}};
    if (!row->extraRewardType.empty())
        rewards.emplace_back(row->extraRewardType, std::to_string(quests->ExtraAmount(questIndex)));
    for (std::size_t i = 0; i < rewardIcons.size(); ++i) {
        engine::Image* icon = rewardIcons[i].Get();
        if (!icon) continue;
        // Icons beyond the rewards are hidden, so with one reward and two icons the second
        // disappears. The switch comes before the skip below, or an icon from an earlier quest
        // would stay visible.
        icon->gameObject()->SetActive(i < rewards.size());
        if (i >= rewards.size()) continue;
        SetSprite(icon, FinishQuestDialog::KindIcon(rewards[i].first));
        // Text i belongs to icon i; the text list may be shorter than the icon list.
        if (i < rewardTexts.size()) SetText(rewardTexts[i], "x" + FormatAmount(rewards[i].second));
    }
}

// ------------------------------------------------------------------ quest info

void QuestInfoDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("nameText", &QuestInfoDialog::nameText)
        .Ref("descText", &QuestInfoDialog::descText)
        .Ref("timeText", &QuestInfoDialog::timeText)
        .Ref("rateText", &QuestInfoDialog::rateText)
        .RefList("slots", &QuestInfoDialog::slots)
        .Ref("zorbitContent", &QuestInfoDialog::zorbitContent)
        .Ref("emptyText", &QuestInfoDialog::emptyText)
        .Ref("startBtn", &QuestInfoDialog::startBtn)
        .Ref("adStartBtn", &QuestInfoDialog::adStartBtn)
        .Ref("closeBtn", &QuestInfoDialog::closeBtn);
    // Adds the fields ShowQuest draws into, such as the quality image and the reward icons, which
    // the chain above does not name.
    DescribeSummary<QuestInfoDialog>(d);
}

// Listeners are added at creation and not in OnUIOpen, so opening the dialog again does not make
// one click count twice.
void QuestInfoDialog::OnUICreate() {
    BaseUI::OnUICreate();
    BindClick(startBtn, this, &QuestInfoDialog::TouchStartBtn);
    BindClick(adStartBtn, this, &QuestInfoDialog::TouchAdStartBtn);
    BindClose(closeBtn, this);
}

void QuestInfoDialog::OnUIOpen(UICallback, UIArgs args) {
    SoundManager::Instance().PlaySound(kPopupSound);
    // Reset first, so that a missing argument fails the lookup below instead of showing the quest
    // of the previous opening.
    questIndex = -1;
    if (!args.empty())
        if (const int* index = std::any_cast<int>(&args[0])) questIndex = *index;
    QuestManager* quests = QuestPanel::Quests();
    const auto* row = quests ? Table_task_data::Rows().Find(quests->QuestId(questIndex)) : nullptr;
    // A null manager also gives a null row, so past this check quests can be used without another
    // test.
    if (!row) {
        engine::Log::Warning("QuestInfoDialog: no quest at index " + std::to_string(questIndex));
        Close(true);
        return;
    }
    SetText(nameText, row->questName);
    SetText(descText, row->questDesc);
    SetText(timeText, DurationText(row->duration));
    ShowQuest(questIndex);
    // Requested on opening, ahead of a tap on the advert button, which asks again only if another
    // advert type has taken its place.
    AdManager::Instance().LoadRewardVideo(AdType::StartQuest);
    // The quest's quality sets the number of slots, held between 1 and the slot images there are:
    // quality 3 with two images gives two, quality 0 gives one. The inner max keeps the upper
    // bound from falling below 1, which std::clamp requires. Zero marks an empty slot.
    sendSlots.assign(static_cast<std::size_t>(std::clamp(row->quality, 1, static_cast<int>(std::max<std::size_t>(slots.size(), 1)))), 0);

    engine::GameObject* list = zorbitContent.Get();
    for (std::size_t i = list ? list->childCount() : 0; i-- > 0;) engine::Destroy(list->GetChild(i));
    items.clear();
    // Kept as a member because OnPick looks up in it whether a picked Zorbit is away.
    offered = quests->GetZorbitList(questIndex);
    auto tpl = ResourceManager::Instance().Load<engine::Template>(kItemTemplate);
    if (!tpl) engine::Log::Error(std::string("QuestInfoDialog: the item template \"") + kItemTemplate + "\" is missing");
    for (const Zorbit& z : offered) {
        engine::GameObject* made = tpl && list ? engine::Instantiate(*tpl, list) : nullptr;
        auto* item = made ? made->GetComponent<UnlockZorbit>() : nullptr;
        // The first failure ends the loop, since the other items come from the same template.
        if (!item) break;
        // The item's event takes a listener that answers whether the pick is accepted. The Ref
        // makes it answer false once the dialog is gone.
        item->Load(z)->SetActive()->AddListener([self = engine::Ref<QuestInfoDialog>(this)](int kind, bool pick) {
            QuestInfoDialog* dialog = self.Get();
            return dialog && dialog->OnPick(kind, pick);
        });
        items.emplace_back(item);
    }
    // Goes by what was offered, not by the items made, so a missing template does not claim there
    // are no Zorbits.
    SetActive(emptyText, offered.empty());
    RebuildLayout(list);
    // Comes last because it reads the slots assigned above and shows the starting chance.
    RefreshSlots();
}

// Returning false refuses the pick and leaves the slots untouched; taking a Zorbit back is always
// accepted.
bool QuestInfoDialog::OnPick(int kind, bool pick) {
    if (pick) {
        auto it = std::find_if(offered.begin(), offered.end(), [kind](const Zorbit& z) { return z.Level == kind; });
        if (it != offered.end() && it->InQuest) {
            TipsManager::Instance().ShowTip(kAwayTip);
            return false;
        }
        // A kind already in a slot is refused without a tip, so one kind cannot fill two slots.
        if (std::find(sendSlots.begin(), sendSlots.end(), kind) != sendSlots.end()) return false;
        // The first empty slot is filled. From 4, 0, 0 a pick of 2 gives 4, 2, 0; taking 4 back
        // gives 0, 2, 0, and the next pick lands in the first slot again.
        auto free = std::find(sendSlots.begin(), sendSlots.end(), 0);
        if (free == sendSlots.end()) {
            TipsManager::Instance().ShowTip(kSlotsFullTip);
            return false;
        }
        *free = kind;
    } else {
        // The slot is emptied in place and not erased. Closing the gap would move the other kinds
        // to new slots and change the chance, which depends on position.
        std::replace(sendSlots.begin(), sendSlots.end(), kind, 0);
    }
    RefreshSlots();
    return true;
}

// Drops the empty slots. The start buttons use it to tell whether anyone is sent; the quest itself
// gets the slots with their gaps.
std::vector<int> QuestInfoDialog::SentKinds() const {
    std::vector<int> kinds;
    for (int kind : sendSlots)
        if (kind > 0) kinds.push_back(kind);
    return kinds;
}

// Draws the slots and the chance from sendSlots, so it has to run after each change to them.
void QuestInfoDialog::RefreshSlots() {
    QuestManager* quests = QuestPanel::Quests();
    const std::vector<int> wanted = quests ? quests->RecommendedZorbits(questIndex) : std::vector<int>{};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::Image* slot = slots[i].Get();
        if (!slot) continue;
        // Slot images beyond the quest's own number are hidden.
        slot->gameObject()->SetActive(i < sendSlots.size());
        engine::GameObject* icon = slot->gameObject()->Find("icon");
        const int kind = i < sendSlots.size() ? sendSlots[i] : 0;
        SetActive(icon, kind > 0);
        if (kind > 0 && icon) SetSprite(icon->GetComponent<engine::Image>(), PlayerData::GetTowerSpritePath(kind));
        // An empty slot shows, faintly, the kind it wants: the chance counts each slot
        // against its own recommended kind.
        engine::GameObject* want = slot->gameObject()->Find("want");
        // The recommended list may be shorter than the slots; a slot without an entry shows no
        // wish.
        const int wants = i < wanted.size() ? wanted[i] : 0;
        SetActive(want, kind == 0 && wants > 0);
        if (kind == 0 && wants > 0 && want) SetSprite(want->GetComponent<engine::Image>(), PlayerData::GetTowerSpritePath(wants));
    }
    // Empty slots are passed along as zeros to keep the positions. Without a quest manager the
    // text reads 0%.
    const int rate = quests ? quests->DoubleRate(questIndex, sendSlots) : 0;
    SetText(rateText, "双倍奖励概率：" + std::to_string(rate) + "%");
}

void QuestInfoDialog::TouchStartBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    // Checked before Start, so an empty party gets its own tip and no start is attempted.
    if (SentKinds().empty()) {
        TipsManager::Instance().ShowTip(kNoneSentTip);
        return;
    }
    Start(false);
}

void QuestInfoDialog::TouchAdStartBtn() {
    SoundManager::Instance().PlaySound(kRewardSound);
    // Tested before the advert is shown, so nobody watches one for a quest that has no one to
    // send.
    if (SentKinds().empty()) {
        TipsManager::Instance().ShowTip(kNoneSentTip);
        return;
    }
    AdManager& ads = AdManager::Instance();
    // Another screen may have loaded a different advert type since this dialog opened.
    if (ads.currentType() != AdType::StartQuest) ads.LoadRewardVideo(AdType::StartQuest);
    // The quest starts when the advert pays out, with the slots as they stand at that moment. If
    // the dialog has been destroyed by then, nothing starts.
    ads.rewardCallback = [self = engine::Ref<QuestInfoDialog>(this)] {
        if (QuestInfoDialog* dialog = self.Get()) dialog->Start(true);
    };
    ads.ShowRewardVideo();
}

void QuestInfoDialog::Start(bool byAdvert) {
    QuestManager* quests = QuestPanel::Quests();
    if (!quests) return;
    // The slots go as they are: the chance compares each slot with the kind recommended for it.
    const QuestManager::Result result = quests->StartQuest(questIndex, sendSlots, byAdvert);
    // On a refusal the dialog stays open with its slots unchanged, so the player can read the tip
    // and choose again.
    if (result != QuestManager::Result::Done) {
        engine::Log::Warning("QuestInfoDialog: the quest at index " + std::to_string(questIndex) + " did not start");
        TipsManager::Instance().ShowTip(StartRefusedTip(result));
        return;
    }
    Close(true);
}

// Results without a tip of their own fall back to asking for another pick, so a result added later
// still tells the player something.
const char* QuestInfoDialog::StartRefusedTip(QuestManager::Result result) {
    switch (result) {
        case QuestManager::Result::ZorbitAway: return kAwayTip;
        case QuestManager::Result::AlreadyStarted: return kAlreadyStartedTip;
        case QuestManager::Result::NoSuchQuest: return kQuestGoneTip;
        default: return kPickAgainTip;
    }
}

// ------------------------------------------------------------------ quest finished

void FinishQuestDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("content", &FinishQuestDialog::content)
        .Ref("pfReward", &FinishQuestDialog::pfReward)
        .Ref("doubleUI", &FinishQuestDialog::doubleUI)
        .Ref("okBtn", &FinishQuestDialog::okBtn);
}

void FinishQuestDialog::OnUICreate() {
    BaseUI::OnUICreate();
    BindClose(okBtn, this);
}

// An unknown kind is shown by its raw key, so the reward line is never blank for want of a
// translation. The name for pop1 is that of Zorbit type 1, with a general word in case it has
// none.
std::string FinishQuestDialog::KindName(const std::string& kind) {
    if (kind == "tupo") return "突破石";
    if (kind == "coin") return "金币";
    if (kind == "fs") return "符石";
    if (kind == "pop1") return PlayerData::GetZorbitName(1).value_or("佐比特");
    return kind;
}

// Knows the same keys as KindName; a new reward kind needs an entry in both. ShowQuest uses it
// too, so the quest info and the payout show the same pictures.
std::string FinishQuestDialog::KindIcon(const std::string& kind) {
    if (kind == "tupo") return "image/道具-突破石";
    if (kind == "coin") return "image/金币高清";
    if (kind == "fs") return "image/fushi";
    if (kind == "pop1") return "image/res_pop1";
    return "";
}

void FinishQuestDialog::OnUIOpen(UICallback, UIArgs args) {
    SoundManager::Instance().PlaySound(kPopupSound);
    // Stays a default payout when the argument is absent or of another type.
    QuestManager::Payout payout;
    if (!args.empty())
        if (const auto* paid = std::any_cast<QuestManager::Payout>(&args[0])) payout = *paid;
    // Set before the list is checked, so the mark is right even if the rows cannot be built. It is
    // just a mark: the amounts below are shown as the payout holds them, with no doubling here.
    SetActive(doubleUI, payout.doubled);
    engine::GameObject* list = content.Get();
    engine::GameObject* prefab = pfReward.Get();
    if (!list || !prefab) return;
    // Rows from an earlier opening are removed first, or the new rewards would be added below
    // them.
    for (std::size_t i = list->childCount(); i-- > 0;) engine::Destroy(list->GetChild(i));
    for (const auto& [kind, amount] : payout.rewards) {
        engine::GameObject* row = engine::Instantiate(*prefab, list);
        // Switched on explicitly, so the copy shows even if the template itself is kept inactive.
        row->SetActive(true);
        SetSprite(row->GetComponent<engine::Image>(), KindIcon(kind));
        SetText(TextAt(row, {0}), KindName(kind) + "x" + FormatAmount(std::to_string(amount)));
    }
    RebuildLayout(list);
}
