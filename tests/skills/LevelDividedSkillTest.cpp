// Skill offers: the chapter draw by skill level, the ranked endless draw by shared-out level
// odds with the technique cap, the even mining draw, the refresh one odds row up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/ProgressFixture.h"
#include "skills/LevelDividedSkill.h"
#include "tables/Table_endless_skill.h"

namespace {

using Ids = std::vector<int>;

class LevelDividedSkillTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        LevelDividedSkill::ResetForTests();
    }
    static float EndlessWeight(int selectLevel, int id) {
        return LevelDividedSkill::GetEndlessWeight(selectLevel, Table_endless_skill::Rows().At(id));
    }
    static void SetRankTech(const char* name, int level) {
        SaveDataManager::SaveString(SaveKeys::rankEndless_techType2Level, std::string("{\"") + name + "\":" + std::to_string(level) + "}");
        TechniqueData::ResetInstanceForTests();
    }
};

// Every draw takes the same value: the level pick and the skill pick land at the same place.
struct ChapterCase {
    int selectLevel;
    double draw;
    Ids offer;
};

TEST_F(LevelDividedSkillTest, ChapterDrawsPickALevelThenASkillOfThatLevelNotYetOffered) {
    const ChapterCase cases[] = {
        {1, 0.0, {1, 4, 9}},      // level 1, first of what is left each time
        {1, 1.0, {16, 14, 11}},   // the top of row 1 is level 2: level 3 weighs 0 there
        {4, 0.0, {2, 5, 6}},      // row 4 gives level 1 no weight
        {4, 1.0, {17, 15, 12}},   // top of row 4: level 3
        {2, 0.95, {17, 15, 12}},  // r = 95 lies in level 3's tenth of row 2
        {2, 0.899, {16, 14, 11}}, // r just below 90: still level 2
    };
    for (const auto& c : cases) {
        ScriptRandom({c.draw});
        EXPECT_EQ(LevelDividedSkill::RandomSkill(c.selectLevel, false, 3), c.offer)
            << "row " << c.selectLevel << " draw " << c.draw;
    }
}

TEST_F(LevelDividedSkillTest, AChapterOfferMayRepeatALevelButNeverAnId) {
    // Level 1 has four skills: three picks of level 1 draw three of them, each once.
    ScriptRandom({0.2, 0.99, 0.2, 0.99, 0.2, 0.99});
    const Ids offer = LevelDividedSkill::RandomSkill(1, false, 3);
    EXPECT_EQ(offer, (Ids{13, 9, 4}));
}

TEST_F(LevelDividedSkillTest, LevelSkillsAreBuiltByTheFirstChapterDrawWithoutTheGoldAura) {
    ScriptRandom({0.5});
    LevelDividedSkill::RandomEndlessSkill(1, 3);
    LevelDividedSkill::RandomMiningSkill(3);
    EXPECT_FALSE(LevelDividedSkill::levelSkillsOrNone().has_value());

    LevelDividedSkill::RandomSkill(2, false, 3);
    const std::map<int, Ids> expected{{1, {1, 4, 9, 13}}, {2, {2, 5, 6, 7, 8, 11, 14, 16}}, {3, {3, 12, 15, 17}}};
    ASSERT_TRUE(LevelDividedSkill::levelSkillsOrNone().has_value());
    EXPECT_EQ(*LevelDividedSkill::levelSkillsOrNone(), expected);
}

TEST_F(LevelDividedSkillTest, EndlessWeightsShareEachLevelsOddsAmongItsSkills) {
    EXPECT_FLOAT_EQ(EndlessWeight(1, 1), 50.0f / 7.0f);
    EXPECT_FLOAT_EQ(EndlessWeight(1, 2), 40.0f / 6.0f);
    EXPECT_FLOAT_EQ(EndlessWeight(1, 3), 10.0f / 4.0f);
    EXPECT_FLOAT_EQ(EndlessWeight(2, 1), 0.0f);
    EXPECT_FLOAT_EQ(EndlessWeight(2, 16), 10.0f);
    EXPECT_FLOAT_EQ(EndlessWeight(2, 17), 10.0f);
}

TEST_F(LevelDividedSkillTest, ATechniqueSkillIsLeftOutWhenItWouldPassTheHighestLevel) {
    const int top = TechniqueData::GetRankEndlessTechMaxLevel(RankEndlessTechniqueType::Atk);
    ASSERT_GT(top, 1);
    SetRankTech("Atk", top);
    EXPECT_EQ(EndlessWeight(1, 7), 0.0f);
    EXPECT_EQ(EndlessWeight(1, 8), 0.0f);
    SetRankTech("Atk", top - 1);
    EXPECT_GT(EndlessWeight(1, 7), 0.0f);
    EXPECT_EQ(EndlessWeight(1, 8), 0.0f);
    // Other techniques are not capped by Atk's level.
    EXPECT_GT(EndlessWeight(1, 9), 0.0f);
}

TEST_F(LevelDividedSkillTest, EndlessRowTwoNeverOffersALevelOneSkill) {
    for (double v : {0.0, 0.3, 0.6, 0.999, 1.0}) {
        ScriptRandom({v});
        for (int id : LevelDividedSkill::RandomEndlessSkill(2, 3))
            EXPECT_NE(Table_endless_skill::Rows().At(id).level, 1) << "draw " << v << " offered " << id;
    }
}

TEST_F(LevelDividedSkillTest, EndlessDrawSkipsCappedAndAlreadyDrawnSkills) {
    SetRankTech("Atk", TechniqueData::GetRankEndlessTechMaxLevel(RankEndlessTechniqueType::Atk));
    // The bottom of every draw: the first row of positive weight that is left.
    ScriptRandom({0.0});
    EXPECT_EQ(LevelDividedSkill::RandomEndlessSkill(1, 3), (Ids{1, 2, 3}));
    ScriptRandom({0.0});
    const Ids offer = LevelDividedSkill::RandomEndlessSkill(1, 17);
    EXPECT_EQ(offer.size(), 15u);  // every row once, 7 and 8 never
    EXPECT_EQ(std::count(offer.begin(), offer.end(), 7), 0);
    EXPECT_EQ(std::count(offer.begin(), offer.end(), 8), 0);
}

TEST_F(LevelDividedSkillTest, MiningDrawsGiveEveryRowTheSameOdds) {
    ScriptRandom({0.0});
    EXPECT_EQ(LevelDividedSkill::RandomMiningSkill(3), (Ids{1, 2, 3}));
    ScriptRandom({1.0});
    EXPECT_EQ(LevelDividedSkill::RandomMiningSkill(3), (Ids{14, 13, 12}));
    ScriptRandom({0.5});  // r = 7 of 14, then 6.5 of 13: ids 8 and 7
    EXPECT_EQ(LevelDividedSkill::RandomMiningSkill(2), (Ids{8, 7}));
    EXPECT_TRUE(LevelDividedSkill::RandomMiningSkill(0).empty());
}

TEST_F(LevelDividedSkillTest, RefreshDrawsOnTheNextOddsRowUpAtMostFour) {
    ScriptRandom({1.0});
    EXPECT_EQ(LevelDividedSkill::RandomRefreshSkill(3), (Ids{17, 15, 12}));  // row 4
    ScriptRandom({1.0});
    EXPECT_EQ(LevelDividedSkill::RandomRefreshSkill(4), (Ids{17, 15, 12}));  // still row 4
    ScriptRandom({1.0});
    EXPECT_EQ(LevelDividedSkill::RandomRefreshSkill(0), (Ids{16, 14, 11}));  // row 1
}

TEST_F(LevelDividedSkillTest, AnOfferStopsShortInsteadOfFailingWhenNothingIsLeft) {
    ScriptRandom({0.0});
    const Ids offer = LevelDividedSkill::RandomMiningSkill(20);
    EXPECT_EQ(offer.size(), 14u);
    EXPECT_TRUE(logs.Contains("no skill left to offer"));
}

}  // namespace
