// The leaderboard's reward dialogs shown in turn, and the rank reward bubble beside a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentType.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "support/Require.h"
#include "ui/dialogs/DialogQueue.h"
#include "ui/dialogs/RankRewardHost.h"
#include "ui/dialogs/RewardDialog.h"
#include "ui/widgets/TextWidgets.h"

namespace {

// Drives a DialogQueue and single MessageDialog bubbles inside a small leaderboard built from
// JSON, with a fake component supplying the ranks and the two events. The fixture writes both
// templates as assets and instantiates the leaderboard, which then serves as parent for dialogs
// and bubbles alike. Queue tests push entries, call ShowDialogs, step frames and confirm, reading
// dialogs from the board's active children and tips from the TipsUI layer. Bubble tests call Load
// through OpenBubble and look at the result without stepping a frame. The final test checks Reward
// by itself, without the fixture.
class FakeLeaderboard : public engine::Component, public IRankRewardHost {
public:
    // Global 7 and group 3 equal the places pushed with the GLOBAL and GROUP entries below, so 第7名
    // and 第3名 agree with the host as well as with the queue.
    int global = 7;
    int group = 3;
    // Handed out by reference, so a test that invokes them reaches the listeners a bubble added
    // and can count those left behind.
    engine::UiEvent<> scroll;
    engine::UiEvent<> openGlobal;
    int GlobalRank() const override { return global; }
    int GroupRank() const override { return group; }
    engine::UiEvent<>& OnScrollHandler() override { return scroll; }
    engine::UiEvent<>& OnOpenGlobalDialogHandler() override { return openGlobal; }
};

// pfDialog refers to the inactive RewardDialog child, so the pattern that gets copied is itself a
// child of the board and must stay inactive to be left out of Shown(). Likewise "Item" lies beside
// "Items", not in it, so the child count of Items is the number of rewards filled in.
constexpr const char* kLeaderboard = R"({
  "name": "Leaderboard", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "size": [0,0]},
  "components": [ {"type": "FakeLeaderboard"}, {"type": "DialogQueue", "refs": {"pfDialog": "RewardDialog"}} ],
  "children": [
    { "name": "RewardDialog", "active": false, "rect": {"size": [600, 500]},
      "components": [ {"type": "RewardDialog", "refs": {"Title": "Title", "RedBarText": "RedBar/Text", "RedBar": "RedBar",
                        "ConfirmButton": "Confirm", "itemContent": "Items", "itemTemplate": "Item"}} ],
      "children": [
        { "name": "Title", "rect": {}, "components": [ {"type": "ShadowedText", "refs": {"_textComponent": "Main", "_shadowComponent": "Shadow"}} ],
          "children": [ {"name": "Shadow", "rect": {}, "components": [{"type": "Text"}]}, {"name": "Main", "rect": {}, "components": [{"type": "Text"}]} ] },
        { "name": "RedBar", "rect": {},
          "children": [ { "name": "Text", "rect": {}, "components": [ {"type": "ShadowedText", "refs": {"_textComponent": "Main", "_shadowComponent": "Shadow"}} ],
                          "children": [ {"name": "Shadow", "rect": {}, "components": [{"type": "Text"}]}, {"name": "Main", "rect": {}, "components": [{"type": "Text"}]} ] } ] },
        { "name": "Confirm", "rect": {"pos": [0, -200], "size": [200, 80]}, "components": [ {"type": "Image"}, {"type": "Button"} ] },
        { "name": "Items", "rect": {"size": [500, 200]}, "components": [ {"type": "HorizontalLayoutGroup"} ] },
        { "name": "Item", "active": false, "rect": {"size": [100, 100]},
          "children": [ {"name": "icon", "rect": {}, "components": [{"type": "Image"}]}, {"name": "text", "rect": {}, "components": [{"type": "Text"}]} ] }
      ] },
    { "name": "Rows", "rect": {"size": [600, 1000]} }
  ] })";

// The refs are paths from the bubble's root: ItemContent is nested in Layout, while Background is
// Layout's sibling and so has to be sized to match it by code.
constexpr const char* kBubble = R"({
  "name": "MessageDialog", "rect": {"size": [300, 200]},
  "components": [ {"type": "MessageDialog", "refs": {"Background": "Background", "LayoutContent": "Layout", "ItemContent": "Layout/Items", "itemTemplate": "Item"}} ],
  "children": [
    { "name": "Background", "rect": {"size": [300, 200]}, "components": [{"type": "Image"}] },
    { "name": "Layout", "rect": {"size": [300, 200]},
      "components": [ {"type": "VerticalLayoutGroup", "padding": [10, 10, 20, 20]}, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"} ],
      "children": [ {"name": "title", "rect": {"size": [280, 40]}, "components": [{"type": "Text"}]},
                    {"name": "Items", "rect": {"size": [280, 80]}, "components": [{"type": "HorizontalLayoutGroup"}]} ] },
    { "name": "Item", "active": false, "rect": {"size": [80, 80]},
      "children": [ {"name": "pic", "rect": {}, "components": [{"type": "Image"}]}, {"name": "text", "rect": {}, "components": [{"type": "Text"}]} ] }
  ] })";

// The amount stays text, which lets a test hand over "abc" or a number beyond 32 bits.
Reward Make(const char* key, const char* amount) {
    Reward r;
    r.SetKind(key).SetAmount(amount);
    return r;
}

class DialogQueueTest : public UiFixture {
protected:
    // The component type is registered before the template naming it is instantiated. The base
    // set-up comes before the assets are written and the parent layer is looked up.
    void SetUp() override {
        engine::RegisterComponent<FakeLeaderboard>("FakeLeaderboard");
        UiFixture::SetUp();
        WriteAsset("ui_prefab/test/Leaderboard.json", kLeaderboard);
        WriteAsset("ui_prefab/test/MessageDialog.json", kBubble);
        auto tpl = engine::Resources::Load<engine::Template>("ui_prefab/test/Leaderboard");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use board,
        // queue and host without checking them again.
        ASSERT_NE(tpl, nullptr);
        board = engine::Instantiate(*tpl, engine::GameObject::FindGlobal("Dialog/UIRoot/HintBoxUI"));
        ASSERT_NE(board, nullptr);
        queue = board->GetComponent<DialogQueue>();
        host = board->GetComponent<FakeLeaderboard>();
        ASSERT_NE(queue, nullptr);
        ASSERT_NE(host, nullptr);
    }
    // The dialogs shown now (the template itself excluded), oldest first.
    std::vector<RewardDialog*> Shown() const {
        std::vector<RewardDialog*> out;
        for (std::size_t i = 0; i < board->childCount(); ++i) {
            engine::GameObject* c = board->GetChild(i);
            // A destroyed child can still be in the child list, hence the separate check. The
            // activeSelf test drops the inactive pattern, and the component test drops "Rows" and
            // any bubble. Child order stands for age here, so "oldest first" relies on new dialogs
            // being appended.
            if (c && !c->IsDestroyed() && c->activeSelf())
                if (auto* d = c->GetComponent<RewardDialog>()) out.push_back(d);
        }
        return out;
    }
    static std::string TitleOf(RewardDialog* d) { return d->Title->Text(); }
    // Counts live tips only; a missing layer gives 0.
    static std::size_t TipsOnScreen() {
        std::size_t n = 0;
        engine::GameObject* root = engine::GameObject::FindGlobal("Dialog/UIRoot/TipsUI");
        for (std::size_t i = 0; root && i < root->childCount(); ++i) n += root->GetChild(i)->IsDestroyed() ? 0 : 1;
        return n;
    }
    // Steps until a dialog shows (at most ten seconds): true when one came, none before the
    // confirmed dialog's tips had risen, and none while a tip was still on screen.
    bool ShownOnceTheTipsAreGone() {
        // Latches once a tip has been seen in a frame without a dialog, since by the time the next
        // dialog shows the tips should be gone again. Call this only after confirming: a dialog
        // still open after the first step would be taken for the next one.
        bool tipSeen = false;
        for (int frame = 0; frame < 600; ++frame) {
            StepFrame();
            if (Shown().empty()) {
                tipSeen = tipSeen || TipsOnScreen() > 0;
                continue;
            }
            // EXPECT rather than ASSERT, because the fatal macros return without a value and
            // cannot be used in a function that returns bool.
            EXPECT_TRUE(tipSeen) << "the next dialog came before the tips";
            EXPECT_EQ(TipsOnScreen(), 0u) << "the next dialog came under a tip";
            StepFrame();  // the dialog starts before it can be pressed
            return true;
        }
        // Running out of frames records no failure by itself, so callers wrap the call in
        // ASSERT_TRUE; that also stops them before they index an empty Shown().
        return false;
    }
    // The direction is the caller's choice and is not worked out from the position. The fixed
    // place 4 is what the title check expects as 第4名奖励.
    MessageDialog* OpenBubble(engine::Vec2 at, bool upward, std::vector<Reward> rewards = {Make("coin", "12345")}) {
        auto tpl = Require(engine::Resources::Load<engine::Template>("ui_prefab/test/MessageDialog"), "the bubble template");
        engine::GameObject* bubble = Require(engine::Instantiate(*tpl, board), "a bubble");
        auto* dialog = Require(bubble->GetComponent<MessageDialog>(), "the bubble's MessageDialog");
        dialog->Load(rewards, 4, at, upward);
        return dialog;
    }

    engine::GameObject* board = nullptr;
    DialogQueue* queue = nullptr;
    FakeLeaderboard* host = nullptr;
};

TEST_F(DialogQueueTest, DialogsComeInPushOrderAndTheCallbackRunsBeforeTheLastAnnounces) {
    // The last field is the place. The score dialog has none, passes 0 and must hide its red bar;
    // 7 and 3 must appear as 第7名 and 第3名.
    queue->PushDialog({DialogQueue::DialogType::SCORE_WINDOW_TYPE, {Make("coin", "100000")}, 0});
    queue->PushDialog({DialogQueue::DialogType::GLOBAL_WINDOW_TYPE, {Make("MopUpCrad", "30")}, 7});
    queue->PushDialog({DialogQueue::DialogType::GROUP_WINDOW_TYPE, {Make("FS", "100"), Make("pop1", "100")}, 3});
    std::vector<std::string> journal;
    queue->ShowDialogs([&] { journal.push_back("finished"); });
    StepFrame();

    ASSERT_EQ(Shown().size(), 1u);
    RewardDialog* score = Shown()[0];
    EXPECT_EQ(TitleOf(score), "总分奖励");
    EXPECT_FALSE(score->RedBar->activeSelf());
    EXPECT_EQ(score->itemContent->childCount(), 1u);
    Tap(*score->ConfirmButton->gameObject());
    // The next dialog waits until the confirmed one's tip has risen away: it would be drawn
    // over the next one's title and place bar.
    ASSERT_TRUE(ShownOnceTheTipsAreGone());

    ASSERT_EQ(Shown().size(), 1u);
    RewardDialog* global = Shown()[0];
    EXPECT_EQ(TitleOf(global), "全服奖励");
    EXPECT_EQ(global->RedBarText->Text(), "第7名");
    Tap(*global->ConfirmButton->gameObject());
    ASSERT_TRUE(ShownOnceTheTipsAreGone());

    ASSERT_EQ(Shown().size(), 1u);
    RewardDialog* group = Shown()[0];
    EXPECT_EQ(TitleOf(group), "小组奖励");
    EXPECT_EQ(group->RedBarText->Text(), "第3名");
    EXPECT_EQ(group->itemContent->childCount(), 2u);
    // Two dialogs are confirmed and the third is open, yet the callback must not have run.
    EXPECT_TRUE(journal.empty());

    // Confirming the last runs the callback at once; its rewards are announced afterwards.
    engine::Ref<engine::GameObject> last(group->gameObject());
    // Pressed directly because Tap plays frames, and the next check needs the state before any
    // frame has passed. The Ref taken above tells afterwards whether the dialog still exists,
    // where the raw pointer could not.
    group->ConfirmButton->Press();
    EXPECT_EQ(journal, std::vector<std::string>{"finished"});
    StepFrame();
    EXPECT_FALSE(last.Get());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(DialogQueueTest, AnEmptyQueueRunsTheCallbackAtOnce) {
    int finished = 0;
    // No frame is stepped, so the callback has to run inside ShowDialogs itself.
    queue->ShowDialogs([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(DialogQueueTest, TheRewardsAreAnnouncedOneEveryThreeHundredMilliseconds) {
    queue->PushDialog({DialogQueue::DialogType::SCORE_WINDOW_TYPE, {Make("coin", "12345"), Make("AdCard", "2")}, 0});
    // A null callback is allowed; the dialog is shown and its rewards are announced all the same.
    queue->ShowDialogs(nullptr);
    StepFrame();
    // Press plays no frames, so the times below count from this moment.
    Shown()[0]->ConfirmButton->Press();
    auto tips = [] {
        std::vector<std::string> out;
        engine::GameObject* root = engine::GameObject::FindGlobal("Dialog/UIRoot/TipsUI");
        for (std::size_t i = 0; i < root->childCount(); ++i)
            if (auto* t = root->GetChild(i); t && !t->IsDestroyed()) out.push_back(t->Find("text")->GetComponent<engine::Text>()->text());
        return out;
    };
    // The first tip is delayed too: nothing at 0.25 s, one tip at 0.35 s.
    StepSeconds(0.25);
    EXPECT_TRUE(tips().empty());
    StepSeconds(0.1);
    EXPECT_EQ(tips(), std::vector<std::string>{"获得12.3K金币"});
    // The second is asked for 300 ms later and rises once the first is clear of their place.
    StepSeconds(0.3);
    // At about 0.65 s the second tip has been asked for, at 0.6 s, but is still held back by the
    // first.
    EXPECT_EQ(tips(), std::vector<std::string>{"获得12.3K金币"});
    // Stops as soon as both are up; if they never are, the comparison below fails instead of the
    // loop running on.
    for (int frame = 0; frame < 120 && tips().size() < 2; ++frame) StepFrame();
    EXPECT_EQ(tips(), (std::vector<std::string>{"获得12.3K金币", "获得2广告券"}));
}

TEST_F(DialogQueueTest, DialogsThatCannotBeMadeAreAnnouncedWithoutThemAndTheSeriesStillEnds) {
    // Without a pattern to copy, neither entry can become a dialog.
    queue->pfDialog.Reset();
    queue->PushDialog({DialogQueue::DialogType::SCORE_WINDOW_TYPE, {Make("coin", "12345")}, 0});
    queue->PushDialog({DialogQueue::DialogType::GROUP_WINDOW_TYPE, {Make("AdCard", "2")}, 3});
    int finished = 0;
    queue->ShowDialogs([&] { ++finished; });
    // Both entries fail inside the one ShowDialogs call, and the callback runs once for the
    // series, not once per entry.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Shown().empty());
    // One error for each entry that failed.
    EXPECT_EQ(logs().Count(engine::LogLevel::Error, "reward dialog could not be made"), 2u);
    // One tip after the other, as the dialogs would have announced them.
    std::vector<std::string> tips;
    for (int frame = 0; frame < 150 && tips.size() < 2; ++frame) {
        StepFrame();
        // The list is rebuilt every frame, so the loop ends early only when both tips are on
        // screen together, not merely when two have been seen in all.
        tips.clear();
        engine::GameObject* root = engine::GameObject::FindGlobal("Dialog/UIRoot/TipsUI");
        for (std::size_t i = 0; i < root->childCount(); ++i)
            if (auto* t = root->GetChild(i); t && !t->IsDestroyed()) tips.push_back(t->Find("text")->GetComponent<engine::Text>()->text());
    }
    EXPECT_EQ(tips, (std::vector<std::string>{"获得12.3K金币", "获得2广告券"}));
}

TEST_F(DialogQueueTest, ABubbleBelowTheMiddleOpensUpward) {
    // The two positions, -451 here and -450 below, lie either side of the turning point, but the
    // flag is what selects the layout.
    MessageDialog* up = OpenBubble({0, -451}, true);
    EXPECT_EQ(up->LayoutContent->rectTransform()->pivot(), MessageDialog::kUpPivot);
    // The background keeps its scale when the bubble opens upward and is mirrored vertically, y =
    // -1, when it opens downward.
    EXPECT_EQ(up->Background->transform().localScale(), (engine::Vec2{1, 1}));
    auto* group = up->LayoutContent->GetComponent<engine::VerticalLayoutGroup>();
    // Upward, the bottom padding is 30 and the top 10; the downward bubble has 20 at the top.
    EXPECT_EQ(group->padding().bottom, 30);
    EXPECT_EQ(group->padding().top, 10);
    // Changing the layout's pivot must not move the bubble's own anchor point.
    EXPECT_EQ(up->rectTransform()->anchoredPosition(), (engine::Vec2{0, -451}));
    EXPECT_EQ(up->LayoutContent->Find("title")->GetComponent<engine::Text>()->text(), "第4名奖励");
    // The count as BigNumber.Format gives it.
    engine::GameObject* items = up->ItemContent.Get();
    ASSERT_EQ(items->childCount(), 1u);
    EXPECT_EQ(items->GetChild(0)->Find("text")->GetComponent<engine::Text>()->text(), "12.3K");
    // Checked with no frame in between, so Load must have laid out the content before copying its
    // size to the background.
    EXPECT_EQ(up->Background->rectTransform()->sizeDelta(), up->LayoutContent->rectTransform()->rect().size());

    // Opening this bubble removes the previous one, so "up" must not be used from here on.
    MessageDialog* down = OpenBubble({0, -450}, false);
    EXPECT_EQ(down->LayoutContent->rectTransform()->pivot(), MessageDialog::kDownPivot);
    EXPECT_EQ(down->Background->transform().localScale(), (engine::Vec2{1, -1}));
    EXPECT_EQ(down->LayoutContent->GetComponent<engine::VerticalLayoutGroup>()->padding().top, 20);
}

TEST_F(DialogQueueTest, ASecondBubbleRemovesTheFirst) {
    // Held as a Ref because the second bubble destroys the first; the Ref then reads as null.
    engine::Ref<MessageDialog> first(OpenBubble({0, 0}, false));
    MessageDialog* second = OpenBubble({0, -100}, false);
    EXPECT_FALSE(first.Get());
    EXPECT_EQ(MessageDialog::Instance.Get(), second);
    // A new bubble also removes the per-day score bubble.
    engine::GameObject& score = SpawnUI("ScoreDialog", board);
    // The bubble knows the score dialog only through this static, so a plain object is enough to
    // play its part.
    MessageDialog::ScoreDialogInstance = engine::Ref(&score);
    OpenBubble({0, 0}, true);
    EXPECT_TRUE(score.IsDestroyed());
}

TEST_F(DialogQueueTest, ScrollingOrOpeningTheGlobalDialogRemovesTheBubble) {
    engine::Ref<MessageDialog> bubble(OpenBubble({0, 0}, false));
    // Both removals are expected within Invoke, before any frame.
    host->scroll.Invoke();
    EXPECT_FALSE(bubble.Get());
    StepFrame();
    // Only scroll was raised, but the bubble must have left both events. The counts are read after
    // a frame has passed.
    EXPECT_EQ(host->scroll.listenerCount(), 0u);
    EXPECT_EQ(host->openGlobal.listenerCount(), 0u);
    engine::Ref<MessageDialog> another(OpenBubble({0, 0}, false));
    host->openGlobal.Invoke();
    EXPECT_FALSE(another.Get());
}

TEST(RewardTest, KeysAmountsAndIcons) {
    // The number after "pop" becomes the level and is padded to two digits in the icon path: pop1
    // gives TX-Z01, pop12 gives TX-Z12. Other kinds have level 0.
    const struct {
        const char* key;
        RewardType type;
        int level;
        const char* icon;
    } cases[] = {
        {"coin", RewardType::GOLD_TYPE, 0, "image/金币高清"},   {"FS", RewardType::STONE_TYPE, 0, "image/fushi"},
        {"AdCard", RewardType::TICKET_TYPE, 0, "image/广告卡-大"}, {"MopUpCrad", RewardType::QB_TICKET_TYPE, 0, "image/扫荡券-大"},
        {"pop1", RewardType::ZORBIT_TYPE, 1, "image/tx/TX-Z01"},   {"pop12", RewardType::ZORBIT_TYPE, 12, "image/tx/TX-Z12"},
    };
    for (const auto& c : cases) {
        // Nine thousand million does not fit in 32 bits, so a narrower count anywhere on the way
        // would show here.
        Reward r = Make(c.key, "9000000000");
        EXPECT_EQ(r.GetRewardType(), c.type) << c.key;
        EXPECT_EQ(r.ZorbitLevel, c.level) << c.key;
        EXPECT_EQ(r.GetIconPath(), c.icon) << c.key;
        EXPECT_EQ(r.GetCount(), 9000000000LL);
    }
    // Text that is not a number counts as 0 instead of throwing.
    EXPECT_EQ(Make("coin", "abc").GetCount(), 0);
    EXPECT_EQ(Make("tx", "3").GetRewardType(), RewardType::ICON_TYPE);
}

}  // namespace
