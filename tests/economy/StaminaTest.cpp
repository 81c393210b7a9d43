// The stamina refill over clock time.
#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"

namespace {

class StaminaTest : public EconomyFixture {};

TEST_F(StaminaTest, OnePointPerIntervalUpToTheLimitAndTheCountdownEvent) {
    PlayerData& p = PlayerData::Instance();
    p.AddStamina(-10);
    const int start = p.ActCnt;
    std::vector<int> left;
    Core::Events::ScopedConnection c =
        Bus().AddListener(Core::Events::EventType::UI_actTimeUpDate, [&](int s) { left.push_back(s); });
    ActorCntManager& refill = ActorCntManager::Instance();
    refill.Init();
    refill.Update();
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back(), ActorCntManager::kRefillSeconds);

    now = now.AddSeconds(ActorCntManager::kRefillSeconds * 2 + 10);
    refill.Update();
    EXPECT_EQ(p.ActCnt, start + 2);
    EXPECT_EQ(left.back(), ActorCntManager::kRefillSeconds - 10);

    now = now.AddDays(1);
    refill.Update();
    EXPECT_EQ(p.ActCnt, p.MaxAct);
    EXPECT_EQ(left.back(), 0);
    refill.Destroy();
}

// A full bar starts the interval again each frame; what is stored is that start, to the
// second, whichever frame of the second it was written in.
TEST_F(StaminaTest, AFullBarKeepsTheStoredStartAtTheClocksSecond) {
    PlayerData& p = PlayerData::Instance();
    ASSERT_EQ(p.ActCnt, p.MaxAct);
    ActorCntManager& refill = ActorCntManager::Instance();
    refill.Init();
    const char* key = "actCntRefillTime";
    now = now.AddSeconds(0.2);
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 seconds of frames
        now = now.AddSeconds(1.0 / 60);
        if (frame == 100) SaveDataManager::DeleteKey(key);  // a store emptied under it
        refill.Update();
        ASSERT_EQ(SaveDataManager::LoadString(key, ""), now.ToString()) << "frame " << frame;
    }
    refill.Destroy();
}

}  // namespace
