// The hint boxes as a player meets them: raised through CommonMethod, buttons tapped on the
// screen, the sounds they make and the tips the goods box leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "data/PlayerData.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CommonMethodHints.h"
#include "ui/UIManager.h"
#include "ui/dialogs/HintBox.h"

namespace {

// Raises the hint boxes and the goods box through CommonMethod, taps their buttons on the screen
// and checks texts, sounds, callbacks and tips. A test raises a box, steps a frame, taps, then
// asks UIManager whether the box is still open; finding no object under the box's path is a
// separate check, made after further frames. The goods box adds timing, because its tips are
// announced in turn after it closes. The box paths used here are global and start at the Dialog
// root.
constexpr const char* kBox = "Dialog/UIRoot/HintBoxUI/HintBox";

// "<missing>" keeps an absent object or Text apart from one whose text is empty, which the pop10
// test depends on.
std::string TextAt(std::string_view path) {
    engine::GameObject* o = engine::GameObject::FindGlobal(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<missing>";
}

// Looks at the whole parent chain, so a button under a hidden parent is not shown; an absent
// object is not shown either.
bool ShownAt(std::string_view path) {
    engine::GameObject* o = engine::GameObject::FindGlobal(path);
    return o && o->activeInHierarchy();
}

// Every tip on the tip layer, oldest first.
std::vector<std::string> Tips() {
    // Tips without a "text" child are left out, so the result can be shorter than the number of
    // live tips.
    std::vector<std::string> out;
    engine::GameObject* root = engine::GameObject::FindGlobal("Dialog/UIRoot/TipsUI");
    for (std::size_t i = 0; root && i < root->childCount(); ++i)
        if (engine::GameObject* tip = root->GetChild(i); tip && !tip->IsDestroyed())
            if (engine::GameObject* label = tip->Find("text")) out.push_back(label->GetComponent<engine::Text>()->text());
    return out;
}

class HintBoxTest : public UiFixture {};

TEST_F(HintBoxTest, ShowHintBoxFillsTheBoxByPosition) {
    // The strings do not land where their order suggests: the third, 赛季结束, fills tipsText and its
    // tipsDText child, and the sixth, 请等待下一赛季开始, fills titleText. The flag after it decides
    // whether closeBtn shows.
    CommonMethod::ShowHintBox("确定", "返回", "赛季结束", nullptr, nullptr, "请等待下一赛季开始", false, nullptr);
    StepFrame();
    EXPECT_EQ(TextAt(std::string(kBox) + "/bg/tipsText"), "赛季结束");
    EXPECT_EQ(TextAt(std::string(kBox) + "/bg/tipsText/tipsDText"), "赛季结束");
    EXPECT_EQ(TextAt(std::string(kBox) + "/bg/titleText"), "请等待下一赛季开始");
    EXPECT_EQ(TextAt(std::string(kBox) + "/bg/okBtn/Text"), "确定");
    EXPECT_EQ(TextAt(std::string(kBox) + "/bg/cancelBtn/Text"), "返回");
    EXPECT_TRUE(ShownAt(std::string(kBox) + "/bg/okBtn"));
    EXPECT_FALSE(ShownAt(std::string(kBox) + "/bg/abBtn"));
    EXPECT_FALSE(ShownAt(std::string(kBox) + "/bg/closeBtn"));
}

TEST_F(HintBoxTest, TheCloseButtonRunsTheCloseCallbackThenCloses) {
    std::vector<std::string> calls;
    CommonMethod::ShowHintBox(
        "确定", "取消", "标题", [&] { calls.push_back("ok"); }, [&] { calls.push_back("cancel"); }, "消息", true,
        [&] { calls.push_back("close"); });
    StepFrame();
    ASSERT_TRUE(ShownAt(std::string(kBox) + "/bg/closeBtn"));
    // Drops the sound the box made on opening, so the list below holds only what the tap caused.
    ClearSounds();
    Tap(std::string(kBox) + "/bg/closeBtn");
    // The ok and cancel callbacks must stay silent when the close button is used.
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
    // UIManager gives the box up first; the object itself is looked for only after another frame.
    EXPECT_EQ(UIManager::Instance().GetOpenUI("HintBox"), nullptr);
    StepFrame();
    EXPECT_EQ(engine::GameObject::FindGlobal(kBox), nullptr);
    // Order matters: the button's sound, then the one for closing.
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"button", "弹出框开-正常"}));
}

TEST_F(HintBoxTest, TheAdvertVariantShowsTheAdvertButtonWhichRunsTheOkCallback) {
    int ok = 0;
    // The first text goes to abBtn here, and that button takes the place of okBtn, including its
    // callback.
    CommonMethod::ShowHintBoxAlt("看广告复活", "放弃", "复活", [&] { ++ok; }, nullptr, "观看广告即可复活", false, nullptr);
    StepFrame();
    EXPECT_EQ(TextAt(std::string(kBox) + "/bg/abBtn/Text"), "看广告复活");
    EXPECT_TRUE(ShownAt(std::string(kBox) + "/bg/abBtn"));
    EXPECT_FALSE(ShownAt(std::string(kBox) + "/bg/okBtn"));
    Tap(std::string(kBox) + "/bg/abBtn");
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(UIManager::Instance().GetOpenUI("HintBox"), nullptr);
}

TEST_F(HintBoxTest, CancelWithoutACallbackOnlySoundsAndCloses) {
    CommonMethod::ShowHintBox("确定", "取消", "标题", nullptr, nullptr, "消息", false, nullptr);
    StepFrame();
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"button"});  // the box's own opening sound
    ClearSounds();
    Tap(std::string(kBox) + "/bg/cancelBtn");
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"button", "弹出框开-正常"}));
    EXPECT_EQ(UIManager::Instance().GetOpenUI("HintBox"), nullptr);
}

TEST_F(HintBoxTest, ACallbackThatRaisesAnotherBoxFillsTheClosingOne) {
    // The callback runs while its own box is still open, so the inner request refills that box
    // instead of making a new one. The close that follows the callback then takes the second
    // message away with it.
    CommonMethod::ShowHintBox(
        "确定", "取消", "第一", [] { CommonMethod::ShowHintBox("好", "不", "第二", nullptr, nullptr, "二", false, nullptr); },
        nullptr, "一", false, nullptr);
    StepFrame();
    Tap(std::string(kBox) + "/bg/okBtn");
    StepFrame();
    EXPECT_EQ(UIManager::Instance().GetOpenUI("HintBox"), nullptr);
    EXPECT_EQ(engine::GameObject::FindGlobal(kBox), nullptr);
}

TEST_F(HintBoxTest, ASecondRequestReusesTheOpenBoxAndItsCallbacksReplaceTheFirst) {
    std::vector<std::string> calls;
    CommonMethod::ShowHintBox("确定", "取消", "一", [&] { calls.push_back("first"); }, nullptr, "一", false, nullptr);
    engine::GameObject* box = UIManager::Instance().GetOpenUI("HintBox");
    // Asked before any frame passes: the same object is reused and the texts and callbacks are
    // replaced, so "first" never runs.
    CommonMethod::ShowHintBox("好", "不", "二", [&] { calls.push_back("second"); }, nullptr, "二", false, nullptr);
    EXPECT_EQ(UIManager::Instance().GetOpenUI("HintBox"), box);
    StepFrame();
    EXPECT_EQ(TextAt(std::string(kBox) + "/bg/titleText"), "二");
    Tap(std::string(kBox) + "/bg/okBtn");
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(HintBoxTest, ACallbackThatThrowsStillClosesTheBox) {
    // The exception must be caught around the callback, because the close comes after it; the box
    // would otherwise stay open. Its message is expected in the log.
    CommonMethod::ShowHintBox("确定", "取消", "标题", [] { throw std::runtime_error("boom"); }, nullptr, "消息", false, nullptr);
    StepFrame();
    Tap(std::string(kBox) + "/bg/okBtn");
    EXPECT_EQ(UIManager::Instance().GetOpenUI("HintBox"), nullptr);
    EXPECT_TRUE(logs().Contains("boom"));
}

TEST_F(HintBoxTest, HintBoxMinShowsItsMessageAndRunsItsCallbacks) {
    int cancelled = 0;
    // The third argument is the message here, shown in tipsText, and no title is passed. A null ok
    // callback is accepted.
    CommonMethod::ShowHintBoxMin("好的", "算了", "确定要离开吗", nullptr, [&] { ++cancelled; });
    StepFrame();
    const std::string box = "Dialog/UIRoot/HintBoxUI/HintBoxMin";
    EXPECT_EQ(TextAt(box + "/bg/tipsText"), "确定要离开吗");
    EXPECT_EQ(TextAt(box + "/bg/okBtn/Text"), "好的");
    EXPECT_EQ(TextAt(box + "/bg/cancelBtn/Text"), "算了");
    Tap(box + "/bg/cancelBtn");
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(UIManager::Instance().GetOpenUI("HintBoxMin"), nullptr);
}

class GoodsBoxTest : public UiFixture {};

TEST_F(GoodsBoxTest, GoldAndZorbitsFillTheTwoSlotsAndAreAnnouncedInTurn) {
    // Keys and amounts are paired by index: gold with 12345, pop3 with 2.
    CommonMethod::ShowGetGoodsHintBox({"gold", "pop3"}, {"12345", "2"});
    StepFrame();
    const std::string box = "Dialog/UIRoot/HintBoxUI/GetGoodsHintBox/bg";
    EXPECT_EQ(TextAt(box + "/slot1/tu1_name"), "金币");
    EXPECT_EQ(TextAt(box + "/slot1/tu1_cnt"), "12.3K");
    // The name comes from the same lookup the player data offers, so the test does not fix it; "?"
    // would make the comparison fail if level 3 had no name.
    const std::string zorbit = PlayerData::GetZorbitName(3).value_or("?");
    EXPECT_EQ(TextAt(box + "/slot2/tu2_name"), zorbit);
    EXPECT_EQ(TextAt(box + "/slot2/tu2_cnt"), "2");
    EXPECT_TRUE(ShownAt(box + "/slot2"));
    auto* icon = engine::GameObject::FindGlobal(box + "/slot2/tu2")->GetComponent<engine::Image>();
    ASSERT_TRUE(icon->sprite());
    // Compares the stored asset itself; pop3 maps to the two-digit path 03.
    EXPECT_EQ(icon->sprite(), engine::Sprite::Load("image/tower/03"));

    ClearSounds();
    Tap(box + "/closeBtn");
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"获取奖励&金币点击", "弹出框开-正常"}));
    // The gold tip comes at the timer manager's next pass (the tap's frames already held it).
    EXPECT_EQ(Tips(), std::vector<std::string>{"获得12.3K金币"});
    // Asked for 300 ms later, the Zorbit tip rises once the gold tip is clear of their place.
    StepSeconds(0.31);
    EXPECT_EQ(Tips(), std::vector<std::string>{"获得12.3K金币"});
    for (int frame = 0; frame < 120 && Tips().size() < 2; ++frame) StepFrame();
    // The gold tip shortens its amount, 12345 to 12.3K, while the Zorbit tip puts 位 between count
    // and name.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"获得12.3K金币", "获得2位" + zorbit}));
    EXPECT_EQ(engine::GameObject::FindGlobal("Dialog/UIRoot/HintBoxUI/GetGoodsHintBox"), nullptr);
}

TEST_F(GoodsBoxTest, OneGoodHidesTheSecondSlotAndPop10FillsNothing) {
    CommonMethod::ShowGetGoodsHintBox({"pop10"}, {"5"});
    StepFrame();
    const std::string box = "Dialog/UIRoot/HintBoxUI/GetGoodsHintBox/bg";
    EXPECT_FALSE(ShownAt(box + "/slot2"));
    // Empty, not "<missing>": the label exists and was left blank.
    EXPECT_EQ(TextAt(box + "/slot1/tu1_cnt"), "");
    Tap(box + "/closeBtn");
    // Longer than the 300 ms between tips, so a late one would be noticed.
    StepSeconds(0.5);
    EXPECT_TRUE(Tips().empty());
}

TEST_F(GoodsBoxTest, ASkippedGoodStillTakesItsTurn) {
    // The skipped pop10 keeps the first turn, so the gold tip waits 300 ms instead of coming
    // straight after the tap.
    CommonMethod::ShowGetGoodsHintBox({"pop10", "gold"}, {"1", "100"});
    StepFrame();
    Tap("Dialog/UIRoot/HintBoxUI/GetGoodsHintBox/bg/closeBtn");
    EXPECT_TRUE(Tips().empty());
    StepSeconds(0.31);
    EXPECT_EQ(Tips(), std::vector<std::string>{"获得100金币"});
}

}  // namespace
