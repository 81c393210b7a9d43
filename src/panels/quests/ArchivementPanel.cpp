// The achievement screen and its rows.
#include "panels/quests/ArchivementPanel.h"

#include <algorithm>
#include <climits>

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/LevelData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/HandBook.h"
#include "panels/quests/QuestScreensUi.h"
#include "quests/AchievementData.h"
#include "tables/ChapterLevelRules.h"
#include "tables/Table_archievementStatic.h"
#include "ui/PrefabManager.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

namespace {

// A kind without a table row falls back to its name, so both the row text and Load's log line have
// something to print.
std::string KindDesc(Achieve kind) {
    const auto* row = Table_archievementStatic::Rows().Find(static_cast<int>(kind));
    return row ? row->desc : AchievementData::KindName(kind);
}

// A main-line progress key as the player reads it: level 0 of a chapter is the chapter
// before at its last level ("2000" reads 1-10).
std::string ReachedLevel(const std::string& levelKey) {
    // Text that is no number, too large for 64 bits or negative comes back as it was. The INT_MAX
    // test guards the narrowing of the chapter; the remainder below 1000 needs no such test. What
    // returns is still a key, not "1-10" text: ChapterLevelText does that step later.
    BigInteger key;
    std::int64_t value = 0;
    if (!BigInteger::TryParse(levelKey, key) || !key.TryToInt64(value) || value < 0 || value / 1000 > INT_MAX)
        return levelKey;
    return std::to_string(LevelData::ReachedLevelKey(static_cast<int>(value / 1000), static_cast<int>(value % 1000)));
}

// The progress shown goes no further than the stage's target.
std::string UpToTarget(const std::string& progress, const std::string& target) {
    // The two are compared as numbers, since as text "9" would sort after "10". With progress 120
    // and target 100 the result is "100"; if either fails to parse, the progress is shown
    // uncapped.
    BigInteger reached, wanted;
    if (!BigInteger::TryParse(progress, reached) || !BigInteger::TryParse(target, wanted)) return progress;
    return reached > wanted ? target : progress;
}

}  // namespace

// ------------------------------------------------------------------ row

void ArchivementItemComponent::Describe(engine::ComponentDescriptor& d) {
    d.Ref("descText", &ArchivementItemComponent::descText)
        .Ref("progressText", &ArchivementItemComponent::progressText)
        .Ref("progressBar", &ArchivementItemComponent::progressBar)
        .Ref("coinRoot", &ArchivementItemComponent::coinRoot)
        .Ref("coinText", &ArchivementItemComponent::coinText)
        .Ref("zorbitRoot", &ArchivementItemComponent::zorbitRoot)
        .Ref("zorbitIcon", &ArchivementItemComponent::zorbitIcon)
        .Ref("zorbitText", &ArchivementItemComponent::zorbitText)
        .Ref("getBtn", &ArchivementItemComponent::getBtn)
        .Ref("overUI", &ArchivementItemComponent::overUI);
}

// The click is bound here and not in Load, so loading a row again adds no second listener.
void ArchivementItemComponent::Awake() { BindClick(getBtn, this, &ArchivementItemComponent::TouchGetBtn); }

// The level is not padded, so 3005 gives "3-5". A key that does not parse or is negative is
// returned unchanged and shows as stored.
std::string ArchivementItemComponent::ChapterLevelText(const std::string& levelKey) {
    BigInteger key;
    std::int64_t value = 0;
    if (!BigInteger::TryParse(levelKey, key) || !key.TryToInt64(value) || value < 0) return levelKey;
    return std::to_string(value / 1000) + "-" + std::to_string(value % 1000);
}

// Turns a key into a count that can be divided, which the key itself cannot. For 2015 the chapter
// is 2 and the level 15: the first chapter's ten, no full chapters between, plus 15 makes 25.
// Chapters 0 and 1 have nothing before them, so their level is the count.
std::optional<std::int64_t> ArchivementItemComponent::LevelsPassed(const std::string& levelKey) {
    BigInteger key;
    std::int64_t value = 0;
    if (!BigInteger::TryParse(levelKey, key) || !key.TryToInt64(value) || value < 0) return std::nullopt;
    const std::int64_t chapter = value / 1000;
    const std::int64_t level = value % 1000;
    if (chapter <= 1) return level;
    return ChapterLevelRules::kFirstChapterLevels + ChapterLevelRules::kChapterLevels * (chapter - 2) + level;
}

void ArchivementItemComponent::Load(Achieve achievement) {
    // Set before Refresh reads it. The event handler compares with this field, so a kept
    // subscription follows the new kind after a reload.
    kind = achievement;
    // A reloaded item keeps its subscription.
    if (!m_onRefresh.Connected())
        m_onRefresh = EventManager::Instance().Subscribe<EventType::RefreshAchievementItem>(this,
                                                         &ArchivementItemComponent::OnRefreshAchievementItem);
    // A row that could not be drawn stays subscribed, and a later event for its kind tries again.
    if (!Refresh()) engine::Log::Error(KindDesc(kind));
}

// Reads the running record and its stage row afresh at each call. Both are checked before any
// widget is touched, so a failed refresh leaves the row looking as it did.
bool ArchivementItemComponent::Refresh() {
    AchievementData& data = AchievementData::Instance();
    data.Init();
    const AchievementData::Running* record = data.Get(kind);
    const auto row = record ? data.GetTableRow(kind, record->level) : std::nullopt;
    if (!record || !row) return false;

    std::string desc = KindDesc(kind);
    // The level kind names its target as chapter-level; its text carries no placeholder, so
    // the target only shows in the progress line.
    const bool levelKind = kind == Achieve::NORMAL_LEVEL_PASS;
    // An empty progress counts as zero, so that the parsing further on succeeds.
    const std::string stored = record->progress.empty() ? "0" : record->progress;
    // The level key is converted before it is capped, so the comparison with the target uses the
    // key that will be shown.
    const std::string progress = UpToTarget(levelKind ? ReachedLevel(stored) : stored, row->target);
    SetText(descText, desc + " (" + std::to_string(record->level) + "阶)");
    // Emptiness is tested on the record, because the local progress has already been turned into a
    // number by now.
    if (levelKind)
        SetText(progressText, (record->progress.empty() ? "0-0" : ChapterLevelText(progress)) + "/" +
                                  ChapterLevelText(row->target));
    else
        SetText(progressText, FormatAmount(progress) + "/" + FormatAmount(row->target));
    // A finished achievement gets a full bar whatever its stored percentage says.
    float fill = record->isFinished ? 1.0f : record->percentage;
    if (levelKind && !record->isFinished) {
        // Level keys are not amounts: 2-0 of 2-15 is ten levels of twenty-five, not 2000 of 2015.
        const auto passed = LevelsPassed(progress);
        // With progress 2000, read as 1010, and target 2015 this is 10 of 25, a fill of 0.4. If
        // either key is unusable or the target is zero, the record's percentage stands and no
        // division takes place.
        const auto target = LevelsPassed(row->target);
        if (passed && target && *target > 0)
            fill = static_cast<float>(std::min<double>(1.0, static_cast<double>(*passed) / static_cast<double>(*target)));
    }
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(fill);

    // Coin amounts are text and may exceed the built-in integers. An amount that is unparsable,
    // zero or negative hides the coin part.
    BigInteger coins;
    const bool hasCoins = BigInteger::TryParse(row->coin, coins) && coins.Sign() > 0;
    SetActive(coinRoot, hasCoins);
    if (hasCoins) SetText(coinText, BigNumber::Format(coins));
    const bool hasZorbits = row->num >= 1;
    SetActive(zorbitRoot, hasZorbits);
    if (hasZorbits) {
        SetSprite(zorbitIcon, HandbookItem::TowerPicturePath(row->zorbit));
        SetText(zorbitText, "x" + std::to_string(row->num));
    }
    // With neither the button nor the finished mark showing, the current stage is still in
    // progress.
    SetActive(getBtn, data.CanReceive(kind));
    SetActive(overUI, record->isFinished);
    return true;
}

// The event reaches the rows of other kinds too, so each row picks out its own.
void ArchivementItemComponent::OnRefreshAchievementItem(Achieve changed) {
    if (changed == kind) Refresh();
}

void ArchivementItemComponent::TouchGetBtn() {
    AchievementData& data = AchievementData::Instance();
    const AchievementData::Running* record = data.Get(kind);
    // The stage row is fetched before Receive, while the record's level still names the stage
    // being claimed; its rewards are needed afterwards for the announcement.
    const auto row = record ? data.GetTableRow(kind, record->level) : std::nullopt;
    // Receive decides whether the claim counts. If it refuses, nothing is announced.
    if (!row || !data.Receive(kind)) return;
    std::vector<QuestScreensUi::Gain> gains;
    BigInteger coins;
    if (BigInteger::TryParse(row->coin, coins) && coins.Sign() > 0)
        gains.push_back({QuestScreensUi::GainKind::Coin, row->coin, 0});
    // Here num is the amount and zorbit the type: num 2 with zorbit 3 is announced as "2" of type
    // 3.
    if (row->num >= 1 && row->zorbit >= 1)
        gains.push_back({QuestScreensUi::GainKind::Zorbit, std::to_string(row->num), row->zorbit});
    QuestScreensUi::AnnounceGains(gains);
}

// Ends the subscription made in Load, so no refresh event is delivered to a destroyed row.
void ArchivementItemComponent::OnDestroy() { m_onRefresh.Disconnect(); }

// ------------------------------------------------------------------ panel

void ArchivementPanel::Describe(engine::ComponentDescriptor& d) { d.Ref("content", &ArchivementPanel::content); }

void ArchivementPanel::Start() {
    AchievementData& data = AchievementData::Instance();
    // The records must be set up before Get is asked which kinds are running.
    data.Init();
    // Walks the enum values from first to last inclusive, which sets the order on screen. A kind
    // added outside these two bounds would not be listed.
    for (int k = static_cast<int>(Achieve::UNLOCK_ZORBIT); k <= static_cast<int>(Achieve::USE_POWER); ++k) {
        const auto kind = static_cast<Achieve>(k);
        if (!data.Get(kind)) continue;
        engine::GameObject* row = PrefabManager::Instance().Create(kItemTemplate, content.Get());
        auto* item = row ? row->GetComponent<ArchivementItemComponent>() : nullptr;
        // Also reached when the template lacks the row component. The other rows use the same
        // template and would fail alike, so building stops at the first failure.
        if (!item) {
            engine::Log::Error(std::string("ArchivementPanel: the row template \"") + kItemTemplate + "\" is missing");
            return;
        }
        item->Load(kind);
    }
    // One layout pass after the last row is enough, as nothing reads positions in between.
    RebuildLayout(content.Get());
}
