// Reward records paid into the player's data.
#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"
#include "economy/RewardGrant.h"
#include "ui/dialogs/Reward.h"

namespace {

// Kind and amount both stay text here, so a test can pass an amount such as "abc" that only the
// grant itself can turn down.
Reward Make(const char* key, const char* amount) {
    Reward r;
    r.SetKind(key).SetAmount(amount);
    return r;
}

class RewardGrantTest : public EconomyFixture {};

TEST_F(RewardGrantTest, EveryTypePaysItsBalanceAndRaisesTheCoinEvent) {
    PlayerData& p = PlayerData::Instance();
    // The balances are read first because the checks below compare differences, not fixed totals.
    const std::int64_t coins = p.Coin;
    const BigInteger stones = p.TechCoin;
    const int tickets = p.AdCard;
    const int sweeps = p.MopUpCard;
    const int pop3 = p.Population[3];
    int coinEvents = 0;
    Core::Events::ScopedConnection c = Bus().AddListener(Core::Events::EventType::UI_OnCoinUpdate, [&] { ++coinEvents; });

    // The key decides which balance is paid: "FS" goes to TechCoin, "MopUpCrad", spelled just so,
    // to MopUpCard, and "pop3" to index 3 of Population.
    const std::vector<Reward> rewards = {Make("coin", "1500"), Make("FS", "7"), Make("AdCard", "2"),
                                         Make("MopUpCrad", "3"), Make("pop3", "4")};
    // GrantAll returns how many rewards were paid, so one refused entry would make this 4.
    EXPECT_EQ(RewardGrant::GrantAll(rewards), 5);
    EXPECT_EQ(p.Coin, coins + 1500);
    EXPECT_EQ(p.TechCoin, stones + BigInteger(7));
    EXPECT_EQ(p.AdCard, tickets + 2);
    EXPECT_EQ(p.MopUpCard, sweeps + 3);
    EXPECT_EQ(p.Population[3], pop3 + 4);
    EXPECT_GE(coinEvents, 1);
}

TEST_F(RewardGrantTest, AvatarRewardUnlocksTheAvatar) {
    PlayerData& p = PlayerData::Instance();
    // Avatar 5 has to start locked, or the last check would pass without any grant.
    ASSERT_FALSE(p.IsPhotoUnlocked(5));
    EXPECT_TRUE(RewardGrant::Grant(Make("tx", "5")));
    EXPECT_TRUE(p.IsPhotoUnlocked(5));
}

TEST_F(RewardGrantTest, RewardsThatNameNothingPayNothing) {
    PlayerData& p = PlayerData::Instance();
    const int total = p.GetTotalPopulation();
    const std::int64_t coins = p.Coin;
    struct Case { const char* key; const char* amount; };
    // In turn: a level that is no number, a level out of range, an amount that is no number, zero,
    // and a negative amount that must not take coins away.
    for (const Case& c : {Case{"popX", "3"}, Case{"pop999", "3"}, Case{"coin", "abc"}, Case{"coin", "0"},
                          Case{"coin", "-20"}}) {
        SCOPED_TRACE(std::string(c.key) + " " + c.amount);
        EXPECT_FALSE(RewardGrant::Grant(Make(c.key, c.amount)));
    }
    EXPECT_EQ(p.GetTotalPopulation(), total);
    EXPECT_EQ(p.Coin, coins);
}

}  // namespace
