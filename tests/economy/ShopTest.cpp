// The mining shop: the day's price ladder, the advert Zorbit counter, the day's reset.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "economy/EconomyFixture.h"

namespace {

class ShopTest : public EconomyFixture {
protected:
    // The base fixture has to be set up before the shop reads its counters.
    void SetUp() override {
        EconomyFixture::SetUp();
        Shop::InitShopData();
    }
};

TEST_F(ShopTest, FirstPurchaseIsFreeThenThePriceLadderAppliesAndTheSixthSellsOut) {
    PlayerData& p = PlayerData::Instance();
    // With no coins at all, the first purchase can only go through if its price is zero.
    p.Coin = 0;
    const int pop1 = p.Population[1];
    ASSERT_TRUE(Shop::HasFreeCommodity());
    EXPECT_EQ(Shop::Buy(Shop::kPopulationShopType), Shop::BuyResult::Bought);
    EXPECT_EQ(p.Population[1], pop1 + 5);
    ASSERT_FALSE(tips.empty());
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // tip begins with the text.
    EXPECT_EQ(tips.back().rfind("获得5位", 0), 0u);

    // 99999 coins do not reach the second price (100000): refused, nothing taken.
    p.Coin = 99999;
    tips.clear();
    EXPECT_EQ(Shop::Buy(Shop::kPopulationShopType), Shop::BuyResult::NotEnoughCoins);
    EXPECT_EQ(tips, std::vector<std::string>{"金币不足"});
    EXPECT_EQ(p.Coin, 99999);
    EXPECT_EQ(Shop::ShopData().at(1).buyCount, 1);

    // The purse is filled to the cap so that price cannot stop the five purchases left after the
    // free one, and the refusal that follows is for the count alone.
    p.Coin = PlayerData::kCoinCap;
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(Shop::Buy(Shop::kPopulationShopType), Shop::BuyResult::Bought) << i;
    EXPECT_EQ(Shop::CurrentRow(Shop::kPopulationShopType), nullptr);
    EXPECT_EQ(Shop::Buy(Shop::kPopulationShopType), Shop::BuyResult::SoldOut);
    EXPECT_FALSE(Shop::HasFreeCommodity() && Shop::CurrentRow(1));
}

TEST_F(ShopTest, StonesArePaidToTheTechCoinsAndTheCountOutlivesARestart) {
    PlayerData& p = PlayerData::Instance();
    const BigInteger before = p.TechCoin;
    ASSERT_EQ(Shop::Buy(Shop::kStoneShopType), Shop::BuyResult::Bought);
    // Only a rise is checked, so the number of stones in the row can change without touching this
    // test.
    EXPECT_LT(before, p.TechCoin);
    Restart();
    // The reset drops the counters held in memory, so the count of 1 below has to come from the
    // stored state.
    Shop::ResetForTests();
    Shop::InitShopData();
    EXPECT_EQ(Shop::ShopData().at(Shop::kStoneShopType).buyCount, 1);
}

TEST_F(ShopTest, ANewDayStartsTheLadderAgain) {
    ASSERT_EQ(Shop::Buy(Shop::kPopulationShopType), Shop::BuyResult::Bought);
    EXPECT_FALSE(Shop::CurrentRow(1)->price == "0");
    // Moving the fixture's clock is all that marks the new day; InitShopData is not called again.
    now = now.AddDays(1);
    ASSERT_NE(Shop::CurrentRow(1), nullptr);
    // The counter still holds yesterday's count until something looks at the new day.
    EXPECT_TRUE(Shop::HasFreeCommodity());
    EXPECT_EQ(Shop::Buy(Shop::kPopulationShopType), Shop::BuyResult::Bought);
    // The count is 1 and not 2, because yesterday's purchase was cleared before today's was added.
    EXPECT_EQ(Shop::ShopData().at(1).buyCount, 1);
}

TEST_F(ShopTest, AdvertCounterGivesTheDrawnLevelThenSellsOutUntilTheEarlierOfMidnightAndEightHours) {
    PlayerData& p = PlayerData::Instance();
    ScriptRandom({0.0});  // the first row of the draw
    const int level = Shop::OfferedZorbitLevel();
    ASSERT_GE(level, 5);
    ASSERT_LE(level, 9);
    EXPECT_EQ(Shop::OfferedZorbitLevel(), level);  // the offer stays until it is taken
    const int owned = p.Population[level];
    EXPECT_EQ(Shop::ClaimAdvertZorbit(), Shop::BuyResult::Bought);
    EXPECT_EQ(p.Population[level], owned + 1);
    // Level 0 means that nothing is on offer, which is the state between a claim and the next
    // draw.
    EXPECT_EQ(Shop::OfferedZorbitLevel(), 0);
    EXPECT_EQ(Shop::ClaimAdvertZorbit(), Shop::BuyResult::SoldOut);
    // 10:00 + 8 h = 18:00, before midnight.
    now = now.AddHours(7.9);
    EXPECT_EQ(Shop::OfferedZorbitLevel(), 0);
    // 7.9 hours after 10:00 is 17:54, still sold out; another 0.2 hours makes it 18:06, past the
    // eight hours.
    now = now.AddHours(0.2);
    EXPECT_GT(Shop::OfferedZorbitLevel(), 0);

    // Bought at 20:00: midnight comes first.
    now = DateTime(2024, 3, 6, 20, 0, 0, 0, DateTimeKind::Local);
    // Eight hours from 20:00 would end at 04:00, so an offer one second after midnight shows that
    // the day's end cut the wait short.
    ASSERT_EQ(Shop::ClaimAdvertZorbit(), Shop::BuyResult::Bought);
    now = DateTime(2024, 3, 7, 0, 0, 1, 0, DateTimeKind::Local);
    EXPECT_GT(Shop::OfferedZorbitLevel(), 0);
}

TEST_F(ShopTest, DamagedStoredStateStartsAfresh) {
    // The text opens like an object but does not parse; loading has to fall back to zero counts
    // instead of failing.
    SaveDataManager::SaveString("ShopData", "{not json");
    Shop::ResetForTests();
    Shop::InitShopData();
    EXPECT_EQ(Shop::ShopData().at(1).buyCount, 0);
    EXPECT_TRUE(Shop::HasFreeCommodity());
}

}  // namespace
