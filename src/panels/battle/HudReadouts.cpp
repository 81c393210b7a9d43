// The heads-up display's readouts.
#include "panels/battle/HudReadouts.h"

#include <string>

#include "battle/BattleManager.h"
#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/LevelData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/runtime/Time.h"
#include "panels/battle/BattlePanelUi.h"

using Core::Events::EventManager;
using namespace BattlePanelUi;

// Small readouts that share one life cycle: Start subscribes to the event given in the constructor
// and may refresh at once, and each event then calls the subclass's Refresh. Values are read
// afresh from LevelData or BattleManager, as the events carry none. The damage readout also polls
// on its own countdown.
void HudReadout::Start() {
    m_onEvent = m_hear(this);
    // Comes after subscribing; the first refresh covers changes made before this readout was
    // listening.
    if (m_refreshAtStart) Refresh();
}

void HudReadout::OnDestroy() { m_onEvent.Disconnect(); }

void CoinMono::Describe(engine::ComponentDescriptor& d) { d.Ref("coinText", &CoinMono::coinText); }

void CoinMono::RefreshCoin() { SetText(coinText, BigNumber::Format(BigInteger(LevelData::Instance().chapterCoin))); }

void KJCoinMono::Describe(engine::ComponentDescriptor& d) { d.Ref("coinText", &KJCoinMono::coinText); }

void KJCoinMono::RefreshCoin() {
    SetText(coinText, BigNumber::Format(BigInteger(LevelData::Instance().chapterTechCoin)));
}

void DpsMono::Describe(engine::ComponentDescriptor& d) { d.Ref("dpsText", &DpsMono::dpsText); }

void DpsMono::RefreshDps() {
    // Reset before the early return below, so an unchanged sum also waits the full interval, and a
    // refresh by event postpones the next poll.
    m_untilReread = kRereadSeconds;
    const BigInteger dps = BattleManager::HasInstance() ? BattleManager::Instance().GetTotalDps() : BigInteger(0);
    std::string text = BigNumber::Format(dps) + "/s";
    // Compares the formatted text, so a change too small to alter it causes no redraw. m_shown
    // starts empty while the text ends in "/s", so the first refresh does write.
    if (text == m_shown) return;
    SetText(dpsText, text);
    m_shown = std::move(text);
}

void DpsMono::Update() {
    // Unscaled: the sum also changes while the battle is held (a skill chosen in its dialog).
    m_untilReread -= engine::Time::unscaledDeltaTime();
    // With frames of 0.1 s the countdown runs 0.15, 0.05, -0.05, and the third frame reads the sum
    // again.
    if (m_untilReread <= 0.0f) RefreshDps();
}

void ChapterMono::Describe(engine::ComponentDescriptor& d) {
    d.Ref("nowChapterText", &ChapterMono::nowChapterText)
        .Ref("prevChapterText", &ChapterMono::prevChapterText)
        .Ref("nextChapterText", &ChapterMono::nextChapterText)
        .Ref("prevChapterParent", &ChapterMono::prevChapterParent);
}

void ChapterMono::RefreshChapter() {
    const int chapter = LevelData::Instance().chapter;
    // Chapter 1 hides the previous number and shows 1 and 2; chapter 5 shows 4, 5 and 6.
    if (chapter < 2) {
        SetActive(prevChapterParent, false);
    } else {
        SetActive(prevChapterParent, true);
        SetText(prevChapterText, std::to_string(chapter - 1));
    }
    SetText(nowChapterText, std::to_string(chapter));
    SetText(nextChapterText, std::to_string(chapter + 1));
}

void OfflineRewardMono::Describe(engine::ComponentDescriptor& d) { d.Ref("coinText", &OfflineRewardMono::coinText); }

// Runs at each event as well as at the start, so a button activated from elsewhere is hidden again
// at the next event.
void OfflineRewardMono::RefreshOfflineReward() { SetActive(gameObject(), false); }

void AdsTicketMono::Describe(engine::ComponentDescriptor& d) { d.Ref("adsTicketText", &AdsTicketMono::adsTicketText); }

void LevelMono::Describe(engine::ComponentDescriptor& d) {
    d.Ref("curLevelParent", &LevelMono::curLevelParent)
        .Ref("fightBossParent", &LevelMono::fightBossParent)
        .Ref("leaveBossParent", &LevelMono::leaveBossParent)
        .Ref("levelText", &LevelMono::levelText);
}

void BaseTowerNumMono::Describe(engine::ComponentDescriptor& d) { d.Ref("numText", &BaseTowerNumMono::numText); }
