// The battle's small rules held in single precision and big integers: shot percent, critical
// multiplier, hit-point ratio, damage additions, bullet heading, slide timing.
#include <gtest/gtest.h>

#include <memory>

#include "battle/BaseActor.h"
#include "battle/MonsterAttrComponent.h"
#include "battle/MonsterMono.h"
#include "battle/MoveComponent.h"
#include "battle/RankEndlessComponent.h"
#include "battle/RotateComponent.h"
#include "battle/ShootBulletComponent.h"
#include "battle/BattleModes.h"
#include "engine/runtime/Time.h"
#include "support/EngineFixture.h"

namespace {

TEST(ShotPercentTest, IsTruncatedFromTheSinglePrecisionProduct) {
    // The two bonuses are added, not multiplied: 100 × (1 + 0.06 + 0.3). Rounding or working in
    // double precision could turn the 135 into 136.
    EXPECT_EQ(ShootBulletComponent::AttackPercent(0.06f, 0.3f), 135);  // 135.99998, not 136
    EXPECT_EQ(ShootBulletComponent::AttackPercent(0.0f, 0.0f), 100);
    // 100 × 1.75 is exact in a float. Multiplying the bonuses, 1.5 × 1.25, would give 187 instead.
    EXPECT_EQ(ShootBulletComponent::AttackPercent(0.5f, 0.25f), 175);
}

TEST(CritPercentTest, IsTheWholePartOfTwoPlusCritDamageTimesHundred) {
    EXPECT_EQ(MonsterMono::CritPercent(0.0f), 200);
    EXPECT_EQ(MonsterMono::CritPercent(0.5f), 250);
    // The float nearest to 2.1 lies slightly below it, so the product stays under 210 and
    // truncates to 209.
    EXPECT_EQ(MonsterMono::CritPercent(0.1f), 209);
    // Multiplying comes before dividing: 3 × 250 / 100 = 7 in whole numbers, while 250 / 100 first
    // would leave 3 × 2 = 6.
    EXPECT_EQ(BigInteger(3) * MonsterMono::CritPercent(0.5f) / 100, BigInteger(7));
}

TEST(HpRatioTest, KeepsFourDecimalsTruncated) {
    // 1 / 30000 is below 0.0001, so a monster that still has hit points can show a ratio of 0; a
    // ratio of 0 does not prove that it is dead.
    EXPECT_FLOAT_EQ(MonsterAttrComponent::HpRatio(1, 30000), 0.0f);
    // 2 × 10000 / 3 is cut to 6666 before it is scaled back by 0.0001.
    EXPECT_FLOAT_EQ(MonsterAttrComponent::HpRatio(2, 3), 6666 * 0.0001f);
    EXPECT_FLOAT_EQ(MonsterAttrComponent::HpRatio(100, 100), 1.0f);
    EXPECT_FLOAT_EQ(MonsterAttrComponent::HpRatio(5, 0), 0.0f);  // a record without hit points
}

TEST(DpsAddSumTest, TakesEachAdditionAsItsLowThirtyTwoBitsSigned) {
    // The second addition keeps just its low 3 and the third becomes -1. The second field of each
    // record does not enter the sum.
    const std::vector<RankDpsAddData> adds{{5, 1}, {0x1'0000'0003LL, 2}, {0xFFFF'FFFFLL, 3}};
    EXPECT_EQ(ShootBulletComponent::DpsAddSum(adds), BigInteger(5 + 3 - 1));
    EXPECT_EQ(ShootBulletComponent::DpsAddSum({}), BigInteger(0));
}

TEST(HeadingTest, ABulletDrawnUpPointsAlongItsDirection) {
    EXPECT_FLOAT_EQ(RotateComponent::ViewRotation(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(RotateComponent::ViewRotation(1, 0), -90.0f);
    EXPECT_FLOAT_EQ(RotateComponent::ViewRotation(-1, 0), 90.0f);
    // The view angle is the heading less 90 degrees, but here -90 - 90 = -180 is expected as 180:
    // the same turn with the other sign.
    EXPECT_FLOAT_EQ(RotateComponent::ViewRotation(0, -1), 180.0f);
    EXPECT_FLOAT_EQ(RotateComponent::HeadingDegrees(1, 1), 45.0f);
    EXPECT_FLOAT_EQ(RotateComponent::HeadingDegrees(-1, 0), 180.0f);
    EXPECT_FLOAT_EQ(RotateComponent::HeadingDegrees(0, -1), -90.0f);
}

TEST(EndlessBossTest, PictureAndBackgroundCycleWithTheLevel) {
    // The pictures repeat after six levels, and multiples of six give C06, where a bare n % 6
    // would give 0.
    EXPECT_EQ(BattleModes::EndlessBossName(6), "C06");
    EXPECT_EQ(BattleModes::EndlessBossName(12), "C06");
    EXPECT_EQ(BattleModes::EndlessBossName(13), "C01");
    EXPECT_EQ(BattleModes::EndlessBossName(7), "C01");
    // The sampled multiples of five select 2, the ordinary level 7 selects 1.
    EXPECT_EQ(RankEndlessComponent::SelectLevelOf(5), 2);
    EXPECT_EQ(RankEndlessComponent::SelectLevelOf(10), 2);
    EXPECT_EQ(RankEndlessComponent::SelectLevelOf(7), 1);
}

class SlideTest : public EngineFixture {};

TEST_F(SlideTest, ASlideEndsInTheFirstFrameWhoseTimeExceedsItsDurationExactlyAtItsEnd) {
    auto actor = std::make_shared<BaseActor>(1);
    // The test and the component share this object, so the position can be read here after each
    // update.
    auto param = std::make_shared<EntityMoveParam>();
    auto* move = actor->AddComponent<MoveComponent>(param);
    move->StartMove({0, 0}, {160, -160}, 0.1f, false);
    float elapsed = 0.0f;
    int frames = 0;
    while (true) {
        StepFrame();
        // The frame is stepped first so that the update sees that frame's delta time.
        actor->Update();
        ++frames;
        elapsed += engine::Time::deltaTime();
        // The comparison is strict: a frame that lands exactly on the duration still counts as
        // moving.
        if (elapsed > 0.1f) break;
        EXPECT_TRUE(move->moving) << "frame " << frames;
    }
    EXPECT_FALSE(move->moving);
    // The position is compared exactly, since the last frame must put it on the target and not
    // overshoot.
    EXPECT_EQ(param->position, (engine::Vec2{160, -160}));
}

TEST_F(SlideTest, ASlideThatDestroysItsOwnerDoesSoInItsEndFrame) {
    auto actor = std::make_shared<BaseActor>(1);
    auto* move = actor->AddComponent<MoveComponent>(std::make_shared<EntityMoveParam>());
    move->StartMove({0, 0}, {0, 100}, 0.1f, true);
    // The limit of 10 frames keeps a slide that never destroys its owner from hanging the test.
    for (int i = 0; i < 10 && !actor->IsDestroyed(); ++i) {
        StepFrame();
        actor->Update();
    }
    EXPECT_TRUE(actor->IsDestroyed());
}

TEST_F(SlideTest, FreeFlightMovesAlongTheDirectionAndEndsOffTheField) {
    auto actor = std::make_shared<BaseActor>(1);
    auto param = std::make_shared<EntityMoveParam>();
    // Without a StartMove call the component flies freely, adding direction × speed × frame time
    // in each update.
    param->direction = {0, 1};
    param->speed = 1600.0f;
    actor->AddComponent<MoveComponent>(param);
    StepFrame();
    actor->Update();
    EXPECT_NEAR(param->position.y, 1600.0f * static_cast<float>(kFrameSeconds), 1e-3f);
    for (int i = 0; i < 200 && !actor->IsDestroyed(); ++i) {
        StepFrame();
        actor->Update();
    }
    EXPECT_TRUE(actor->IsDestroyed());
    // The position is still readable after the actor is destroyed, because the test holds its own
    // pointer to the parameters.
    EXPECT_GT(param->position.y, MoveComponent::kFieldRadius);
}

}  // namespace
