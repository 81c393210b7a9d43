// Buff skills: target choice by select type, the records on the tower, and All skills coming
// off again when they expire.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SkillFixture.h"
#include "battle/ActorParams.h"
#include "battle/BattleManager.h"
#include "battle/TowerActor.h"
#include "skills/BuffSkill.h"
#include "skills/SkillManager.h"
#include "skills/SkillPool.h"

namespace {

class BuffSkillTest : public SkillFixture {
protected:
    BuffSkill& Skill(const char* name) {
        auto* skill = dynamic_cast<BuffSkill*>(skills().GetSkillPool().GetSkill(name));
        EXPECT_TRUE(skill) << name;
        return *skill;
    }
    static int Count(const std::vector<int>& ids, int id) { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
};

TEST_F(BuffSkillTest, ARandomSkillBuffsExactlyOneTowerAndRecordsItsId) {
    SetMode(Mode::Chapter);
    TowerActor* towers[] = {&AddTower(1), &AddTower(1), &AddTower(1)};
    ScriptRandom({0.5});  // the middle one of three
    EXPECT_FALSE(Skill("攻击强化Ⅰ").Activate(battle(), true));

    TowerActor* chosen = battle().towerList[1].Get();
    // The misses are checked along with the hit: the chosen tower has id 1 and 10 fixed attack,
    // the other two have no id and 0.
    for (TowerActor* t : towers) {
        const bool hit = t == chosen;
        EXPECT_EQ(BuffOf(*t).buffIds, hit ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(ParamOf(*t).fixAtk, BigInteger(hit ? 10 : 0));
    }
}

TEST_F(BuffSkillTest, ASingleTowerIsAlwaysTheTarget) {
    SetMode(Mode::Chapter);
    TowerActor& t = AddTower(1);
    // The two draws lie at the bottom and near the top of the range, and with one candidate both
    // must land on it.
    for (double v : {0.0, 0.999}) {
        ScriptRandom({v});
        Skill("攻击强化Ⅱ").Activate(battle(), true);
        Skill("弱点打击Ⅰ").Activate(battle(), true);
    }
    // An id is recorded at each activation, in order and with repeats, so two rounds of skills 2
    // and 4 leave four entries.
    EXPECT_EQ(BuffOf(t).buffIds, (std::vector<int>{2, 4, 2, 4}));
}

TEST_F(BuffSkillTest, RandomIgnorePrefersTowersWithoutTheSkillAndFallsBackToAnyTower) {
    SetMode(Mode::Chapter);
    AddTower(1);
    AddTower(1);
    AddTower(1);
    ScriptRandom({0.0});  // always the first candidate left
    // With the draw held at 0.0, the first tower would take all three buffs if towers that hold
    // the skill stayed in the choice. One each shows that they are set aside.
    for (int i = 0; i < 3; ++i) Skill("弱点打击Ⅰ").Activate(battle(), false);
    for (const auto& t : battle().towerList) EXPECT_EQ(Count(BuffOf(*t).buffIds, 4), 1);
    // Every tower holds it: one drawn at random gets it a second time.
    ScriptRandom({0.9});
    Skill("弱点打击Ⅰ").Activate(battle(), false);
    EXPECT_EQ(Count(BuffOf(*battle().towerList[2]).buffIds, 4), 2);
    // The second copy adds its amount again, 0.1 + 0.1, so a repeated id also means a repeated
    // buff.
    EXPECT_FLOAT_EQ(ParamOf(*battle().towerList[2]).critBuff, 0.2f);
}

TEST_F(BuffSkillTest, TheArtifactPrefersTowersWithoutAStack) {
    SetMode(Mode::Chapter);
    AddTower(1);
    AddTower(1);
    AddTower(1);
    // The first and last towers get stacks by hand. A draw of 0.0 would pick the first tower if it
    // were still a candidate, so a stack on the middle one shows the preference at work.
    BuffOf(*battle().towerList[0]).artifactStacks = 2;
    BuffOf(*battle().towerList[2]).artifactStacks = 1;
    ScriptRandom({0.0});
    Skill("板砖").Activate(battle(), false);
    EXPECT_EQ(BuffOf(*battle().towerList[1]).artifactStacks, 1);
    EXPECT_EQ(BuffOf(*battle().towerList[0]).artifactStacks, 2);
    // An artifact is tracked by its stack count and leaves no entry in the id list.
    EXPECT_TRUE(BuffOf(*battle().towerList[1]).buffIds.empty());
}

TEST_F(BuffSkillTest, AnAllSkillBuffsEveryTowerAndComesOffWhenItExpires) {
    AddTower(1);
    AddTower(2);
    BuffSkill& anger = Skill("怒火");
    anger.Activate(battle(), true);
    for (const auto& t : battle().towerList) {
        EXPECT_FLOAT_EQ(ParamOf(*t).atkBuff, 0.2f);
        // An All skill is recorded as a pointer to the skill itself, not as an id. That record is
        // what lets it be taken off again.
        EXPECT_EQ(BuffOf(*t).auraSkills, std::vector<BuffSkill*>{&anger});
        EXPECT_TRUE(BuffOf(*t).buffIds.empty());
    }
    anger.Expire(battle());
    for (const auto& t : battle().towerList) {
        EXPECT_FLOAT_EQ(ParamOf(*t).atkBuff, 0.0f);
        EXPECT_TRUE(BuffOf(*t).auraSkills.empty());
    }
}

TEST_F(BuffSkillTest, ExpiryTakesTheSkillOffEveryTowerThatCarriesIt) {
    for (int i = 0; i < 4; ++i) AddTower(1);
    BuffSkill& anger = Skill("怒火");
    // ApplyToTower goes round the choice of targets, which would take all four towers, and so
    // leaves a gap at the second one.
    for (std::size_t i : {0u, 2u, 3u}) anger.ApplyToTower(BuffOf(*battle().towerList[i]));
    // No Activate came before this, so the removal has to go by what each tower carries and not by
    // targets remembered from an activation.
    anger.Expire(battle());
    // The second tower never had it; the ones after it lose it all the same.
    for (const auto& t : battle().towerList) {
        EXPECT_FLOAT_EQ(ParamOf(*t).atkBuff, 0.0f);
        EXPECT_TRUE(BuffOf(*t).auraSkills.empty());
    }
}

TEST_F(BuffSkillTest, SingleTargetSkillsStayOnExpiryAndResetChangesNothing) {
    SetMode(Mode::Chapter);
    TowerActor& t = AddTower(1);
    BuffSkill& skill = Skill("攻击强化Ⅰ");
    skill.Activate(battle(), false);
    // Unlike an All skill, a single-target buff belongs to its tower from then on: after both
    // Expire and Reset, id 1 and its 10 fixed attack must still be there.
    skill.Expire(battle());
    skill.Reset(battle());
    EXPECT_EQ(BuffOf(t).buffIds, (std::vector<int>{1}));
    EXPECT_EQ(ParamOf(t).fixAtk, BigInteger(10));
}

TEST_F(BuffSkillTest, NoTowerMeansNoTarget) {
    SetMode(Mode::Chapter);
    // False by itself does not mean a miss, since a random skill that hits a tower returns false
    // too. What counts here is that both ways of choosing at random cope with an empty board.
    EXPECT_FALSE(Skill("攻击强化Ⅰ").Activate(battle(), true));
    EXPECT_FALSE(Skill("弱点打击Ⅰ").Activate(battle(), true));
    EXPECT_TRUE(Skill("攻击强化Ⅰ").SelectTargets(battle(), BuffSkill::None).empty());
}

}  // namespace
