// The skill views: a tower row's skill icons, the aura strip with its filling shadows and the
// buff popup over a tower.
#include <gtest/gtest.h>

#include <string>

#include "SkillFixture.h"
#include "battle/ActorParams.h"
#include "battle/BattleManager.h"
#include "battle/TowerActor.h"
#include "battle/TowerBuffComponent.h"
#include "battle/TowerMono.h"
#include "data/TowerEndlessData.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "skills/AuraMono.h"
#include "skills/SkillIcon.h"
#include "skills/SkillManager.h"
#include "skills/upBuffMono.h"
#include "support/LayoutCheck.h"
#include "ui/PrefabManager.h"

namespace {

// A null image or one without a sprite gives an empty name, so a picture that did not load fails
// the comparison instead of crashing the test.
std::string SpriteOf(engine::Image* image) { return image && image->sprite() ? image->sprite()->name() : ""; }

class SkillViewsTest : public SkillFixture {
protected:
    SkillIcon& NewIcon() {
        engine::GameObject& canvas = MakeCanvas("Row");
        engine::GameObject* object = PrefabManager::Instance().Create("SkillIcon", &canvas);
        EXPECT_TRUE(object);
        return *object->GetComponent<SkillIcon>();
    }
    static std::string Name(SkillIcon& icon) { return icon.nameText.Get()->text(); }
    static std::string Desc(SkillIcon& icon) { return icon.descText.Get()->text(); }
};

// The same id and count are loaded in two modes: the first text reads +20% for two artifacts under
// a plain name, the ranked endless one +10% with the level added to the name.
TEST_F(SkillViewsTest, TheArtifactIconShowsItsStackLevelByMode) {
    SkillIcon& icon = NewIcon();
    icon.Load(6, 2);
    EXPECT_EQ(SpriteOf(icon.Icon.Get()), "image/ArtifactIcon/2");
    EXPECT_EQ(Name(icon), "菜刀");
    EXPECT_EQ(Desc(icon), "随机使一个单位获取菜刀（攻击+20%,暴伤+20%）");

    SetMode(Mode::RankEndless);
    icon.Load(6, 2);
    EXPECT_EQ(Name(icon), "菜刀lv.2");
    EXPECT_EQ(Desc(icon), "随机使一个单位获取菜刀（攻击+10%,暴伤+10%）");
    // Past level 10 the picture and the level part: at 12 the sprite is number 10, while the name
    // and stackCount keep 12.
    icon.Load(6, 12);
    EXPECT_EQ(SpriteOf(icon.Icon.Get()), "image/ArtifactIcon/10");
    EXPECT_EQ(Name(icon), "青龙偃月刀lv.12");
    EXPECT_EQ(icon.stackCount, 12);
}

TEST_F(SkillViewsTest, SkillIconsFillTheirNumbersFromTheChapterTableInEveryMode) {
    SkillIcon& icon = NewIcon();
    struct Case {
        long dps;
        const char* text;
    };
    // The expected numbers fit 10 plus a twentieth of bestSaveDps, cut to a whole number: 1000
    // gives 50 + 10 = 60, and 1999 gives 99 + 10 = 109, where rounding would give 110. With no
    // saved value the 10 remains.
    for (const Case& c : {Case{1000, "随机使一个单位攻击力+60"}, Case{1999, "随机使一个单位攻击力+109"},
                          Case{0, "随机使一个单位攻击力+10"}}) {
        // Set before Load, because the number is read back from the text that Load fills in.
        TowerEndlessData::Instance().bestSaveDps = c.dps;
        icon.Load(1, 0);
        EXPECT_EQ(Desc(icon), c.text) << c.dps;
    }
    icon.Load(4, 0);
    EXPECT_EQ(Desc(icon), "随机使一个单位暴击率+10%");
    EXPECT_EQ(SpriteOf(icon.Icon.Get()), "image/buffUI/4");
    SetMode(Mode::RankEndless);
    icon.Load(13, 0);  // a chapter row even in a ranked endless run
    EXPECT_EQ(Name(icon), "增援Ⅰ");
}

TEST_F(SkillViewsTest, ADamageAdditionIconShowsTheRankedRowAndAllDigits) {
    SkillIcon& icon = NewIcon();
    // Skill 4 is loaded first so that the last check has an id which the record could have
    // overwritten.
    icon.Load(4, 0);
    icon.loadDpsAddICon(RankDpsAddData{123456, 2});
    EXPECT_EQ(Name(icon), "攻击强化Ⅱ");
    EXPECT_EQ(Desc(icon), "随机使一个单位攻击力+123456");
    EXPECT_EQ(icon.skillId, 4);  // the record leaves the icon's own ids alone
}

TEST_F(SkillViewsTest, TheDescriptionShowsWhileAFingerIsDown) {
    SkillIcon& icon = NewIcon();
    StepFrame();
    engine::GameObject* box = icon.description.Get();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->activeSelf());
    input().Press(ScreenCenterOf(*icon.gameObject()));
    StepFrame();
    EXPECT_TRUE(box->activeSelf());
    // Three more frames with the finger still down show that the box stays for the whole press and
    // not just for the frame in which it began.
    StepFrame(3);
    EXPECT_TRUE(box->activeSelf());
    input().Release();
    StepFrame(2);
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(SkillViewsTest, AuraItemsFillAsTheirTimeRunsOutAndHideAtZero) {
    OpenBattleScreen();
    skills().Init();
    AuraMono& strip = skills().GetAuraMono();
    engine::GameObject* root = strip.GetAuraRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "AuraContent");

    strip.AddAuraItem("怒火", 20.0f, 7);
    strip.AddAuraItem("狂暴", 20.0f, 8);
    // The children stand in the order they were added, so index 0 is the first aura. The assertion
    // stops the test before GetChild is asked for an item that is not there.
    ASSERT_EQ(root->childCount(), 2u);
    auto* anger = root->GetChild(0)->GetComponent<AuraItemMono>();
    auto* rage = root->GetChild(1)->GetComponent<AuraItemMono>();
    EXPECT_EQ(SpriteOf(anger->tu.Get()), "image/buffUI/7");
    EXPECT_EQ(rage->Id, 8);
    EXPECT_FLOAT_EQ(anger->overYinying.Get()->fillAmount(), 0.0f);

    // The shadow covers the share of time already gone: 5 s left of 20 s gives 1 - 5/20 = 0.75.
    strip.UpdateAuraItem("怒火", 5.0f);
    EXPECT_FLOAT_EQ(anger->overYinying.Get()->fillAmount(), 0.75f);
    strip.UpdateAuraItem("怒火", 30.0f);  // prolonged beyond its duration: an empty shadow
    EXPECT_FLOAT_EQ(anger->overYinying.Get()->fillAmount(), 0.0f);
    // 0.01 s of 20 s fills the shadow to 0.9995, yet the item still shows: it is hidden at zero,
    // not when it is nearly full.
    strip.UpdateAuraItem("怒火", 0.01f);
    EXPECT_GT(anger->overYinying.Get()->fillAmount(), 0.99f);
    EXPECT_TRUE(anger->gameObject()->activeSelf());

    // Zero hides the view and also drops its entry from GetAuraItems, without touching the
    // neighbouring aura.
    strip.UpdateAuraItem("怒火", 0.0f);
    EXPECT_FALSE(anger->gameObject()->activeSelf());
    EXPECT_TRUE(rage->gameObject()->activeSelf());
    EXPECT_EQ(strip.GetAuraItems().count("怒火"), 0u);
    strip.UpdateAuraItem("攻击强化Ⅰ", 0.0f);  // a name without an item

    // Clear forgets the entries but leaves their views as they are. 10 s of 20 s would fill the
    // shadow to 0.5, so a fill still at 0 shows that the update by name no longer reaches the old
    // item.
    strip.Clear();
    strip.UpdateAuraItem("狂暴", 10.0f);
    EXPECT_FLOAT_EQ(rage->overYinying.Get()->fillAmount(), 0.0f);
    EXPECT_TRUE(rage->gameObject()->activeSelf());
}

// A buff's cooldown darkens its round icon in the icon's shape, whatever part has run out.
TEST_F(SkillViewsTest, AnAurasCooldownTakesTheShapeOfItsRoundIcon) {
    OpenBattleScreen();
    skills().Init();
    AuraMono& strip = skills().GetAuraMono();
    strip.AddAuraItem("怒火", 20.0f, 7);
    engine::GameObject* item = strip.GetAuraRoot()->GetChild(0);
    // With a duration of 20 s these fill the shadow to 0.25, 0.5, 0.75 and 0.95, so the filled
    // part ends at a different place each time.
    for (const float left : {15.0f, 10.0f, 5.0f, 1.0f}) {
        strip.UpdateAuraItem("怒火", left);
        StepFrame();
        std::string faults;
        // Other kinds of layout finding are passed over, so this test fails on the cover's shape
        // alone.
        for (const LayoutFinding& f : CheckLayout(*item))
            if (f.kind == "out of its shape") faults += f.path + " " + f.detail + "\n";
        EXPECT_EQ(faults, "") << left << " s left";
    }
}

TEST_F(SkillViewsTest, ABuffSkillShowsThePopupOfItsTowerWithItsIcon) {
    SetMode(Mode::Chapter);
    TowerActor& t = AddTower(1);
    // The popup is looked up through the tower's towerMono, so that has to exist before Of is
    // called.
    ASSERT_TRUE(BuffOf(t).towerMono.Get());
    upBuffMono* popup = upBuffMono::Of(BuffOf(t).towerMono.Get());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The popup is hidden until here, and no frame is stepped before the next checks: activating
    // the skill must set the icon and show the popup within the call itself.
    skills().ActivateSkill("攻击强化Ⅰ", false);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(SpriteOf(popup->tu.Get()), "image/buffUI/1");

    // Its animation ends by hiding it.
    StepSeconds(1.5);
    // The 1.5 s ran as 90 frames of 1/60 s, and nothing in the test hides the popup by hand.
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(SkillViewsTest, ThePopupReadsTheRunningModesTableAndStaysHiddenWithItsTower) {
    SetMode(Mode::RankEndless);
    TowerActor& t = AddTower(1);
    upBuffMono* popup = upBuffMono::Of(BuffOf(t).towerMono.Get());
    ASSERT_TRUE(popup);
    popup->setData(6);  // ranked row 6 is the level-up, whose icon is "11"
    EXPECT_EQ(SpriteOf(popup->tu.Get()), "image/buffUI/11");
    popup->play();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // The popup is still playing when its tower's view goes off and on again. It was active just
    // before, so a false flag afterwards means that it lost its own active state with the view and
    // did not get it back.
    engine::GameObject* view = t.view();
    view->SetActive(false);
    view->SetActive(true);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(SkillViewsTest, TheLevelUpPlaysThePopupOverEveryTowerItRaises) {
    SetMode(Mode::Mining);
    TowerActor& t = AddTower(1);
    upBuffMono* popup = upBuffMono::Of(BuffOf(t).towerMono.Get());
    ASSERT_TRUE(popup);
    skills().ActivateSkill("天选之子Ⅰ", false);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // The animator is asked without stepping a frame, so the state must already be entered when
    // ActivateSkill returns.
    auto* animator = popup->gameObject()->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->currentState(), "UpBuff");
}

}  // namespace
