#include "skills/SkillSelectDialog.h"

#include <algorithm>
#include <any>
#include <string>

#include "battle/BattleManager.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "data/LevelData.h"
#include "engine/anim/Animator.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "services/AdManager.h"
#include "services/AdType.h"
#include "skills/Card.h"
#include "skills/LevelDividedSkill.h"
#include "skills/SkillBattle.h"
#include "tables/TableRows.h"
#include "ui/PrefabManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

constexpr const char* kButtonSound = "button";
constexpr float kPanelOpenDelayMs = 400.0f;

void RaiseSkillPanelOpen(TimerArgs&) { EventManager::Instance().Dispatch<EventType::SkillPanelOpen>(); }

// The ids an opener hands over; a missing or mistyped first argument gives an empty offer.
std::vector<int> OfferOf(const UIArgs& args) {
    if (!args.empty())
        if (const auto* ids = std::any_cast<std::vector<int>>(&args.front())) return *ids;
    engine::Log::Error("SkillSelectDialog: opened without an int array of skill ids");
    return {};
}

}  // namespace

void SkillSelectDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("cardRoot", &SkillSelectDialog::cardRoot)
        .Ref("leftButton", &SkillSelectDialog::leftButton)
        .Ref("rightButton", &SkillSelectDialog::rightButton)
        .Ref("rightButtonCover", &SkillSelectDialog::rightButtonCover);
}

void SkillSelectDialog::OnUICreate() {
    BaseUI::OnUICreate();
    // The panel's own animator, on its root.
    ani = engine::Ref(gameObject()->GetComponent<engine::Animator>());
}

void SkillSelectDialog::OnUIOpen(UICallback cb, UIArgs args) {
    if (SkillBattle::InRankEndless(BattleManager::Instance())) {
        if (auto* b = leftButton.Get()) b->gameObject()->SetActive(false);
        if (auto* b = rightButton.Get()) b->gameObject()->SetActive(false);
    }
    SoundManager::Instance().PlaySound(kButtonSound);
    BaseUI::OnUIOpen(nullptr, args);
    callback = std::move(cb);
    skillIds = OfferOf(args);
    InitCards(skillIds);
    BindAdButtons();
    // Given to the timer manager itself, not to the panel's own calls: the tutorial waits
    // for this event even when the panel has been closed meanwhile.
    TimerManager::Instance().DelayExecByMs(kPanelOpenDelayMs, &RaiseSkillPanelOpen, {});
}

void SkillSelectDialog::InitCards(const std::vector<int>& ids) {
    const std::size_t shown = std::min<std::size_t>(ids.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        engine::GameObject* object = PrefabManager::Instance().Create("CardSelect", cardRoot.Get());
        Card* card = object ? object->GetComponent<Card>() : nullptr;
        if (!card) {
            engine::Log::Error("SkillSelectDialog: the card template \"CardSelect\" has no Card");
            continue;
        }
        card->Load(ids[i]);
        cards.emplace_back(card);
        if (auto* button = object->GetComponent<engine::Button>()) {
            button->onClick.AddListener([self = engine::Ref(this), ref = engine::Ref(card)] {
                auto* panel = self.Get();
                auto* picked = ref.Get();
                if (panel && picked) panel->OnCardPicked(*picked);
            });
        }
    }
}

void SkillSelectDialog::BindAdButtons() {
    // A panel opened again while open keeps one binding per button.
    if (m_adButtonsBound) return;
    m_adButtonsBound = true;
    if (auto* b = leftButton.Get()) b->onClick.AddListener(this, &SkillSelectDialog::OnSelectAllClick);
    if (auto* b = rightButton.Get()) b->onClick.AddListener(this, &SkillSelectDialog::OnRefreshClick);
}

void SkillSelectDialog::OnCardPicked(Card& card) {
    SoundManager::Instance().PlaySound(kButtonSound);
    UIManager::Instance().OpenUI("SkillAcquiredDialog", callback, UIArgs{std::vector<int>{card.keyId}});
    EventManager::Instance().Dispatch<EventType::SkillSelected>();
    Close(true);
}

void SkillSelectDialog::PrepareAd(const char* use, AdType adType, void (SkillSelectDialog::*reward)()) {
    SoundManager::Instance().PlaySound(kButtonSound);
    auto& ads = AdManager::Instance();
    if (preparedAd != use) {
        preparedAd = use;
        ads.LoadRewardVideo(adType);
    }
    // Armed for every view: the advert manager drops the reward at every close, so a view
    // after one closed early would otherwise grant nothing.
    ads.rewardCallback = [self = engine::Ref(this), reward] {
        if (auto* panel = self.Get()) (panel->*reward)();
    };
    ads.ShowRewardVideo();
}

void SkillSelectDialog::OnSelectAllClick() {
    PrepareAd(kSelectAll, AdType::SelectAll, &SkillSelectDialog::OnSelectAllRewarded);
}

void SkillSelectDialog::OnSelectAllRewarded() {
    UIManager::Instance().OpenUI("SkillAcquiredDialog", callback, UIArgs{skillIds});
    Close(true);
    preparedAd.reset();
}

void SkillSelectDialog::OnRefreshClick() {
    PrepareAd(kRefresh, AdType::RefreshSkill, &SkillSelectDialog::OnRefreshRewarded);
}

void SkillSelectDialog::OnRefreshRewarded() {
    if (auto* animator = ani.Get()) animator->Play("open", 0.0f);
    auto& battle = BattleManager::Instance();
    int selectLevel = 0;
    if (SkillBattle::InMining(battle)) {
        selectLevel = SkillBattle::MiningSkillLevel();
    } else {
        // The advert has been paid for: without a current chapter level the cards still
        // refresh, from the lowest odds row.
        try {
            selectLevel = LevelData::Instance().GetCurrentLevelRecord().skillLevel;
        } catch (const TableKeyNotFound& e) {
            engine::Log::Warning(std::string("SkillSelectDialog: no current chapter level: ") + e.what());
        }
    }
    skillIds = LevelDividedSkill::RandomRefreshSkill(selectLevel);
    // A card beyond the new offer keeps its skill, an id beyond the cards has none; the
    // refresh always draws three.
    for (std::size_t i = 0; i < skillIds.size() && i < cards.size(); ++i)
        if (auto* card = cards[i].Get()) card->Load(skillIds[i]);
    preparedAd.reset();
    if (auto* cover = rightButtonCover.Get()) cover->SetActive(true);
    AdManager::Instance().LoadRewardVideo(AdType::RefreshSkill);
}

void SkillSelectDialog::Close(bool flag) {
    AdManager::Instance().ClearCallbacks();
    BaseUI::Close(flag);
}
