// The milestone screen and its entries.
#include "panels/quests/LiChengBeiPanel.h"

#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "panels/progression/jiangLiData.h"
#include "panels/quests/QuestScreensUi.h"
#include "quests/MilestoneRewards.h"
#include "services/AdManager.h"
#include "ui/ProgressionUi.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

// ------------------------------------------------------------------ entry

void LichenbeiData::Describe(engine::ComponentDescriptor& d) {
    d.Ref("titleText", &LichenbeiData::titleText)
        .Ref("rewardRoot", &LichenbeiData::rewardRoot)
        .Ref("getBtn", &LichenbeiData::getBtn)
        .Ref("getBtnText", &LichenbeiData::getBtnText)
        .Ref("overUI", &LichenbeiData::overUI)
        .Ref("lockUI", &LichenbeiData::lockUI);
}

// Bound once at creation; TouchGetBtn reads kind at the time of the click, so Load need not bind
// again.
void LichenbeiData::Awake() { BindClick(getBtn, this, &LichenbeiData::TouchGetBtn); }

// Reward items are added under rewardRoot without clearing it first, so this is meant for a fresh
// entry, as Build uses it.
void LichenbeiData::Load(const Table_LichenBeiData::Data& milestone, int milestoneKind) {
    // The entry keeps its own copy, because clicks and advert callbacks come long after the
    // caller's list may be gone.
    row = milestone;
    kind = milestoneKind;
    SetText(titleText, "第" + std::to_string(Table_LichenBeiData::ChapterOf(row.chapterLevel)) + "章 第" +
                           std::to_string(Table_LichenBeiData::LevelOf(row.chapterLevel)) + "关");
    SetText(getBtnText, kind == kAdvert ? "看广告领取" : "领取");

    // These point into the entry's own copy of the row, and the advert kind swaps them for its own
    // lists without copying.
    const std::vector<int>* kinds = &row.rewardTypes;
    const std::vector<std::string>* counts = &row.rewardCounts;
    if (kind == kAdvert) {
        // Without both advert lists there is nothing to list, but the claim state is still drawn.
        if (!row.adRewardTypes || !row.adRewardCounts) return Refresh();
        kinds = &*row.adRewardTypes;
        counts = &*row.adRewardCounts;
    }
    auto item = ResourceManager::Instance().Load<engine::Template>(kRewardTemplate);
    // A missing template costs the reward items; the title, the button text and the claim state
    // still appear.
    if (!item) engine::Log::Error(std::string("LichenbeiData: the reward template \"") + kRewardTemplate + "\" is missing");
    // Types and counts are paired by index up to the shorter list: three types with two counts
    // make two items.
    for (std::size_t i = 0; item && rewardRoot.Get() && i < kinds->size() && i < counts->size(); ++i) {
        engine::GameObject* made = engine::Instantiate(*item, rewardRoot.Get());
        if (auto* reward = made ? made->GetComponent<jiangLiData>() : nullptr) reward->setData(kind, (*kinds)[i], (*counts)[i]);
    }
    RebuildLayout(rewardRoot.Get());
    Refresh();
}

// Exactly one of three things shows: the button when reached and not taken, the taken mark once
// claimed, the lock otherwise. A claimed share shows as taken even if the milestone no longer
// counts as reached.
void LichenbeiData::Refresh() {
    const bool reached = MilestoneRewards::IsReached(row);
    // The claim is looked up by kind, so taking the free share leaves the advert share open.
    const bool taken = MilestoneRewards::IsClaimed(row, kind);
    SetActive(getBtn, reached && !taken);
    // The advert share's claim plays an advert: it carries the video mark.
    if (engine::Button* button = getBtn.Get())
        if (engine::GameObject* mark = button->gameObject()->Find("videoMark")) mark->SetActive(kind != kFree);
    SetActive(overUI, taken);
    SetActive(lockUI, !reached && !taken);
}

void LichenbeiData::TouchGetBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    if (kind == kFree) {
        // The effect plays only when the claim went through, but the entry is redrawn either way
        // to match the stored state.
        if (MilestoneRewards::ClaimFree(row) == MilestoneRewards::ClaimResult::Claimed) ShowRewardEffect();
        Refresh();
        return;
    }
    AdManager& ads = AdManager::Instance();
    ads.LoadRewardVideo(AdType::LCB);
    // The callback is set before the advert is shown. It holds a Ref instead of a bare pointer
    // because the screen can be closed while the advert plays; the Ref then yields null and the
    // callback does nothing.
    ads.rewardCallback = [self = engine::Ref<LichenbeiData>(this)] {
        if (LichenbeiData* entry = self.Get()) entry->OnAdvertWatched();
    };
    ads.ShowRewardVideo();
}

// The advert share is claimed here, after the advert, and not on the click.
void LichenbeiData::OnAdvertWatched() {
    if (MilestoneRewards::ClaimAdvert(row) == MilestoneRewards::ClaimResult::Claimed) ShowRewardEffect();
    Refresh();
}

// Relies on both advert lists being present when kind is kAdvert; Build makes advert entries only
// for milestones that have them.
void LichenbeiData::ShowRewardEffect() const {
    SoundManager::Instance().PlaySound(kRewardSound);
    const std::vector<int>& kinds = kind == kAdvert ? *row.adRewardTypes : row.rewardTypes;
    const std::vector<std::string>& counts = kind == kAdvert ? *row.adRewardCounts : row.rewardCounts;
    std::vector<QuestScreensUi::Gain> gains;
    for (std::size_t i = 0; i < kinds.size() && i < counts.size(); ++i) {
        // The types map to coins, Zorbits of type 1 and tech coins; another type is left out of
        // the announcement. Types 1 and 3 with counts "500" and "2" announce 500 coins and 2 tech
        // coins.
        switch (kinds[i]) {
            case 1: gains.push_back({QuestScreensUi::GainKind::Coin, counts[i], 0}); break;
            case 2: gains.push_back({QuestScreensUi::GainKind::Zorbit, counts[i], 1}); break;
            case 3: gains.push_back({QuestScreensUi::GainKind::TechCoin, counts[i], 0}); break;
            default: break;
        }
    }
    QuestScreensUi::AnnounceGains(gains);
}

// ------------------------------------------------------------------ panel

void LiChengBeiPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("Content", &LiChengBeiPanel::Content)
        .Ref("adContent", &LiChengBeiPanel::adContent)
        .Ref("adEmpty", &LiChengBeiPanel::adEmpty)
        .Ref("pfItem", &LiChengBeiPanel::pfItem);
}

void LiChengBeiPanel::Start() {
    // Built before the event is raised, so a listener finds the entries already in place.
    Build(MilestoneRewards::ListedRows());
    EventManager::Instance().Dispatch<EventType::UI_OpenLCBPanel>();
}

void LiChengBeiPanel::Build(const std::vector<Table_LichenBeiData::Data>& rows) {
    LichenbeiData* prefab = pfItem.Get();
    for (engine::GameObject* list : {Content.Get(), adContent.Get()}) {
        if (!list) continue;
        // Counting down keeps the remaining indexes valid whether a destroyed child leaves the
        // list at once or later. Three children are visited as 2, 1, 0.
        for (std::size_t i = list->childCount(); i-- > 0;) engine::Destroy(list->GetChild(i));
    }
    bool anyAdvert = false;
    // Does nothing when the template or the target list is missing, so one absent list does not
    // stop the other from filling.
    auto add = [prefab](engine::GameObject* list, const Table_LichenBeiData::Data& r, int kind) {
        if (!prefab || !list) return;
        engine::GameObject* made = engine::Instantiate(*prefab->gameObject(), list);
        // The template is kept inactive and its copies start that way, so each has to be switched
        // on.
        made->SetActive(true);
        if (auto* entry = made->GetComponent<LichenbeiData>()) entry->Load(r, kind);
    };
    for (const auto& r : rows) {
        add(Content.Get(), r, LichenbeiData::kFree);
        // Both halves of the advert reward are required; a milestone with just one of them gets a
        // free entry alone.
        if (r.adRewardTypes && r.adRewardCounts) {
            add(adContent.Get(), r, LichenbeiData::kAdvert);
            anyAdvert = true;
        }
    }
    SetActive(adEmpty, !anyAdvert);
    // Laid out after the loop, once both lists have their final entries.
    RebuildLayout(Content.Get());
    RebuildLayout(adContent.Get());
}
