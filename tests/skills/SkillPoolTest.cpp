// The skill pool: one object per name and battle, made from the row of that name in the
// running battle's table by the class the row names.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "SkillFixture.h"
#include "battle/BattleManager.h"
#include "battle/RankEndlessComponent.h"
#include "data/SaveDataManager.h"
#include "skills/Artifact.h"
#include "skills/BaseSkill.h"
#include "skills/BuffSkill.h"
#include "skills/ConsumableSkills.h"
#include "skills/SkillPool.h"
#include "skills/rankDpsAdd.h"

namespace {

class SkillPoolTest : public SkillFixture {
protected:
    SkillPool pool;
};

TEST_F(SkillPoolTest, ANameServesOneObjectUntilThePoolIsCleared) {
    BaseSkill* first = pool.GetSkill("进阶Ⅰ");
    ASSERT_TRUE(dynamic_cast<BiggerZorbit*>(first));
    EXPECT_EQ(pool.GetSkill("进阶Ⅰ"), first);
    EXPECT_EQ(SkillPool().GetSkill("进阶Ⅰ"), first);  // the cache is class-wide
    pool.Clear();
    EXPECT_FALSE(SkillPool::IsCached("进阶Ⅰ"));
    EXPECT_TRUE(pool.GetSkill("进阶Ⅰ"));
}

TEST_F(SkillPoolTest, TheSameNameIsAnotherSkillInAnotherMode) {
    SetMode(Mode::RankEndless);
    BaseSkill* ranked = pool.GetSkill("攻击强化Ⅰ");
    ASSERT_TRUE(dynamic_cast<rankDpsAdd*>(ranked));
    EXPECT_EQ(ranked->data.buffValues, (std::vector<int>{10, 5}));
    EXPECT_EQ(ranked->data.className, "rankDpsAdd");
    // Not in the ranked table: nothing, and nothing cached.
    EXPECT_EQ(pool.GetSkill("增援Ⅰ"), nullptr);
    EXPECT_FALSE(SkillPool::IsCached("增援Ⅰ"));
    EXPECT_EQ(pool.GetSkill("进阶Ⅰ"), nullptr);
    EXPECT_TRUE(pool.GetSkill("进阶"));

    pool.Clear();
    SetMode(Mode::Chapter);
    BaseSkill* chapter = pool.GetSkill("攻击强化Ⅰ");
    ASSERT_TRUE(chapter);
    EXPECT_EQ(typeid(*chapter), typeid(BuffSkill));
    EXPECT_EQ(pool.GetSkill("进阶"), nullptr);
}

TEST_F(SkillPoolTest, MiningIsTestedFirstForNamesAndRankedFirstForRows) {
    SetMode(Mode::Mining);
    battle().rankEndlessComponent = std::make_unique<RankEndlessComponent>();
    // "增援Ⅰ" stands only in the chapter and mining tables: the mining table finds it.
    BaseSkill* more = pool.GetSkill("增援Ⅰ");
    ASSERT_TRUE(dynamic_cast<MoreZorbit*>(more));
    // A skill object copies its row from the ranked table while a ranked run is set.
    BuffSkill made(4);
    EXPECT_EQ(made.data.name, "板砖");
    EXPECT_EQ(made.data.level, 3);
    battle().rankEndlessComponent.reset();
    BuffSkill mining(6);
    EXPECT_EQ(mining.data.buffValues, (std::vector<int>{5, 5}));
    SetMode(Mode::Chapter);
    BuffSkill chapter(6);
    EXPECT_EQ(chapter.data.buffValues, (std::vector<int>{10, 10}));
}

TEST_F(SkillPoolTest, BothSpellingsOfTheLevelUpClassNameAreKnown) {
    EXPECT_TRUE(SkillFactory::IsKnown("ZorbitLevelUp"));
    EXPECT_TRUE(SkillFactory::IsKnown("ZorBitLevelUp"));
    EXPECT_FALSE(SkillFactory::IsKnown("rankArtifactX"));
    EXPECT_THROW(SkillFactory::Create("Nothing", 1), std::invalid_argument);
    SetMode(Mode::Mining);
    EXPECT_TRUE(dynamic_cast<ZorbitLevelUp*>(pool.GetSkill("天选之子Ⅰ")));
}

TEST_F(SkillPoolTest, ResetReachesEveryCachedSkillAndAnEmptyPoolIsQuiet) {
    pool.BroadcastToSkills(battle());
    SaveDataManager::SaveInt("BiggerZorbit", 3);
    pool.GetSkill("进阶Ⅱ");
    pool.GetSkill("攻击强化Ⅰ");
    pool.BroadcastToSkills(battle());
    EXPECT_FALSE(SaveDataManager::HasKey("BiggerZorbit"));
    EXPECT_EQ(SkillPool::CachedNames(), (std::vector<std::string>{"进阶Ⅱ", "攻击强化Ⅰ"}));
}

}  // namespace
