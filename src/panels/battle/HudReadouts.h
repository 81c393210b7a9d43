// The small readouts of the battle screen's heads-up display: the battle's coins and tech
// coins, the damage per second, the chapter numbers, and the offline-reward, advert-ticket,
// level and base-tower placeholders.
#pragma once

#include <string>

#include "core/EventManager.h"
#include "core/EventType.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class Text;
}  // namespace engine

// A readout that subscribes its one event when it starts, refreshes itself at once when it
// says so, and unsubscribes when it is destroyed with its screen.
class HudReadout : public engine::Component {
protected:
    // The readout's subscription, checked against its event's declaration: Hear<EventType::X>.
    using Hearing = Core::Events::Connection (*)(HudReadout*);
    template <Core::Events::EventType E>
    static Core::Events::Connection Hear(HudReadout* self) {
        return Core::Events::EventManager::Instance().Subscribe<E>(self, &HudReadout::OnEvent);
    }
    HudReadout(Hearing hear, bool refreshAtStart) : m_hear(hear), m_refreshAtStart(refreshAtStart) {}
    // What the event (and, when asked, the start) does.
    virtual void Refresh() = 0;
    void Start() override;
    void OnDestroy() override;

private:
    void OnEvent() { Refresh(); }

    Hearing m_hear;
    bool m_refreshAtStart;
    Core::Events::ScopedConnection m_onEvent;
};

// The coins collected in the running chapter battle.
class CoinMono : public HudReadout {
public:
    CoinMono() : HudReadout(&Hear<Core::Events::EventType::UI_OnBattleCoinUpdate>, true) {}
    engine::Ref<engine::Text> coinText;
    void RefreshCoin();
    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Refresh() override { RefreshCoin(); }
};

// The tech coins collected in the running chapter battle.
class KJCoinMono : public HudReadout {
public:
    KJCoinMono() : HudReadout(&Hear<Core::Events::EventType::UI_OnBattlekj_CoinUpdate>, true) {}
    engine::Ref<engine::Text> coinText;
    void RefreshCoin();
    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Refresh() override { RefreshCoin(); }
};

// The battle's damage per second, the sum over its Zorbits as the pause panel shows it,
// "{0}/s". Buffs, merges and skills change it with no event of their own, so besides its
// event it reads the sum again a few times a second, and redraws only when it changed.
class DpsMono : public HudReadout {
public:
    static constexpr float kRereadSeconds = 0.25f;

    DpsMono() : HudReadout(&Hear<Core::Events::EventType::UI_OnDpsUpdate>, true) {}
    engine::Ref<engine::Text> dpsText;
    void RefreshDps();
    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Refresh() override { RefreshDps(); }
    void Update() override;

private:
    float m_untilReread = 0.0f;
    std::string m_shown;
};

// The previous, current and next chapter numbers (the previous one hidden in chapter 1).
class ChapterMono : public HudReadout {
public:
    ChapterMono() : HudReadout(&Hear<Core::Events::EventType::UI_OnChapterUpdate>, true) {}
    engine::Ref<engine::Text> nowChapterText;
    engine::Ref<engine::Text> prevChapterText;
    engine::Ref<engine::Text> nextChapterText;
    engine::Ref<engine::GameObject> prevChapterParent;
    void RefreshChapter();
    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Refresh() override { RefreshChapter(); }
};

// The battle screen has no pending offline amount to offer: offline income is settled by
// its own dialog, so this button hides itself when it starts.
class OfflineRewardMono : public HudReadout {
public:
    OfflineRewardMono() : HudReadout(&Hear<Core::Events::EventType::UI_OnOfflineRewardUpdate>, true) {}
    engine::Ref<engine::Text> coinText;
    void RefreshOfflineReward();
    // The template binds the button to it; offline income is not taken here.
    void OnRewardClick() {}
    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Refresh() override { RefreshOfflineReward(); }
};

// Keeps the template's text: the ticket count is shown by the screens that sell tickets.
class AdsTicketMono : public HudReadout {
public:
    AdsTicketMono() : HudReadout(&Hear<Core::Events::EventType::UI_OnAdsTicketUpdate>, false) {}
    engine::Ref<engine::Text> adsTicketText;
    void OnAdsTicketUpdate() {}
    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Refresh() override { OnAdsTicketUpdate(); }
};

// Holders of template references only.
class LevelMono : public engine::Component {
public:
    engine::Ref<engine::GameObject> curLevelParent;
    engine::Ref<engine::GameObject> fightBossParent;
    engine::Ref<engine::GameObject> leaveBossParent;
    engine::Ref<engine::Text> levelText;
    static void Describe(engine::ComponentDescriptor& d);
};

class BaseTowerNumMono : public engine::Component {
public:
    engine::Ref<engine::Text> numText;
    static void Describe(engine::ComponentDescriptor& d);
};
