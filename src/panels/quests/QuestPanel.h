// The dispatch quests' screen: QuestPanel lists the quests on offer, running and finished,
// one QuestItem row each; QuestEntrance is the button that opens it, with its red dot.
#pragma once

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "panels/quests/QuestDialogs.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Text;
}  // namespace engine
class QuestManager;

// One quest. Not started: its send button opens "QuestInfoDialog" and its advert button
// gives its place to a quest of the advert pool; running: the time left; finished: its
// collect button pays and opens "FinishQuestDialog" with what it paid.
class QuestItem : public engine::Component, public QuestSummaryView {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> sendBtn;
    engine::Ref<engine::Button> getBtn;
    engine::Ref<engine::Button> adRefreshBtn;

    int questIndex = -1;

    void Load(int index);
    void Refresh();
    void TouchSendBtn();
    void TouchGetBtn();
    // Shows an advert; once watched, the quest is replaced from the advert pool.
    void TouchAdRefreshBtn();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
    // The countdown of a running quest, redrawn when its second changes.
    void Update() override;

private:
    long long m_shownSeconds = -1;
    bool m_finished = false;
};

// Panel "QuestPanel" (template "WorkShop/Explore/ExplorePanel"). Opening runs the day's
// refresh and fills the list; the rows are drawn again on RefreshQuestItem.
class QuestPanel : public BaseUI {
public:
    static constexpr const char* kName = "QuestPanel";
    static constexpr const char* kLockedTip = "通关6-6解锁派遣任务";

    engine::Ref<engine::GameObject> content;
    engine::Ref<QuestItem> pfItem;  // the row template (kept inactive)
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> lockText;  // shown while dispatch quests are locked

    // What an entrance button calls: the quest screen when dispatch quests are open, else
    // the tip saying where they open.
    static void OpenFromEntrance();
    // The quest manager, or nullptr while dispatch quests are locked.
    static QuestManager* Quests();

    void OnUIOpen(UICallback callback, UIArgs args) override;
    void Rebuild();
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void OnDestroy() override;

private:
    Core::Events::ScopedConnection m_onRefresh;
};

// Put on a button of any screen (with an optional red dot "pot" bound in the template) to
// make it the dispatch quests' entrance; the dot shows while a quest waits for the player.
class QuestEntrance : public engine::Component {
public:
    engine::Ref<engine::GameObject> pot;

    void RefreshPot();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnClick();
    Core::Events::ScopedConnection m_onRefresh;
};
