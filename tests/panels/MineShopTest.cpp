// The mining shop as a player meets it on the shipped templates: reached by a tap from the
// workshop page, its counters sell what the shop's rules offer, refuse with the reason, and
// the workshop's red dots follow the free offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WorkshopFixture.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "economy/Shop.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "panels/workshop/MineShopPanel.h"
#include "panels/workshop/MiningPanel.h"
#include "ui/UIManager.h"

namespace {

// The shop opens on the hint box layer, outside the start screen that holds its button, so the two
// paths share no parent below the root.
const std::string kShop = "Dialog/UIRoot/HintBoxUI/MineShopPanel";
const std::string kShopBtn = "Dialog/DialogRoot/NormalUI/StartPanel/middle/MiningPanel(Clone)/Mining/shopBtn";

// Path of a part of one counter. The tests use counter 1 for Zorbits sold for coins, 2 for rune
// stones and 3 for the Zorbit given for an advert.
std::string Counter(int type, const std::string& below) { return kShop + "/bg/counter" + std::to_string(type) + "/" + below; }

class MineShop : public WorkshopFixture {
protected:
    // Stored before the game starts, so the shop is already open when the workshop page is built.
    // Tests on the plain WorkshopFixture skip this and meet the shop locked.
    void BeforeStart() override {
        StoreUnlocked({static_cast<int>(FunctionType::mining), static_cast<int>(FunctionType::EndlessRank),
                       static_cast<int>(FunctionType::MineShop)});
    }
    // The tip rises on screen (tips wait for room, so a few frames may pass).
    bool Tipped(const std::string& tip) {
        return StepUntil([&] {
            const std::vector<std::string> shown = Tips();
            return std::find(shown.begin(), shown.end(), tip) != shown.end();
        }, 3.0);
    }
    static int Dot(const char* name) { return PlayerData::Instance().GetRedDot(name); }
    // An ASSERT leaves only this helper, not the test that called it, so after a failure here the
    // test still runs on and may report further misses.
    void OpenShop() {
        OpenWorkshop();
        Press(kShopBtn);
        StepFrame();
        ASSERT_TRUE(UIManager::Instance().GetOpenUI(MineShopPanel::kName)) << "the shop button opened no shop";
    }
};

TEST_F(MineShop, TheWorkshopTabLeadsToTheShopWhoseFreeOffersLightTheDotsUntilTakenAndAgainAfterTheReset) {
    Open("StartPanel");
    // Both dots are read before the workshop is visited, because opening it puts out the tab's dot
    // while the shop's own dot stays lit.
    EXPECT_EQ(Dot("MineRedPot"), 1) << "the workshop tab tells of the free offer";
    EXPECT_EQ(Dot("MineShopRedPot"), 1);
    OpenShop();
    EXPECT_EQ(Dot("MineRedPot"), 0) << "the workshop tab was visited";
    EXPECT_FALSE(Find(kShopBtn + "/lock"));

    PlayerData& player = PlayerData::Instance();
    // With no coins at all, a purchase that goes through can only have been free, and the later
    // priced one must be refused.
    player.Coin = 0;
    EXPECT_EQ(TextOf(Counter(1, "amountText")), "X5");
    EXPECT_EQ(TextOf(Counter(1, "buyBtn/Text")), "免费");
    EXPECT_FALSE(Find(Counter(1, "price")));
    const int zorbits = player.Population[1];
    Press(Counter(1, "buyBtn"));
    EXPECT_EQ(player.Population[1], zorbits + 5);
    EXPECT_TRUE(Tipped("获得5位" + PlayerData::GetZorbitName(1).value_or("")));
    EXPECT_EQ(Dot("MineShopRedPot"), 1) << "the rune stones are still free";
    const std::string stones = player.TechCoin.ToString();
    Press(Counter(2, "buyBtn"));
    // Compared as a difference from the stones held before, so the starting amount does not
    // matter.
    EXPECT_EQ(player.TechCoin.ToString(), std::to_string(std::stoll(stones) + 20));
    EXPECT_TRUE(Tipped("获得20符石"));
    EXPECT_EQ(Dot("MineShopRedPot"), 0);
    EXPECT_FALSE(Find(kShopBtn + "/MineShopRedPot/pot"));

    // The second purchase costs 100000 coins; with none the counter says so and gives nothing.
    EXPECT_EQ(TextOf(Counter(1, "buyBtn/Text")), "购买");
    EXPECT_EQ(TextOf(Counter(1, "price/priceText")), "100K");
    Press(Counter(1, "buyBtn"));
    EXPECT_EQ(player.Population[1], zorbits + 5);
    EXPECT_TRUE(Tipped(MineShopCounter::kNoCoinsTip));

    // The next day the free offers are back, on the open screen and on both dots.
    now = now.AddDays(1);
    // Nothing is tapped or reopened here: the open shop has to notice the new day by itself within
    // these frames.
    StepFrame(70);
    EXPECT_EQ(TextOf(Counter(1, "buyBtn/Text")), "免费");
    EXPECT_EQ(Dot("MineShopRedPot"), 1);
    EXPECT_TRUE(Find(kShopBtn + "/MineShopRedPot/pot"));
    Press(kShop + "/bg/closeBtn");
    // The tab's dot is checked only after the player has left the workshop for another tab, since
    // being on the page counts as a visit.
    Press(std::string(kStart) + "/bottom/toggle (2)");
    EXPECT_EQ(Dot("MineRedPot"), 1);
}

TEST_F(MineShop, ASoldOutCounterSaysUntilWhenAndTheAdvertCounterGivesItsZorbit) {
    PlayerData& player = PlayerData::Instance();
    player.Coin = PlayerData::kCoinCap;
    OpenShop();
    // One free purchase and five paid ones use up the day's offer. The purse is at its cap, so no
    // tap is refused for lack of coins.
    for (int i = 0; i < 6; ++i) Press(Counter(1, "buyBtn"));
    EXPECT_FALSE(Find(Counter(1, "buyBtn")));
    Press(Counter(1, "soldOutBtn"));
    EXPECT_TRUE(Tipped(MineShopCounter::kSoldOutTodayTip));
    EXPECT_EQ(TextOf(Counter(1, "refreshText")), "明日0点刷新");

    const int level = Shop::OfferedZorbitLevel();
    ASSERT_GE(level, 5);
    EXPECT_EQ(TextOf(Counter(3, "nameText")), PlayerData::GetZorbitName(level).value_or(""));
    const int before = player.Population[static_cast<std::size_t>(level)];
    Press(Counter(3, "adBtn"));
    // The reward does not come with the tap but some frames later, so the test waits for any rise
    // and then checks that it was exactly one.
    ASSERT_TRUE(StepUntil([&] { return player.Population[static_cast<std::size_t>(level)] > before; }));
    EXPECT_EQ(player.Population[static_cast<std::size_t>(level)], before + 1);
    EXPECT_TRUE(Tipped("获得" + PlayerData::GetZorbitName(level).value_or("")));
    StepFrame();
    ASSERT_TRUE(Find(Counter(3, "soldOutBtn")));
    // Noon: sold out until the next midnight, 12 hours away, which is later than 8 hours on.
    EXPECT_EQ(TextOf(Counter(3, "refreshText")), "08:00:00后刷新");
    Press(Counter(3, "soldOutBtn"));
    EXPECT_TRUE(Tipped("已售罄，08:00:00后刷新"));
}

// Runs on WorkshopFixture itself, not MineShop, so the shop has not been unlocked in the save.
TEST_F(WorkshopFixture, TheShopButtonSaysWhereTheShopOpensWhileItIsLocked) {
    OpenWorkshop();
    EXPECT_TRUE(Find(kShopBtn + "/lock"));
    Press(kShopBtn);
    StepFrame();
    EXPECT_FALSE(UIManager::Instance().GetOpenUI(MineShopPanel::kName));
    const std::vector<std::string> shown = Tips();
    EXPECT_NE(std::find(shown.begin(), shown.end(), MiningPanel::kShopLockedTip), shown.end());
}

class MineShopScreens : public MineShop {
protected:
    // Set in the constructor because it must be in place before SetUp runs.
    MineShopScreens() { offscreen = true; }
};

TEST_F(MineShopScreens, TheShopIsDrawnOnOfferAndSoldOut) {
    OpenWorkshop();
    ExpectDrawn("workshop-page-shop", kPage);
    Press(kShopBtn);
    ExpectDrawn("mine-shop", kShop);
    // One coin short of the 100000 that the second purchase costs. The two taps below take the
    // free offers, so the picture shows a price the player cannot pay.
    PlayerData::Instance().Coin = 99999;
    Press(Counter(1, "buyBtn"));
    Press(Counter(2, "buyBtn"));
    ExpectDrawn("mine-shop-priced", kShop);
    PlayerData::Instance().Coin = PlayerData::kCoinCap;
    // With the free purchase made above, these five make the six that sell counter 1 out.
    for (int i = 0; i < 5; ++i) Press(Counter(1, "buyBtn"));
    Press(Counter(3, "adBtn"));
    // The advert counter sells out only once its reward has come, so the picture waits for it.
    ASSERT_TRUE(StepUntil([&] { return Find(Counter(3, "soldOutBtn")) != nullptr; }));
    ExpectDrawn("mine-shop-sold-out", kShop);
}

}  // namespace
