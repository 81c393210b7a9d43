// JinJieUpTenBtn: the sums, the shown time and the ten-level purchase.
#include "panels/progression/JinJieUpTenBtn.h"

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/getGoldPanel.h"
#include "data/Notify.h"
#include "services/AnalyticsUtil.h"
#include "tables/CommonMethodTables.h"
#include "tables/OldLvData.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

namespace {

// Shared by Fill and TouchUpBtn, so the summed price and one tap's purchase span the same number
// of levels.
constexpr int kLevelsPerTap = 10;
constexpr engine::Color kShortColor{0.9019608f, 0.345098f, 0.3411765f, 1.0f};

// Table amounts are decimal strings; one that does not parse counts as zero, so its row adds
// nothing to the sum.
BigInteger Parse(const std::string& decimal) {
    BigInteger value;
    return BigInteger::TryParse(decimal, value) ? value : BigInteger(0);
}

}  // namespace

void JinJieUpTenBtn::Describe(engine::ComponentDescriptor& d) {
    d.Ref("DpsText", &JinJieUpTenBtn::DpsText)
        .Ref("goldText", &JinJieUpTenBtn::goldText)
        .Field("an", &JinJieUpTenBtn::an)
        .Field("liang", &JinJieUpTenBtn::liang);
}

// The subscription is held until OnDestroy and not dropped when the button hides, so coin changes
// are not tied to the two shown seconds.
void JinJieUpTenBtn::Awake() {
    times = 0.0f;
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &JinJieUpTenBtn::TouchUpBtn);
    m_onCoinUpdate = EventManager::Instance().Subscribe<EventType::UI_OnCoinUpdate>(this, &JinJieUpTenBtn::goldUpData);
}

void JinJieUpTenBtn::OnDestroy() { m_onCoinUpdate.Disconnect(); }

void JinJieUpTenBtn::setData(int type) {
    zorbitId = type;
    Fill();
}

void JinJieUpTenBtn::Show() {
    times = 0.0f;
    // Activate before filling: Fill switches the object off again when the current level has no
    // row, and the reverse order would undo that.
    gameObject()->SetActive(true);
    goldUpData();
}

void JinJieUpTenBtn::goldUpData() {
    Fill();
    // The new texts can differ in width, so child 0, which holds them, is laid out again after
    // each fill.
    RebuildLayout(ChildAt(gameObject(), 0));
}

void JinJieUpTenBtn::Fill() {
    const int level = TowerData::Instance().GetUnitLevel(zorbitId);
    // Row keys are type * 10000 + level: type 3 at level 25 reads key 30025. Without a row for the
    // current level there is nothing to sell, so the button hides; the loop below then stops at
    // once and both sums stay zero.
    if (!CommonMethod::HasOldLvData(zorbitId * 10000 + level)) gameObject()->SetActive(false);
    BigInteger costSum = 0;
    BigInteger gainSum = 0;
    // From level 25 this adds rows 25 to 34. The first missing row ends it, so near the top of the
    // table the sums cover fewer than ten levels.
    for (int i = level; i < level + kLevelsPerTap; ++i) {
        const int key = zorbitId * 10000 + i;
        if (!CommonMethod::HasOldLvData(key)) break;
        const OldLvData row = CommonMethod::GetOldLvData(key);
        costSum += Parse(row.upgradeCost);
        gainSum += Parse(row.attackGain);
    }
    // Compared with the whole sum, and strictly: coins equal to it count as enough. The short look
    // does not block the tap, which still buys the levels the coins cover.
    const bool short_ = BigInteger(PlayerData::Instance().Coin) < costSum;
    if (auto* image = GetComponent<engine::Image>()) image->SetSprite(LoadSprite(short_ ? an : liang));
    if (engine::Text* gold = goldText.Get()) gold->SetColor(short_ ? kShortColor : engine::Color::White());
    SetText(DpsText, "+" + BigNumber::Format(gainSum));
    SetText(goldText, BigNumber::Format(costSum));
}

void JinJieUpTenBtn::Update() {
    times += engine::Time::deltaTime();
    // Show and each tap set the timer back to zero, so the two seconds count from the latest of
    // them.
    if (times >= kShownSeconds) {
        gameObject()->SetActive(false);
        times = 0.0f;
    }
}

void JinJieUpTenBtn::TouchUpBtn() {
    times = 0.0f;
    SoundManager::Instance().PlaySound(kButtonSound);
    int bought = 0;
    // Each level is paid on its own: coins that cover some of the ten buy as many.
    for (int i = 0; i < kLevelsPerTap; ++i) {
        // The first refused level ends the loop, so bought is the number of levels really gained,
        // from 0 to 10.
        if (!TowerData::Instance().UpgradeUnit(zorbitId)) break;
        ++bought;
    }
    // Recalculated once after the loop, not once per level.
    TowerEndlessData::Instance().RecalcAttack();
    Notify::Achievement(Achieve::TECH_UPGRADE, std::to_string(bought));
    AnalyticsUtil::Track(EventKey::unitUpgrade, {{"#obj_name", zorbitId}, {"#times", bought}});
    // The levels paid are kept whatever happens next.
    if (bought > 0) SaveDataManager::Checkpoint();
    // The level has moved on, so the sums must start from the new one.
    goldUpData();
    // The gold panel is offered only when not a single level could be bought; a partial purchase
    // does not open it.
    if (bought == 0 && DataManager::Instance().IsUnlocked(FunctionType::mining) && getGoldPanel::isok())
        UIManager::Instance().OpenUI("getGoldPanel", nullptr, {});
}
