// Consumable skills: more Zorbits to place, a level-up of strong Zorbits, ranked endless
// techniques and the strengthen technique.
#include <gtest/gtest.h>

#include <string>

#include "SkillFixture.h"
#include "battle/BattleManager.h"
#include "battle/TowerActor.h"
#include "battle/TowerAttrComponent.h"
#include "core/EventManager.h"
#include "data/TechniqueData.h"
#include "data/TowerData.h"
#include "data/TowerMiningData.h"
#include "skills/SkillManager.h"
#include "tables/ConstUnitLevel.h"

namespace {

using Core::Events::EventManager;
using Core::Events::EventType;

class ConsumableSkillsTest : public SkillFixture {
protected:
    static int LevelOf(TowerActor& t) { return t.GetActorComponent<TowerAttrComponent>()->GetLevel(); }
    static int Rank(RankEndlessTechniqueType type) { return TechniqueData::Instance().GetRankEndlessTechLevel(type); }
};

TEST_F(ConsumableSkillsTest, MoreZorbitsGrowTheCountStillToPlaceAndTheScreenHearsOfIt) {
    SetMode(Mode::Chapter);
    TowerData::Instance().SetBaseTowerCount(3);
    // Starts at a value no count can have, so the 13 below can come only from the event.
    int shown = -1;
    // The listener writes to a local variable, so the connection is held in one declared after it,
    // which is destroyed first when the test ends.
    Core::Events::ScopedConnection c =
        EventManager::Instance().AddListener(EventType::UI_UpDataTouchCnt, [&shown](int n) { shown = n; });
    skills().ActivateSkill("增援Ⅱ", false);
    // The 10 of 增援Ⅱ are added to the 3 set above and do not replace them.
    EXPECT_EQ(TowerData::Instance().GetBaseTowersLeft(), 13);
    EXPECT_EQ(shown, 13);
    EXPECT_TRUE(skills().GetSkillNames().empty());

    SetMode(Mode::Mining);
    skills().EndBattle();
    // Mining keeps its own count in TowerMiningData. It is read here and not set, so the check is
    // on the growth of 5.
    const int before = TowerMiningData::Instance().GetBaseTowersLeft();
    skills().ActivateSkill("增援Ⅰ", false);
    EXPECT_EQ(TowerMiningData::Instance().GetBaseTowersLeft(), before + 5);
}

TEST_F(ConsumableSkillsTest, TheLevelUpSkipsTopLevelTowersAndResortsTheBoardByLevel) {
    SetMode(Mode::Chapter);
    const int top = Const::MaxUnitLevel() - 1;
    // The two top-level towers are placed first, ahead of the one tower that can still rise, so
    // the skill has to pass over them to reach it.
    AddTower(top);
    AddTower(top);
    TowerActor& low = AddTower(2);
    skills().ActivateSkill("天选之子Ⅱ", false);
    EXPECT_EQ(LevelOf(low), 3);
    for (const auto& t : battle().towerList) {
        if (t.Get() != &low) {
            EXPECT_EQ(LevelOf(*t), top);
        }
    }
    EXPECT_TRUE(skills().GetSkillNames().empty());
}

TEST_F(ConsumableSkillsTest, TheLevelUpChoosesAmongTheFirstEightBelowTheTop) {
    SetMode(Mode::Chapter);
    for (int i = 0; i < 10; ++i) AddTower(1);
    // With all ten towers in the choice this draw would land on index 9; index 7 shows that the
    // list of candidates ends at eight.
    ScriptRandom({0.999});  // the last of the eight candidates
    // The pointer is taken before the skill runs, because the sort afterwards moves this tower to
    // another index.
    TowerActor* eighth = battle().towerList[7].Get();
    skills().ActivateSkill("天选之子Ⅰ", false);
    EXPECT_EQ(LevelOf(*eighth), 2);
    // Highest level first, then the lower uid.
    EXPECT_EQ(battle().towerList[0].Get(), eighth);
    // The comparison starts with entries 1 and 2. Entry 0 leads by its level, and its uid is
    // higher than those of the towers that stood before it.
    for (std::size_t i = 2; i < battle().towerList.size(); ++i)
        EXPECT_LT(battle().towerList[i - 1]->uid, battle().towerList[i]->uid);
}

TEST_F(ConsumableSkillsTest, TheLevelUpOnAnEmptyBoardDoesNothing) {
    SetMode(Mode::Chapter);
    // There is no candidate to draw from, and the skill must still count as spent and leave no
    // name behind.
    skills().ActivateSkill("天选之子Ⅱ", false);
    EXPECT_TRUE(battle().towerList.empty());
    EXPECT_TRUE(skills().GetSkillNames().empty());
}

TEST_F(ConsumableSkillsTest, TechniqueSkillsRaiseTheirTechniqueByTheirStep) {
    SetMode(Mode::RankEndless);
    skills().ActivateSkill("战力科技Ⅱ", false);
    EXPECT_EQ(Rank(RankEndlessTechniqueType::Atk), 2);
    skills().ActivateSkill("战力科技Ⅰ", false);
    // Steps add to the level already reached: 2 from Ⅱ and 1 from Ⅰ make 3.
    EXPECT_EQ(Rank(RankEndlessTechniqueType::Atk), 3);
    skills().ActivateSkill("合成伤害科技Ⅰ", false);
    skills().ActivateSkill("连击科技Ⅱ", false);
    // Each skill raises its own technique, so these two stand at their single steps of 1 and 2,
    // untouched by the attack technique's 3.
    EXPECT_EQ(Rank(RankEndlessTechniqueType::kj_hc), 1);
    EXPECT_EQ(Rank(RankEndlessTechniqueType::doubleShoot), 2);
    EXPECT_TRUE(skills().GetSkillNames().empty());
}

TEST_F(ConsumableSkillsTest, TheStrengthenSkillRaisesItsTechniqueAndTowersShowTheirStacks) {
    SetMode(Mode::RankEndless);
    skills().ActivateSkill("佐比特强化Ⅲ", false);
    EXPECT_EQ(Rank(RankEndlessTechniqueType::Strengthen), 10);
    EXPECT_TRUE(skills().GetSkillNames().empty());
    // A level-2 Zorbit placed now carries 10 × 2 stacks.
    TowerActor& t = AddTower(2);
    // The stacks are worked out by the caller as technique level times tower level, 10 × 2 = 20,
    // and passed in; the tower records the number it is given.
    skills().AttachTowerSkills(t, std::nullopt, 0, 10 * 2, std::nullopt);
    EXPECT_EQ(BuffOf(t).atkLevelStacks, 20);
}

}  // namespace
