// FightPanel: the battle tab of the start screen: the chapter list, the ranked endless
// entrance, the daily sign-in button and the milestone, handbook and achievement sub-screens.
#pragma once

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
}  // namespace engine
class InfiniteScrollView;

// Not a panel: the start screen builds it from the template "FightPanel" under its middle
// area and the tab destroys itself when the start screen switches tabs. Everything it shows
// is rebuilt from the save store at every creation.
// The daily state lives in the save store: "use_day_reward" (named timer and save key),
// "nextDayIsOk", "adDayIsOk", "adDayIsOk_IsShow", the timer "rankEndless_start_one" and the
// red dot "RankEndlessEntrance".
class FightPanel : public engine::Component {
public:
    static constexpr const char* kRankStartTimer = "rankEndless_start_one";
    static constexpr const char* kRankEntranceDot = "RankEndlessEntrance";
    static constexpr const char* kRankLockedTip = "通关4-6解锁";
    static constexpr float kDayCheckMs = 1000.0f;
    static constexpr float kShadowThreshold = 23.0f;
    // The chapter card's row template, when the list's template holds none.
    static constexpr const char* kChapterCardPath = "ui_prefab/panel/startpanel/ChapterNode";

    engine::Ref<engine::GameObject> FightRoot;
    engine::Ref<engine::GameObject> middleRoot;
    engine::Ref<engine::GameObject> dayRedPot;
    engine::Ref<InfiniteScrollView> infiniteScrollView;
    engine::Ref<engine::GameObject> ChaperCom_TF;
    engine::Ref<engine::GameObject> ChaperCom_YinYing;
    // The template's buttons, wired to the handlers below when the tab starts.
    engine::Ref<engine::Button> EndlessRankBtn;
    engine::Ref<engine::Button> dayBtn;
    engine::Ref<engine::Button> lichengbeiBtn;
    engine::Ref<engine::Button> handbookBtn;
    engine::Ref<engine::Button> archiveBtn;
    // The chapter whose card was last toggled on (the chapter cards write it); 0: the cards
    // take the highest reached chapter as chosen.
    int curChapter = 0;

    // Buttons of the template.
    void TouchStartBtn();
    void TouchDayBtn();
    void TouchLichenbei();
    void ClickHandbookBtn();
    void ClickOpenArchivePanel();

    void dayUpdata();
    void hidedayPot();
    void onDayGetOver();
    // The once-a-second check of the day timer for one chain of checks. Scheduled on the
    // timer manager, so a chain outlives its tab: once the tab is gone its checks only keep
    // the save keys up to date.
    static void onDayGetOK(engine::Ref<FightPanel> tab);
    void rankEntranceUpdata();
    // The entrance's red dot: set while the ranked trial is open and today's free start is
    // unused, else lowered. The leaderboard applies the same rule when it closes.
    static void RefreshRankEntranceDot();
    void ShowFight();
    void closeStartMainUI();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Steps 1 and 2 of the daily check, shared with the chains that outlive the tab; true
    // when the day timer has run out.
    static bool CheckDay();
    static void ScheduleDayCheck(engine::Ref<FightPanel> tab);
    void OpenSubScreen(const char* templateName);
    void UseChapterCardTemplate(InfiniteScrollView& list);

    Core::Events::Subscriptions m_subscriptions;
};
