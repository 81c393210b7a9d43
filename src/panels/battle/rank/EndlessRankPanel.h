// EndlessRankPanel: the ranked endless leaderboard: the player's group standings of the
// season from the game server, the group's total against three claimable score tiers, the
// time left in the season, the ranked start (free once a day, else by advert), the global
// ranking dialog, and the settlement of the rewards earned since the last visit.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/UiEvent.h"
#include "panels/battle/rank/RankItem.h"
#include "panels/battle/rank/ReceiveRecordData.h"
#include "services/ServerReplies.h"
#include "ui/dialogs/DialogQueue.h"
#include "ui/dialogs/RankRewardHost.h"
#include "ui/dialogs/Reward.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Slider;
class Text;
}  // namespace engine
class ShadowedText;
struct Table_score_reward;

// Opened by name (HintBox layer) from the battle tab's ranked entrance and by the start
// screen after a ranked run. Every opening builds a new object and runs the start sequence:
// player id, one group ranking request, the reply through EndlessRequeseCallback, the
// settlement, the panel filled.
// Class-wide state (one value for the program, kept across openings): Instance, GroupData,
// SelfRanking, CanRequest (false while a group ranking request is in flight).
class EndlessRankPanel : public BaseUI, public IRankRewardHost {
public:
    using ReceiveRecordData = ::ReceiveRecordData;
    enum class RankType : int {
        GROUP_TYPE = 0,
        GLOBAL_TYPE = 1,
    };

    static constexpr const char* kGroupRankingPath = "/api/ranking_endless/group/ranking_list?char_id={0}";
    static constexpr const char* kRewardUpdatePath = "/api/ranking_endless/reward/update?char_id={0}";
    static constexpr const char* kFreeStartTimer = "rankEndless_start_one";
    static constexpr const char* kStartButtonDot = "RankEndlessStartButton";
    static constexpr const char* kScoreButtonDot = "scoreButton";  // followed by the tier + 1
    static constexpr const char* kClaimFailedTip = "领取失败";
    static constexpr float kUpwardBelow = -450.0f;

    static inline engine::Ref<EndlessRankPanel> Instance;
    static inline std::shared_ptr<RankEndlessGroupRankingList> GroupData;
    // The rows of GroupData's RankingList, as the list shows them.
    static inline std::vector<std::shared_ptr<GroupRankingRow>> RankingRows;
    static inline std::shared_ptr<GroupRankingRow> SelfRanking;
    static inline bool CanRequest = true;
    // The rankings of an earlier run forgotten, a request allowed again and none under way.
    static void ForgetRankings() {
        GroupData.reset();
        RankingRows.clear();
        SelfRanking.reset();
        CanRequest = true;
        s_groupRequest = {};
    }
    static const std::map<RewardType, std::string>& IconPathDic() { return Reward::IconPathDic(); }

    // --- template references ---
    engine::Ref<::InfiniteScrollView> InfiniteScrollView;
    engine::Ref<RankItem> PfRankListItem;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::Button> AdStartButton;
    engine::Ref<engine::Button> GlobalRankButton;
    engine::Ref<engine::Text> CountDownText;
    engine::Ref<engine::Text> totalScoreText;
    engine::Ref<engine::Slider> ProgressSlider;
    // Three, tiers 0..2; each with children "rewardIcon", "Picture", "ShadowedText" and
    // "receivedMark".
    std::vector<engine::Ref<engine::Button>> ProgressButtons;
    std::vector<engine::Ref<ShadowedText>> progressText;
    engine::Ref<engine::GameObject> MessageDialogTemplate;
    engine::Ref<engine::GameObject> ScoreDialogTemplate;

    // --- one screen ---
    // Seconds between countdown updates; the global ranking dialog's countdown uses it too.
    float RefreshInterval = 1.0f;
    std::string playerId;
    DateTime seasonStart;
    DateTime seasonEnd;
    std::shared_ptr<ReceiveRecordData> receiveRecord;
    engine::Ref<DialogQueue> dialogQueue;
    int totalScore = 0;

    // --- read by the dialog queue, the rows and the global dialog ---
    static int CurrentDay() { return GroupData ? GroupData->CurrentDay : 0; }
    int GroupRank() const override { return GroupData ? GroupData->GroupRewardRanking : 0; }
    int GlobalRank() const override { return GroupData ? GroupData->RewardRanking : 0; }
    int DailyScore() const;
    engine::UiEvent<>& OnScrollHandler() override { return m_onScroll; }
    engine::UiEvent<>& OnOpenGlobalDialogHandler() override { return m_onOpenGlobalDialog; }

    // --- operations ---
    void Close(bool flag) override;
    // Forgets GroupData, then closes.
    void ClosePanel();
    void ShowMessage(const std::vector<Reward>& rewards, RankItem& row);
    void ShowScore(const std::vector<RankEndlessGroupRankingList::ScoreInfo>& records, RankItem& row);
    // Starts the daily free-start timer to run until the next local midnight.
    void rankEndless_start_one();
    void RefreshRankList(const RankEndlessGroupRankingList& reply);
    void RefreshPanel();
    void RefreshProgressButtons();
    void PlaceTierMarks(int key, std::int64_t top);
    void RefreshProgressButton(int tier);
    void ReceiveScoreReward(int tier);
    void OnPlayerIdReceived(bool ok, const std::string& id);
    void TouchStartBtn();
    void TouchAdStartBtn();
    void StartRankEndless();
    void TouchGlobalRankBtn();
    void OnListBeginDrag();
    engine::Task CountDown();

    // --- settlement ---
    static int GetScoreRewardKey(long long groupMatchId);
    std::vector<Reward> CollectScoreRewards(int total, int groupMatchId, ReceiveRecordData& record);
    std::optional<std::vector<Reward>> GetRankRewardList(RankType type) const;
    static void GrantRewards(const std::vector<DialogQueue::WindowData>& windows);
    void PushRewardWindow(std::vector<DialogQueue::WindowData>& windows, DialogQueue::WindowData data);
    static void AddReward(std::vector<Reward>& list, const std::string& key, const std::string& amount);

    // The countdown's text for the time left ("剩余时间：3天5时", "剩余时间：5时7秒", …).
    static std::string CountDownLabel(const TimeSpan& left);
    // Seconds from `now` to the next local midnight.
    static int SecondsToMidnight(const DateTime& now);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;

private:
    // A score tier's reward key, amount and threshold texts in a score reward row.
    struct Tier {
        std::string key;
        std::string amount;
        std::string threshold;
    };
    static Tier TierOf(int scoreRewardKey, int tier);
    engine::Task StartSequence();
    void Settle();
    void ShowSeasonOver();
    void ShowBubble(engine::GameObject* bubbleTemplate, RankItem& row, bool scoreAnchors,
                    const std::function<void(engine::GameObject&, engine::Vec2, bool)>& load);
    // Requests that must outlive this screen (the group list, the reward claim) run on the
    // persistent dialog tree.
    static engine::GameObject* RequestOwner(engine::GameObject* fallback);

    engine::UiEvent<> m_onScroll;
    engine::UiEvent<> m_onOpenGlobalDialog;
    Core::Events::ScopedConnection m_onRankReply;
    engine::TaskHandle m_countDown;
    static inline engine::TaskHandle s_groupRequest;
};
