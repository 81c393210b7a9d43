// The advert manager over the simulated rewarded-video service: tickets, full and cut-short
// views, loading on demand and the provider's test modes.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Button.h"
#include "services/AdManager.h"
#include "core/EventManager.h"
#include "services/AdvertOverlay.h"
#include "services/RewardVideoService.h"

// Plays the advert manager through load, show and close, with engine time stepped by hand.
// LoadRewardVideo chooses the use and fetches an advert; ShowRewardVideo spends a ticket, opens
// the overlay, or waits for the load. The reward callback runs once for a ticket or a completed
// view and is dropped afterwards, so a test arms it again before the next show. Listeners on the
// event bus note the order of the showing and closed events and count the rewarded ones, which
// lets a test compare them with the callback and the analytics lines.
class AdManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The waits in the tests rest on these two values: a load takes 0.2 s and a view 1 s, so
        // stepping 1.1 s completes a view and 0.5 s cuts it short.
        engine::Settings::Set(RewardVideoService::kLoadSecondsSetting, "0.2");
        engine::Settings::Set(RewardVideoService::kLengthSecondsSetting, "1");
        SaveDataManager::Init();
        using Core::Events::EventType;
        auto& bus = Core::Events::EventManager::Instance();
        // The listeners capture this, so their connections are kept in the fixture and must not
        // outlast it.
        subscriptions.emplace_back(bus.AddListener(EventType::AdShowing, [this] { audio.push_back("mute"); }));
        subscriptions.emplace_back(bus.AddListener(EventType::AdClosed, [this] { audio.push_back("recover"); }));
        subscriptions.emplace_back(bus.AddListener(EventType::AdRewarded, [this] { ++watched; }));
    }

    AdManager& Ads() { return AdManager::Instance(); }
    // Counts calls instead of setting a flag, so a reward that is granted twice is noticed.
    void ArmReward() {
        Ads().rewardCallback = [this] { ++rewards; };
    }
    // Null while no advert is on screen. After a close the object can still be found until the
    // next frame has run.
    engine::GameObject* Overlay() { return engine::GameObject::FindGlobal("AdvertOverlay"); }
    void PressClose() {
        engine::GameObject* close = engine::GameObject::FindGlobal("AdvertOverlay/Panel/CloseButton");
        ASSERT_NE(close, nullptr);
        close->GetComponent<engine::Button>()->Press();
    }
    // Returns with an advert ready to show. The 5 s are an upper limit; with the settings above
    // the load is done after about 0.2 s.
    void LoadAndWait(AdType type) {
        Ads().LoadRewardVideo(type);
        ASSERT_TRUE(StepUntil([&] { return Ads().isLoaded(); }, 5.0));
    }
    // The "#type" values of the advertise events written so far.
    std::vector<std::string> AdvertiseTypes() {
        // Each analytics line is a JSON document of its own. Other events are skipped, so tests
        // can compare the whole list in order.
        std::vector<std::string> types;
        for (const auto& line : AnalyticsLines()) {
            auto j = nlohmann::json::parse(line);
            if (j["event"] == "#advertise") types.push_back(j["properties"]["#type"].get<std::string>());
        }
        return types;
    }

    int rewards = 0;
    int watched = 0;
    std::vector<std::string> audio;
    std::vector<Core::Events::ScopedConnection> subscriptions;
};

TEST_F(AdManagerTest, TicketIsSpentInsteadOfAnAdvert) {
    PlayerData::Instance().AddAdCard(1);
    // Needed even though a ticket takes the advert's place: the use chosen here is what the event
    // reports as "#adtype".
    Ads().LoadRewardVideo(AdType::Revive);
    ArmReward();
    Ads().ShowRewardVideo();
    // No frame is stepped after the show, so a ticket has to pay out inside ShowRewardVideo.
    EXPECT_EQ(rewards, 1) << "the reward runs at once";
    EXPECT_EQ(PlayerData::Instance().AdCard, 0);
    EXPECT_FALSE(Ads().rewardCallback);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(audio.empty());
    EXPECT_EQ(AdvertiseTypes(), std::vector<std::string>{"使用广告券"});
    auto line = nlohmann::json::parse(AnalyticsLines().back());
    EXPECT_EQ(line["properties"]["#adtype"], "Revive");

    // No ticket left: the next show is a real advert.
    ArmReward();
    Ads().ShowRewardVideo();
    // Still 1: without a ticket the reward has to wait for a view.
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagerTest, RewardOnlyAfterAFullView) {
    LoadAndWait(AdType::DoubleReward);
    ArmReward();
    Ads().ShowRewardVideo();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(audio, std::vector<std::string>{"mute"});
    EXPECT_FALSE(Ads().isLoaded()) << "a loaded advert is shown once";
    StepSeconds(1.2);
    EXPECT_EQ(rewards, 0) << "the reward waits for the close";
    // Completing the view just marks the overlay as rewarded; the callback and the rewarded event
    // follow when it is closed.
    EXPECT_TRUE(Overlay()->GetComponent<AdvertOverlay>()->rewarded());
    PressClose();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(audio, (std::vector<std::string>{"mute", "recover"}));
    EXPECT_FALSE(Ads().rewardCallback);
    EXPECT_FALSE(Ads().isShowing());
    // The first entry is written for the show and the second for the completed view, so an early
    // close leaves the first alone.
    EXPECT_EQ(AdvertiseTypes(), (std::vector<std::string>{"点击", "看完"}));
    // The closed overlay leaves the scene with the next frame, not inside the press.
    StepFrame();
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdManagerTest, ClosingEarlyGrantsNothingAndDropsTheCallback) {
    LoadAndWait(AdType::Retreat);
    ArmReward();
    Ads().ShowRewardVideo();
    StepSeconds(0.5);
    PressClose();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(watched, 0);
    EXPECT_EQ(audio, (std::vector<std::string>{"mute", "recover"}));
    EXPECT_FALSE(Ads().rewardCallback) << "dropped after every close";
    EXPECT_FALSE(Ads().isLoaded());
    EXPECT_FALSE(Ads().hasPendingShow());
    EXPECT_EQ(AdvertiseTypes(), std::vector<std::string>{"点击"});
    // Longer than the rest of the 1 s view, so a timer still running from the closed advert would
    // show up here.
    StepSeconds(2.0);
    EXPECT_EQ(rewards, 0) << "nothing comes later either";
}

TEST_F(AdManagerTest, ShowWithoutALoadedAdvertLoadsAndShowsOnceLoaded) {
    Ads().LoadRewardVideo(AdType::Sign);
    ArmReward();
    // The load has been started but not awaited, so this show is remembered and the overlay opens
    // by itself when the load ends.
    Ads().ShowRewardVideo();
    EXPECT_TRUE(logs().Contains("请先加载广告"));
    EXPECT_EQ(Overlay(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Overlay() != nullptr; }, 5.0));
    StepSeconds(1.1);
    PressClose();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagerTest, ClearCallbacksDropsRewardPendingShowAndLoadedAdvert) {
    LoadAndWait(AdType::Power);
    ArmReward();
    Ads().ClearCallbacks();
    EXPECT_FALSE(Ads().rewardCallback);
    EXPECT_FALSE(Ads().isLoaded());

    ArmReward();
    Ads().ShowRewardVideo();  // nothing loaded: waits for a load
    EXPECT_TRUE(Ads().hasPendingShow());
    Ads().ClearCallbacks();
    // Five times the load time: a show that was still pending would have opened its overlay by
    // now.
    StepSeconds(1.0);
    EXPECT_EQ(Overlay(), nullptr) << "the pending show went with the callbacks";
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagerTest, LoadingAnotherUseDropsTheLoadedAdvert) {
    LoadAndWait(AdType::SelectAll);
    Ads().LoadRewardVideo(AdType::RefreshSkill);
    // Checked before any frame runs: changing the use discards the old advert at once, so it
    // cannot be shown under the new use.
    EXPECT_FALSE(Ads().isLoaded());
    EXPECT_EQ(Ads().currentType(), AdType::RefreshSkill);
    ASSERT_TRUE(StepUntil([&] { return Ads().isLoaded(); }, 5.0));
    ArmReward();
    Ads().ShowRewardVideo();
    StepSeconds(1.1);
    PressClose();
    auto line = nlohmann::json::parse(AnalyticsLines().back());
    EXPECT_EQ(line["properties"]["#adtype"], "RefreshSkill");
}

TEST_F(AdManagerTest, ProviderModes) {
    // This mode rewards without an overlay, yet it still raises the showing and closed events, so
    // the sound is muted and brought back. The reward comes in a later frame.
    engine::Settings::Set(RewardVideoService::kModeSetting, "grant");
    LoadAndWait(AdType::Picture);
    ArmReward();
    Ads().ShowRewardVideo();
    EXPECT_EQ(Overlay(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return rewards == 1; }, 2.0));
    EXPECT_EQ(audio, (std::vector<std::string>{"mute", "recover"}));

    engine::Settings::Set(RewardVideoService::kModeSetting, "never");
    Ads().LoadRewardVideo(AdType::Picture);
    ArmReward();
    Ads().ShowRewardVideo();
    // Ten times the load time, and the load still has not ended.
    StepSeconds(2.0);
    EXPECT_FALSE(Ads().isLoaded());
    EXPECT_EQ(Overlay(), nullptr);
    // The counter runs on through all the modes: this 1 is the reward from the first one.
    EXPECT_EQ(rewards, 1);

    engine::Settings::Set(RewardVideoService::kModeSetting, "fail");
    Ads().LoadRewardVideo(AdType::Picture);
    ArmReward();
    Ads().ShowRewardVideo();
    StepSeconds(1.0);
    EXPECT_FALSE(Ads().isLoaded());
    EXPECT_FALSE(Ads().hasPendingShow()) << "a failed load drops the show that waited for it";
    EXPECT_TRUE(logs().Contains("广告加载失败"));

    // A later good load does not pop up the advert asked for before.
    engine::Settings::Set(RewardVideoService::kModeSetting, "simulate");
    LoadAndWait(AdType::Picture);
    // Gives a show left over from the failed load some frames in which to open.
    StepFrame(3);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(rewards, 1);
}

// An unknown provider is told of with a bounded, escaped quote of the setting: a value with a
// line break and escape codes cannot forge a log line, and megabytes of it do not reach the log.
TEST_F(AdManagerTest, AnUnknownProviderIsQuotedShortAndEscaped) {
    engine::Settings::Set(RewardVideoService::kModeSetting, "x\n[error] FORGED\x1b[31m" + std::string(1u << 20, 'y'));
    // Cleared after the setting is changed, so the one record expected below comes from Mode().
    logs().Clear();
    EXPECT_EQ(RewardVideoService::Mode(), RewardVideoMode::Simulate);
    const auto records = logs().records();
    ASSERT_EQ(records.size(), 1u) << logs().Dump();
    const std::string& line = records.front().message;
    // The control bytes have to appear as the visible characters \x0A and \x1B, not as a real line
    // break and escape.
    EXPECT_NE(line.find("unknown ad_provider \"x\\x0A[error] FORGED\\x1B[31m"), std::string::npos) << line;
    EXPECT_LT(line.size(), 200u);
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
    // count as control characters.
    for (char ch : line) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << line;
}

TEST_F(AdManagerTest, ARewardThatThrowsStillClosesCleanly) {
    LoadAndWait(AdType::Revive);
    // The exception is thrown from inside the close, so the manager has to log it and still finish
    // clearing its state.
    Ads().rewardCallback = [] { throw std::runtime_error("panel gone"); };
    Ads().ShowRewardVideo();
    StepSeconds(1.1);
    PressClose();
    EXPECT_FALSE(Ads().isShowing());
    EXPECT_FALSE(Ads().rewardCallback);
    EXPECT_TRUE(logs().Contains("panel gone"));
    checkLeaks = true;
}
