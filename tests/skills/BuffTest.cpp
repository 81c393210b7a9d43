// Buffs on tower stats: shared per kind and amount, folded into and out of a tower's totals in
// single precision, with their clamps and messages.
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "battle/ActorParams.h"
#include "battle/TowerActor.h"
#include "data/TowerEndlessData.h"
#include "skills/Buff.h"
#include "skills/BuffManager.h"

namespace {

class BuffTest : public SkillFixture {};

TEST_F(BuffTest, OneBuffPerKindAndAmountServesEveryTower) {
    TowerActor& a = AddTower(1);
    TowerActor& b = AddTower(1);
    // Buffs are shared through static calls and may already be there from earlier use, so the test
    // measures growth from this count and not from 0.
    const std::size_t before = BuffManager::BuffCount();
    BuffManager::AddBuff(BuffOf(a), Buff::FixAtk, 10);
    BuffManager::AddBuff(BuffOf(a), Buff::FixAtk, 10);
    // Sharing one buff object does not merge its uses: two additions and one removal leave 20 - 10
    // = 10 on the tower.
    BuffManager::RemoveBuff(BuffOf(a), Buff::FixAtk, 10);
    EXPECT_EQ(ParamOf(a).fixAtk, BigInteger(10));

    BuffManager::AddBuff(BuffOf(a), Buff::Crt, 10);
    BuffManager::AddBuff(BuffOf(b), Buff::Crt, 10);
    EXPECT_FLOAT_EQ(ParamOf(a).critBuff, 0.1f);
    EXPECT_FLOAT_EQ(ParamOf(b).critBuff, 0.1f);
    // The additions so far use two pairs, FixAtk 10 and Crt 10, so two new objects are the most
    // there may be. There may be fewer if a pair was already known.
    EXPECT_LE(BuffManager::BuffCount(), before + 2);
    EXPECT_EQ(BuffManager::FindBuff(Buff::Crt, 10), BuffManager::FindBuff(Buff::Crt, 10));
    ASSERT_NE(BuffManager::FindBuff(Buff::FixAtk, 10), nullptr);
}

TEST_F(BuffTest, FractionalTotalsMoveBySinglePrecisionHundredths) {
    TowerActor& t = AddTower(1);
    BuffManager::AddBuff(BuffOf(t), Buff::Atk, 10);
    BuffManager::AddBuff(BuffOf(t), Buff::Atk, 20);
    // Compared with EXPECT_EQ and not EXPECT_FLOAT_EQ: the expected value repeats the same float
    // operations in the same order, so the last bit has to match.
    EXPECT_EQ(ParamOf(t).atkBuff, 10.0f / 100.0f + 20.0f / 100.0f);
    BuffManager::RemoveBuff(BuffOf(t), Buff::Atk, 20);
    // The expression is not shortened to 0.1f, because adding and then subtracting 0.2f in single
    // precision need not lead back to exactly the starting value.
    EXPECT_EQ(ParamOf(t).atkBuff, (10.0f / 100.0f + 20.0f / 100.0f) - 20.0f / 100.0f);
    BuffManager::AddBuff(BuffOf(t), Buff::Spd, 30);
    BuffManager::AddBuff(BuffOf(t), Buff::CrtDmg, 5);
    EXPECT_EQ(ParamOf(t).speedBuff, 30.0f / 100.0f);
    EXPECT_EQ(ParamOf(t).critDmgBuff, 5.0f / 100.0f);
}

TEST_F(BuffTest, RemovalsClampAtZeroAndOnlyTheFloatTotalsReportIt) {
    struct Case {
        int type;
        int added;
        int removed;
        const char* message;  // nullptr: nothing logged
    };
    const Case cases[] = {
        {Buff::Atk, 10, 20, "towerBuffParam.atkBuff value error"},
        {Buff::Crt, 5, 15, "towerBuffParam.critBuff value error"},
        {Buff::CrtDmg, 5, 10, "towerBuffParam.critBuff value error"},
        {Buff::Spd, 10, 30, "towerBuffParam.speedBuff value error"},
        {Buff::FixSpd, 3, 5, nullptr},
        {Buff::FixAtk, 4, 50, nullptr},
    };
    for (const auto& c : cases) {
        // Each case gets a tower of its own, so its totals start at 0.
        TowerActor& t = AddTower(1);
        BuffManager::AddBuff(BuffOf(t), c.type, c.added);
        BuffManager::AddBuff(BuffOf(t), c.type, c.removed);   // makes the pair known
        // The pair had to be added first because removing an unknown pair does nothing. For Atk
        // the total goes 10 + 20 = 30, then 10, and the second removal would reach -10 but stops
        // at 0.
        BuffManager::RemoveBuff(BuffOf(t), c.type, c.removed);
        BuffManager::RemoveBuff(BuffOf(t), c.type, c.removed);
        const std::size_t problems = logs().ProblemCount();
        const BuffParam& p = ParamOf(t);
        // The clamps keep these totals from going negative, so a sum of 0 means that each of the
        // four is 0.
        EXPECT_EQ(p.atkBuff + p.critBuff + p.critDmgBuff + p.speedBuff, 0.0f) << c.type;
        EXPECT_EQ(p.fixSpeed, 0) << c.type;
        EXPECT_EQ(p.fixAtk, BigInteger(0)) << c.type;
        if (c.message) EXPECT_TRUE(logs().Contains(c.message)) << c.type;
        else EXPECT_EQ(problems, logs().ProblemCount());
    }
}

TEST_F(BuffTest, DamageDependentBuffsReadTheFigureAtEachCall) {
    TowerActor& t = AddTower(1);
    TowerEndlessData::Instance().bestSaveDps = 1999;
    BuffManager::AddBuff(BuffOf(t), Buff::DPSdep, 5);
    // Five percent of 1999 is 99.95, and the fraction is dropped.
    EXPECT_EQ(ParamOf(t).fixAtk, BigInteger(99));
    TowerEndlessData::Instance().bestSaveDps = 4000;
    // Five percent of 4000 is 200, more than the 99 the tower holds; the total must end at 0 and
    // not below it.
    BuffManager::RemoveBuff(BuffOf(t), Buff::DPSdep, 5);
    EXPECT_EQ(ParamOf(t).fixAtk, BigInteger(0));
}

TEST_F(BuffTest, UnknownPairsAndKindsChangeNoTotal) {
    TowerActor& t = AddTower(1);
    const std::size_t before = BuffManager::BuffCount();
    // Removing a pair nobody has added must not create it, so both the count and the lookup are
    // checked afterwards.
    BuffManager::RemoveBuff(BuffOf(t), Buff::FixAtk, 12345);
    EXPECT_EQ(BuffManager::BuffCount(), before);
    EXPECT_EQ(BuffManager::FindBuff(Buff::FixAtk, 12345), nullptr);

    // Adding differs from removing here: kinds 0 and 9 are stored as pairs and can be found again,
    // yet they feed none of the totals.
    BuffManager::AddBuff(BuffOf(t), 0, 7);
    BuffManager::AddBuff(BuffOf(t), 9, 7);
    EXPECT_NE(BuffManager::FindBuff(0, 7), nullptr);
    EXPECT_NE(BuffManager::FindBuff(9, 7), nullptr);
    const BuffParam& p = ParamOf(t);
    EXPECT_EQ(p.fixAtk, BigInteger(0));
    EXPECT_EQ(p.atkBuff + p.critBuff + p.critDmgBuff + p.speedBuff, 0.0f);
}

TEST_F(BuffTest, ACalculatedAttackBuffAddsNothingAndRemembersIt) {
    TowerActor& t = AddTower(1);
    BuffManager::AddBuff(BuffOf(t), Buff::CalAtk, 40);
    EXPECT_EQ(ParamOf(t).fixAtk, BigInteger(0));
    // The value is kept on the shared buff and not on the tower, so towers given the same kind and
    // amount read the same one.
    EXPECT_EQ(BuffManager::FindBuff(Buff::CalAtk, 40)->cachedValue, 0);
}

}  // namespace
