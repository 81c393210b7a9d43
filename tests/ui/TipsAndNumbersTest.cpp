// Floating tips, damage numbers and the speech bubble.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/Pool.h"
#include "data/Notify.h"
#include "engine/anim/Animator.h"
#include "engine/object/RectTransform.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PrefabManager.h"
#include "ui/TipsManager.h"
#include "ui/dialogs/DamageText.h"

namespace {

// Collects the tips in child order, which the tests read as oldest first. Tips already marked
// destroyed are skipped, and without a TipsUI root the list is empty.
std::vector<engine::GameObject*> LiveTips() {
    std::vector<engine::GameObject*> out;
    engine::GameObject* root = engine::GameObject::FindGlobal("Dialog/UIRoot/TipsUI");
    for (std::size_t i = 0; root && i < root->childCount(); ++i)
        if (engine::GameObject* tip = root->GetChild(i); tip && !tip->IsDestroyed()) out.push_back(tip);
    return out;
}

class TipsTest : public UiFixture {};

// Tips asked for together ("获得500金币" and "获得5个初心者佐比特" of one claim) were drawn over
// each other: the later waits until the earlier has risen clear of the place they start at.
TEST_F(TipsTest, TipsRaisedTogetherRiseOneAfterAnotherNeverOverEachOther) {
    TipsManager::Instance().ShowTip("第一");
    TipsManager::Instance().ShowTip("第二");
    auto tips = LiveTips();
    // Only the first tip exists right after the two calls; the second is held back by the manager.
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->Find("text")->GetComponent<engine::Text>()->text(), "第一");
    const float start = tips[0]->transform().localPosition().y;
    const float height = tips[0]->rectTransform()->rect().height;
    // The limit of 120 frames makes a second tip that never comes fail the test instead of hanging
    // it.
    for (int frame = 0; frame < 120 && LiveTips().size() < 2; ++frame) StepFrame();
    tips = LiveTips();
    ASSERT_EQ(tips.size(), 2u) << "the second tip never came";
    EXPECT_EQ(tips[1]->Find("text")->GetComponent<engine::Text>()->text(), "第二");
    EXPECT_FLOAT_EQ(tips[1]->transform().localPosition().y, start) << "both start at the same place";
    EXPECT_GE(tips[0]->transform().localPosition().y - start, height - 0.01f) << "the second starts under the first";
    EXPECT_EQ(TipsManager::Instance().waitingCount(), 0u);
    // The rise is fast at first and slows: the later tip, starting fast, never catches up with
    // the earlier one while both are on screen.
    for (int frame = 0; frame < 120 && LiveTips().size() == 2; ++frame) {
        // The two pointers were taken before the loop. They may be read here only because the loop
        // condition has just found both tips still live.
        EXPECT_GE(tips[0]->transform().localPosition().y - tips[1]->transform().localPosition().y, height - 0.5f) << frame;
        StepFrame();
    }
}

// Two equal rewards are told twice; a refusal repeated by repeated input is told once.
TEST_F(TipsTest, EqualRewardsGiveTwoTipsARepeatedRefusalOne) {
    // Maps each text to the ids of the tips that showed it. A tip noted in several frames adds the
    // same id again, which the set ignores, so the size of the set is the number of different
    // tips.
    std::map<std::string, std::set<std::pair<std::uint32_t, std::uint32_t>>> made;
    const auto note = [&made] {
        for (engine::GameObject* tip : LiveTips())
            made[tip->Find("text")->GetComponent<engine::Text>()->text()].insert({tip->id().index, tip->id().generation});
    };
    TipsManager::Instance().ShowRewardTip("获得500金币");
    TipsManager::Instance().ShowRewardTip("获得500金币");
    // Forty steps of 0.1 s cover 4 s, long enough for two tips of about 1.3 s in turn. Noting
    // every 0.1 s is far finer than one tip's life, so neither is missed.
    for (int i = 0; i < 40; ++i) {
        note();
        StepSeconds(0.1);
    }
    EXPECT_EQ(made["获得500金币"].size(), 2u);
    // The refusal part needs an empty screen, or a leftover reward tip could hold the first
    // refusal back.
    ASSERT_TRUE(LiveTips().empty());

    // Tapped again and again within one tip's life.
    for (int i = 0; i < 10; ++i) {
        // The ten calls fall between 0 and 0.9 s, inside the 1.3 s for which the first tip lives.
        TipsManager::Instance().ShowTip("金币不足");
        note();
        StepSeconds(0.1);
    }
    EXPECT_EQ(made["金币不足"].size(), 1u);
    // The repeats were dropped, not queued: a queued one would appear later, after the player had
    // stopped tapping.
    EXPECT_EQ(TipsManager::Instance().waitingCount(), 0u);
}

TEST_F(TipsTest, AnOffsetTipStartsLowerAndRisesTheSameHundredUnits) {
    TipsManager::Instance().ShowTip("平");
    TipsManager::Instance().ShowTipAt("低", {0.0f, -200.0f});
    auto tips = LiveTips();
    // Both are live at once, unlike two plain tips: the one placed 200 lower does not wait for the
    // first to rise.
    ASSERT_EQ(tips.size(), 2u);
    const float plain = tips[0]->transform().localPosition().y;
    const float low = tips[1]->transform().localPosition().y;
    EXPECT_FLOAT_EQ(plain - low, 200.0f);
    // At 1.25 s the tips are still alive but almost at the end of their rise, hence the slack of 5
    // around 100.
    StepSeconds(1.25);
    EXPECT_NEAR(tips[0]->transform().localPosition().y - plain, 100.0f, 5.0f);
    EXPECT_NEAR(tips[1]->transform().localPosition().y - low, 100.0f, 5.0f);
}

TEST_F(TipsTest, ATipIsGoneOnePointThreeSecondsAfterItWasRaised) {
    TipsManager::Instance().ShowTip("本轮划动次数已经用完");
    // The two steps bracket the 1.3 s: the tip is there at 1.2 s and gone at 1.35 s.
    StepSeconds(1.2);
    EXPECT_EQ(LiveTips().size(), 1u);
    StepSeconds(0.15);
    EXPECT_TRUE(LiveTips().empty());
}

TEST_F(TipsTest, TipsTheLayersBelowRaiseShowThroughTheManager) {
    // The call names only Notify, yet the tip must turn up under the same TipsUI root that the
    // manager uses.
    Notify::Tip("获得新头像");
    ASSERT_EQ(LiveTips().size(), 1u);
}

// --- damage numbers ---

class DamageTextTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // These two statics carry the zigzag from one number to the next, across tests too.
        // Without the reset the first number of a test would not start at x 0.
        DamageText::outCnt = 0;
        DamageText::r_l = false;
        parent = &Spawn("Monster");
    }
    void TearDown() override {
        // The pool lets go of its numbers before the base class takes down the scene they were
        // created in.
        pool.Clear();
        UiFixture::TearDown();
    }
    // What the monsters' hit handling does: a free pooled number or a new one.
    DamageText* Hit(const std::string& kind, bool critical = false) {
        engine::GameObject* go = pool.GetInactive();
        if (!go) {
            go = PrefabManager::Instance().Create("DamageText", parent);
            pool.Add(go);
        }
        auto* number = go->GetComponent<DamageText>();
        // The number is given the pool it belongs to. When its show is over it turns inactive, and
        // GetInactive can then return it for a later hit.
        number->SetText("-12", critical, &pool, kind);
        return number;
    }
    // Sideways step and lift belong to the label inside the number, while the rise moves the
    // number's own object. This reads the first part alone.
    static engine::Vec2 LabelAt(DamageText* n) { return n->text->transform().localPosition(); }

    Pool pool;
    engine::GameObject* parent = nullptr;
};

TEST_F(DamageTextTest, ZigZagOfSuccessiveNumbers) {
    // Both kinds turn back two steps from the middle and differ only in the step: 52 for C, so 104
    // at the widest, and 26 for A, so 52.
    const struct {
        const char* kind;
        std::vector<float> xs;
    } cases[] = {
        {"C", {0, 52, 104, 52, 0, -52, -104, -52, 0, 52}},
        {"A", {0, 26, 52, 26, 0, -26, -52, -26, 0}},
    };
    for (const auto& c : cases) {
        // The C row stops in mid-swing at 52, so the A row would start off centre without this
        // second reset.
        DamageText::outCnt = 0;
        DamageText::r_l = false;
        std::vector<float> xs;
        for (std::size_t i = 0; i < c.xs.size(); ++i) xs.push_back(LabelAt(Hit(c.kind)).x);
        EXPECT_EQ(xs, c.xs) << c.kind;
    }
}

TEST_F(DamageTextTest, HeightBySizeKindWithARandomStepOfFifteen) {
    auto* first = Hit("A");
    const float y = LabelAt(first).y;
    // The base for A is 180, with 0, 15 or 30 added at random; the test accepts each of the three.
    EXPECT_TRUE(y == 180.0f || y == 195.0f || y == 210.0f) << y;
    EXPECT_EQ(LabelAt(first).x, 0.0f);
    // The sideways place depends on how many numbers came before, not on chance, so the second A
    // is exactly one step of 26 further.
    EXPECT_EQ(LabelAt(Hit("A")).x, 26.0f);
    EXPECT_EQ(first->text->fontSize(), DamageText::kFontSize);
    EXPECT_EQ(engine::ToColor32(first->text->color()), (engine::Color32{255, 217, 54, 255}));
}

TEST_F(DamageTextTest, ACriticalHitIsLargerAndRedder) {
    auto* n = Hit("B", true);
    // A critical hit uses 68 where an ordinary one uses kFontSize.
    EXPECT_EQ(n->text->fontSize(), 68);
    EXPECT_EQ(engine::ToColor32(n->text->color()), (engine::Color32{255, 129, 57, 255}));
    const float y = LabelAt(n).y;
    EXPECT_TRUE(y == 260.0f || y == 275.0f || y == 290.0f) << y;
}

TEST_F(DamageTextTest, ANumberStaysInsideTheBandOfItsLayerFromStartToTopOfItsRise) {
    // The band is 206 high (y from -103 to 103 in the layer); a number starts where the bullet
    // hit, usually far below the band by its label's lift, or anywhere in a test.
    engine::GameObject& band = SpawnUI("Band");
    band.rectTransform()->SetSizeDelta({750, 206});
    // In the first case the lift of at least 180 puts the label at 90 or higher from a hit at -90.
    // A rise of about 80 would then take it to 170, well past the top at 103.
    const struct {
        const char* kind;
        bool critical;
        float hitY;
        bool moved;
    } cases[] = {
        {"A", false, -90.0f, true},    // the lift would carry it over the band's top
        {"C", false, -500.0f, true},
        {"B", true, -300.0f, true},
        {"A", true, -600.0f, true},    // below the band: raised into it
        {"?", false, -290.0f, false},  // already inside from start to top of the rise
    };
    for (const auto& c : cases) {
        engine::GameObject* go = PrefabManager::Instance().Create("DamageText", &band);
        ASSERT_TRUE(go);
        go->transform().SetLocalPosition({40.0f, c.hitY});
        auto* number = go->GetComponent<DamageText>();
        // KeepInBand gets the same critical flag and kind as SetText, since these decide the
        // label's lift and font size, and so the room the number needs.
        number->KeepInBand(c.critical, c.kind);
        number->SetText("-12", c.critical, &pool, c.kind);
        const float y = go->transform().localPosition().y;
        // Only the height may be corrected; sideways the number stays where the bullet hit.
        EXPECT_EQ(go->transform().localPosition().x, 40.0f) << c.kind;
        // Checked in both directions: a number that fits already must not be moved at all.
        EXPECT_EQ(y != c.hitY, c.moved) << c.kind << " from " << c.hitY;
        // The text is taken to reach half its font size above and below the label's position, so
        // 34 each way for a critical hit.
        const float half = 0.5f * static_cast<float>(number->text->fontSize());
        EXPECT_GE(y + LabelAt(number).y - half, -103.0f) << c.kind << " from " << c.hitY;
        // The lower edge is tightest at the start and the upper edge at the end of the rise, so
        // kRise is added only here.
        EXPECT_LE(y + LabelAt(number).y + DamageText::kRise + half, 103.0f) << c.kind << " from " << c.hitY;
    }
}

TEST_F(DamageTextTest, ANumberGoesBackToItsPoolAndKeepsItsWidthForAnUnlistedKind) {
    auto* n = Hit("A");
    EXPECT_EQ(n->maxX, 2);
    // By 0.85 s the number has finished and switched itself off, which is what makes it free for
    // the next hit.
    StepSeconds(0.85);
    EXPECT_FALSE(n->gameObject()->activeSelf());
    auto* again = Hit("Z");
    EXPECT_EQ(again, n);  // reused, not made again
    // Kind Z sets no width of its own, so the 2 left by the earlier A is still there in the reused
    // number.
    EXPECT_EQ(again->maxX, 2);
    const float y = LabelAt(again).y;
    // An unlisted kind has its own base height of 220, again with 0, 15 or 30 added.
    EXPECT_TRUE(y == 220.0f || y == 235.0f || y == 250.0f) << y;
    EXPECT_EQ(pool.Count(), 1u);
}

TEST_F(DamageTextTest, TheNumberRisesEightyUnits) {
    auto* n = Hit("C");
    const float y = n->transform().localPosition().y;
    // Measured at 0.7 s, before the number is switched off, so the rise may be slightly short of
    // its end; the slack of 6 allows for that.
    StepSeconds(0.7);
    EXPECT_NEAR(n->transform().localPosition().y - y, 80.0f, 6.0f);
}

// --- the speech bubble ---

class PopTextTest : public UiFixture {
protected:
    // Builds a bubble by hand instead of from a template, so the two references that setText works
    // on must be filled in here.
    PopText* MakeBubble() {
        engine::GameObject& bubble = SpawnUI("PopText", &SpawnUI("Screen"));
        engine::GameObject& bg = SpawnUI("dTu", &bubble);
        engine::GameObject& label = SpawnUI("text", &bubble);
        auto* pop = bubble.AddComponent<PopText>();
        pop->dTu = engine::Ref(bg.AddComponent<engine::Image>());
        pop->text = engine::Ref(label.AddComponent<engine::Text>());
        return pop;
    }
};

TEST_F(PopTextTest, TheBackgroundGrowsWithTheText) {
    // The texts have 4, 9 and 20 characters. Each row's move is 0.332 of its growth over the
    // smallest size: from 175 to 300 wide is 125, giving 41.5, and from 90 to 115 high is 25,
    // giving 8.3.
    const struct {
        std::string text;
        engine::Vec2 size;
        engine::Vec2 move;
    } cases[] = {
        {"一二三四", {175, 90}, {0, 0}},
        {"一二三四五六七八九", {300, 115}, {41.5f, 8.3f}},
        {"一二三四五六七八九十一二三四五六七八九十", {325, 140}, {49.8f, 16.6f}},
    };
    for (const auto& c : cases) {
        PopText* pop = MakeBubble();
        // The move is taken relative to the place before setText, so the bubble's starting
        // position does not matter.
        const engine::Vec2 before = pop->transform().localPosition();
        pop->setText(c.text);
        const engine::Vec2 size = pop->dTu->rectTransform()->sizeDelta();
        EXPECT_EQ(size, c.size) << c.text;
        const engine::Vec2 moved = pop->transform().localPosition() - before;
        EXPECT_NEAR(moved.x, c.move.x, 1e-3) << c.text;
        EXPECT_NEAR(moved.y, c.move.y, 1e-3) << c.text;
        EXPECT_EQ(pop->text->text(), c.text);
    }
}

TEST_F(PopTextTest, TheBubbleHidesOnceThreeSecondsHavePassed) {
    PopText* pop = MakeBubble();
    pop->setText("你好");
    // The steps bracket the three seconds: still shown at 2.9 s, hidden at 3.1 s.
    StepSeconds(2.9);
    EXPECT_TRUE(pop->nowShow);
    StepSeconds(0.2);
    EXPECT_FALSE(pop->nowShow);
}

}  // namespace
