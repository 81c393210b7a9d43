// DialogQueue: shows a series of reward dialogs one after another (score, global rank and
// group rank rewards of the leaderboard), then runs a completion callback.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "ui/dialogs/Reward.h"

namespace engine {
class ComponentDescriptor;
}
class RewardDialog;

// A component of the leaderboard panel's object. Confirming a dialog has it announce its
// rewards and removes it; the next one shows once those tips have gone, and after the last
// dialog onFinished runs at once. Dialogs pushed while a series is shown join its end.
class DialogQueue : public engine::Component {
public:
    enum class DialogType : int {
        GROUP_WINDOW_TYPE = 0,
        GLOBAL_WINDOW_TYPE = 1,
        SCORE_WINDOW_TYPE = 2,
    };

    struct WindowData {
        DialogType dialogType = DialogType::SCORE_WINDOW_TYPE;
        std::vector<Reward> rewards;
        int rewardRank = 0;  // filled by the leaderboard; the queue does not read it
    };

    std::deque<WindowData> queue;
    std::function<void()> onFinished;
    engine::Ref<RewardDialog> pfDialog;  // the dialog template inside the panel's template

    void PushDialog(WindowData data);
    void ShowDialogs(std::function<void()> finished);
    // The next dialog, or onFinished when the queue is empty.
    void Show();

    static void Describe(engine::ComponentDescriptor& d);

private:
    engine::Task ShowAfterTips(float lastTipMs);
};

// MessageDialog: the bubble beside a leaderboard row listing the rewards of its rank. One
// leaderboard bubble exists at a time (this or the per-day score bubble); it goes when the
// list scrolls or the global rank dialog opens.
class MessageDialog : public engine::Component {
public:
    static constexpr engine::Vec2 kUpPivot{0.2f, 0.05f};
    static constexpr engine::Vec2 kDownPivot{0.2f, 0.95f};

    // The bubble that exists, if any.
    static inline engine::Ref<MessageDialog> Instance;
    // The per-day score bubble (ScoreDialog.Instance): the score bubble records itself here
    // too, so that a new rank bubble removes it (and it removes Instance).
    static inline engine::Ref<engine::GameObject> ScoreDialogInstance;

    engine::Ref<engine::GameObject> Background;
    engine::Ref<engine::GameObject> LayoutContent;  // vertical layout with a child label "title"
    engine::Ref<engine::GameObject> ItemContent;
    engine::Ref<engine::GameObject> itemTemplate;   // an image below it and a child label "text"

    // Lays the bubble out at `position` (local to its parent), opening upward or downward.
    void Load(const std::vector<Reward>& rewards, int rank, engine::Vec2 position, bool upward);
    void SelfDestroy();

    // Sizes a bubble's background to its laid-out content and lays it under the content: the
    // background hangs from the content's upward pivot, so its mirror (opening downward) turns
    // it over that same point and it covers the content both ways. Shared with the score bubble.
    static void FitBackground(engine::GameObject* background, engine::RectTransform* content, bool upward);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Component> m_host;
};
