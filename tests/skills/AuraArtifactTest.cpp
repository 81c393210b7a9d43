// Auras on towers created while they run, the gold aura's damage tally, artifact stacks by
// level table and the ranked endless attack bonus.
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "battle/ActorParams.h"
#include "battle/BattleManager.h"
#include "battle/TowerActor.h"
#include "data/LevelData.h"
#include "skills/Artifact.h"
#include "skills/Aura.h"
#include "skills/AuraManager.h"
#include "skills/SkillManager.h"
#include "skills/SkillPool.h"
#include "skills/rankDpsAdd.h"

namespace {

class AuraArtifactTest : public SkillFixture {
protected:
    template <class T>
    T& Skill(const char* name) {
        // The cast gives null for a skill of another class as well as for a null pointer, so one
        // expectation reports both, with the name that was asked for.
        auto* skill = dynamic_cast<T*>(skills().GetSkillPool().GetSkill(name));
        EXPECT_TRUE(skill) << name;
        return *skill;
    }
};

// The first tower is there when both auras start; the second is made afterwards and gets them
// through ApplyAurasToTower. The order of its records must be the order of activation, 怒火 before
// 狂暴.
TEST_F(AuraArtifactTest, ATowerCreatedWhileAurasRunGetsThemInTheirOrderAndNoneAfter) {
    AddTower(1);
    skills().ActivateSkill("怒火", false);
    skills().ActivateSkill("狂暴", false);
    TowerActor& fresh = AddTower(1);
    skills().ApplyAurasToTower(fresh);
    ASSERT_EQ(BuffOf(fresh).auraSkills.size(), 2u);
    EXPECT_EQ(BuffOf(fresh).auraSkills[0]->data.name, "怒火");
    EXPECT_EQ(BuffOf(fresh).auraSkills[1]->data.name, "狂暴");
    // Each total comes from one aura: 怒火 gives the 0.2 of attack, and the 0.3 of speed is left to
    // 狂暴. A doubled application would show as 0.4 or 0.6.
    EXPECT_FLOAT_EQ(ParamOf(fresh).atkBuff, 0.2f);
    EXPECT_FLOAT_EQ(ParamOf(fresh).speedBuff, 0.3f);

    // The loop walks its own copy of the list, so taking an aura out of the manager cannot disturb
    // the iteration.
    for (auto* aura : std::vector<BuffSkill*>(skills().GetAuraManager().GetAuraSkills()))
        skills().GetAuraManager().RemoveAuraSkill(aura);
    TowerActor& late = AddTower(1);
    // With no aura left the same call must add neither a record nor an amount, even though the
    // earlier towers were buffed in this battle.
    skills().ApplyAurasToTower(late);
    EXPECT_TRUE(BuffOf(late).auraSkills.empty());
    EXPECT_FLOAT_EQ(ParamOf(late).atkBuff, 0.0f);
}

TEST_F(AuraArtifactTest, TheGoldAuraPaysOneCoinPerTenThousandDamageOnce) {
    SetMode(Mode::Chapter);
    GoldAura& gold = Skill<GoldAura>("探云手");
    struct Case {
        long damage;
        std::int64_t coins;
    };
    // Coins are whole ten thousands and the rest is dropped: 9999 pays 0, and 25000 pays 2 with
    // 5000 lost.
    for (const Case& c : {Case{9999, 0}, Case{25000, 2}}) {
        LevelData::Instance().chapterCoin = 0;
        EXPECT_FALSE(gold.Activate(battle(), true));
        // Damage is written straight into the tally in place of real hits. That needs Activate to
        // have run, because it is what fills the optional.
        battle().dmgAccumulator->total += BigInteger(c.damage);
        gold.Expire(battle());
        EXPECT_EQ(LevelData::Instance().chapterCoin, c.coins) << c.damage;
        // Expire pays and then empties the optional. Reset afterwards finds no running tally, so
        // for 25000 damage the coins stay at 2 and do not become 4.
        EXPECT_FALSE(battle().dmgAccumulator.has_value());
        gold.Reset(battle());
        EXPECT_EQ(LevelData::Instance().chapterCoin, c.coins) << "paid twice";
    }
    // A second activation starts over from 0.
    gold.Activate(battle(), true);
    battle().dmgAccumulator->total += BigInteger(30000);
    gold.Activate(battle(), true);
    EXPECT_EQ(battle().dmgAccumulator->total, BigInteger(0));
}

// Here the aura is taken through the manager and not by calling Activate, so its timer and its
// tally must both exist afterwards.
TEST_F(AuraArtifactTest, TakingTheGoldAuraStartsItsTallyWithItsTimer) {
    SetMode(Mode::Chapter);
    skills().ActivateSkill("探云手", false);
    ASSERT_TRUE(battle().dmgAccumulator.has_value());
    EXPECT_NE(skills().FindTimer("探云手"), nullptr);
    // Although it runs on a timer, this aura is not in the aura manager's list; it counts damage
    // for the battle and leaves no record to hand on to new towers.
    EXPECT_TRUE(skills().GetAuraManager().GetAuraSkills().empty());
    LevelData::Instance().chapterCoin = 0;
    // The coins were set to 0 just before, so what EndBattle leaves is this payout alone: 40000 /
    // 10000 = 4.
    battle().dmgAccumulator->total += BigInteger(40000);
    skills().EndBattle();  // reset pays a running gold aura out
    EXPECT_EQ(LevelData::Instance().chapterCoin, 4);
}

TEST_F(AuraArtifactTest, ChapterArtifactStacksAddTheirLevelsBuffsOnTopOfTheEarlierOnes) {
    SetMode(Mode::Chapter);
    TowerActor& t = AddTower(1);
    Artifact& artifact = Skill<Artifact>("板砖");
    artifact.ApplyToTower(BuffOf(t));
    EXPECT_EQ(BuffOf(t).artifactStacks, 1);
    EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, 0.1f);
    EXPECT_FLOAT_EQ(ParamOf(t).critDmgBuff, 0.1f);
    artifact.ApplyToTower(BuffOf(t));
    EXPECT_EQ(BuffOf(t).artifactStacks, 2);
    // Amounts of successive stacks are summed: the first stack adds 0.1 and the second adds 0.2,
    // which makes 0.3 and not the 0.2 of the second level alone.
    EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, 0.3f);
    EXPECT_FLOAT_EQ(ParamOf(t).critDmgBuff, 0.3f);
}

TEST_F(AuraArtifactTest, AnArtifactOnATopLevelTowerKeepsTheTopLevel) {
    SetMode(Mode::Chapter);
    TowerActor& t = AddTower(1);
    // The count is set by hand without its buffs, so the totals still stand at 0. The 1.0 read
    // below is therefore exactly what one more application adds at level 10, while the count does
    // not go to 11.
    BuffOf(t).artifactStacks = 10;
    Skill<Artifact>("板砖").ApplyToTower(BuffOf(t));
    EXPECT_EQ(BuffOf(t).artifactStacks, 10);
    EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, 1.0f);

    SetMode(Mode::RankEndless);
    skills().EndBattle();
    // A new tower is needed because the first one already carries 1.0. In ranked endless the top
    // is 30 stacks and the amount there is 1.5, or 0.05 a stack against 0.1 in a chapter.
    TowerActor& r = AddTower(1);
    BuffOf(r).artifactStacks = 30;
    Skill<Artifact>("板砖").ApplyToTower(BuffOf(r));
    EXPECT_EQ(BuffOf(r).artifactStacks, 30);
    EXPECT_FLOAT_EQ(ParamOf(r).atkBuff, 1.5f);
}

TEST_F(AuraArtifactTest, MergedArtifactCountsAddUpWithinTheModesCap) {
    struct Case {
        Mode mode;
        int a, b, stacks;
        float bonus;
    };
    // The two counts are added and then cut to the cap of the mode: 6 + 7 = 13 becomes 10 in a
    // chapter, 20 + 15 = 35 becomes 30 in ranked endless. The last case checks that a count of 0
    // gives no buff.
    for (const Case& c : {Case{Mode::Chapter, 3, 4, 7, 0.7f}, Case{Mode::Chapter, 6, 7, 10, 1.0f},
                          Case{Mode::RankEndless, 20, 15, 30, 1.5f}, Case{Mode::Chapter, 0, 0, 0, 0.0f}}) {
        SetMode(c.mode);
        TowerActor& merged = AddTower(2);
        skills().AttachTowerSkills(merged, std::nullopt, c.a + c.b, 0, std::nullopt);
        EXPECT_EQ(BuffOf(merged).artifactStacks, c.stacks);
        // A merged tower gets the amount of its final level once, not the sum over the levels
        // below it: 7 stacks give 0.7, where applying them one at a time would add 0.1 + 0.2 and
        // so on.
        EXPECT_FLOAT_EQ(ParamOf(merged).atkBuff, c.bonus);
        EXPECT_FLOAT_EQ(ParamOf(merged).critDmgBuff, c.bonus);
        skills().EndBattle();
    }
}

TEST_F(AuraArtifactTest, TheRankedArtifactReadsTheRankedTableWithoutAModeCap) {
    SetMode(Mode::Chapter);
    TowerActor& t = AddTower(1);
    // Built directly and not taken from the pool, so that it can run while the mode is Chapter.
    rankArtifact skill(6);
    skill.ApplyToTower(BuffOf(t));
    skill.ApplyToTower(BuffOf(t));
    EXPECT_EQ(BuffOf(t).artifactStacks, 2);
    // The steps are 0.05 and 0.10, together 0.15. The chapter amounts would have made 0.3 here.
    EXPECT_FLOAT_EQ(ParamOf(t).atkBuff, 0.15f);
    BuffOf(t).artifactStacks = 30;
    skill.ApplyToTower(BuffOf(t));
    // 30 lies above the chapter cap of 10 and must stay as it is, though the chapter mode is still
    // set.
    EXPECT_EQ(BuffOf(t).artifactStacks, 30);
}

TEST_F(AuraArtifactTest, TheRankedAttackBonusIsFixedFromTheTotalAtItsGrant) {
    SetMode(Mode::RankEndless);
    AddTower(3);
    AddTower(5);
    // Read before the grant, because the bonus is worked out from the total as it stands at that
    // moment.
    const BigInteger total = battle().GetTotalDps();
    ScriptRandom({0.0});
    auto& bonus = Skill<rankDpsAdd>("攻击强化Ⅰ");
    EXPECT_TRUE(bonus.Activate(battle(), false));
    TowerActor& first = *battle().towerList[0];
    ASSERT_EQ(BuffOf(first).dpsAdds.size(), 1u);
    // A fixed 10 plus 5 percent of the total. The product is taken before the division so that
    // whole-number division loses less: a total of 250 gives 1250 / 100 = 12, where dividing first
    // would give 2 × 5 = 10.
    const BigInteger expected = BigInteger(10) + [&] { BigInteger v = BigInteger(5) * total; v /= BigInteger(100); return v; }();
    EXPECT_EQ(BigInteger(BuffOf(first).dpsAdds[0].addValue), expected);
    EXPECT_EQ(BuffOf(first).dpsAdds[0].skillId, 1);
    // The grant lives in dpsAdds alone; the id list and the fixed attack total must stay
    // untouched, or the bonus would be counted twice.
    EXPECT_TRUE(BuffOf(first).buffIds.empty());
    EXPECT_EQ(ParamOf(first).fixAtk, BigInteger(0));
    // Spent at once: the manager keeps nothing of it.
    skills().ActivateSkill("攻击强化Ⅱ", false);
    EXPECT_TRUE(skills().GetSkillNames().empty());
}

}  // namespace
