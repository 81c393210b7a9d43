// EndlessRankPanel: the start sequence, the reply, the panel's contents, claims, starts,
// the countdown and the bubbles.
#include "panels/battle/rank/EndlessRankPanel.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/ClockTime.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TimeDataCom.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Slider.h"
#include "panels/battle/BattlePanelUi.h"
#include "panels/battle/FightPanel.h"
#include "panels/battle/rank/ScoreDialog.h"
#include "services/AdManager.h"
#include "services/CommonMethodRequests.h"
#include "services/ServerPath.h"
#include "services/ServerRequest.h"
#include "tables/Table_score_reward.h"
#include "ui/CommonMethodHints.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/lists/InfiniteScrollView.h"
#include "ui/widgets/SmallBehaviours.h"
#include "ui/widgets/TextWidgets.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

namespace {

// Unix seconds the calendar can hold (0001 … 9999); a reply outside is not a season.
constexpr std::int64_t kLatestSeconds = 253402300799;

// The whole text must be a number: "500" gives 500, while "500x" or a value too large for 64 bits
// gives 0. Callers therefore cannot tell a real 0 from unreadable text.
std::int64_t ParseInt64(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// Holds a 64-bit value at the int limits instead of letting the cast change it: 3000000000 becomes
// 2147483647.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Used for the tiers' amounts and thresholds, which are kept as text. A failed parse gives 0,
// whatever TryParse left in the value.
BigInteger ParseBig(const std::string& text) {
    BigInteger value = 0;
    if (!BigInteger::TryParse(text, value)) value = 0;
    return value;
}

// Tells the player and does nothing else: both callbacks are null. Shown when a reply says the
// season is not running and again at either start button.
void SeasonOverBox() {
    CommonMethod::ShowHintBox("确定", "返回", "赛季结束", nullptr, nullptr, "请等待下一赛季开始", false, nullptr);
}

}  // namespace

void EndlessRankPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("InfiniteScrollView", &EndlessRankPanel::InfiniteScrollView)
        .Ref("PfRankListItem", &EndlessRankPanel::PfRankListItem)
        .Ref("CloseButton", &EndlessRankPanel::CloseButton)
        .Ref("StartButton", &EndlessRankPanel::StartButton)
        .Ref("AdStartButton", &EndlessRankPanel::AdStartButton)
        .Ref("GlobalRankButton", &EndlessRankPanel::GlobalRankButton)
        .Ref("CountDownText", &EndlessRankPanel::CountDownText)
        .Ref("totalScoreText", &EndlessRankPanel::totalScoreText)
        .Ref("ProgressSlider", &EndlessRankPanel::ProgressSlider)
        .RefList("ProgressButtons", &EndlessRankPanel::ProgressButtons)
        .RefList("progressText", &EndlessRankPanel::progressText)
        .Ref("MessageDialogTemplate", &EndlessRankPanel::MessageDialogTemplate)
        .Ref("ScoreDialogTemplate", &EndlessRankPanel::ScoreDialogTemplate);
}

// The player's score for the current day. It is 0 until a reply has arrived, when the player is
// not in the group's list, or when no record carries today's number.
int EndlessRankPanel::DailyScore() const {
    if (!SelfRanking) return 0;
    for (const auto& record : SelfRanking->info.ScoreRecordList)
        if (record.Day == CurrentDay()) return record.Score;
    return 0;
}

// Picks the object a request's task runs on. The hint box layer is not part of this panel, so a
// request started there goes on after the panel closes; the fallback is used when that layer does
// not exist.
engine::GameObject* EndlessRankPanel::RequestOwner(engine::GameObject* fallback) {
    engine::GameObject* layer = UIManager::Instance().hintBoxRoot();
    return layer ? layer : fallback;
}

// ------------------------------------------------------------------ start and reply

void EndlessRankPanel::Start() { StartTask(StartSequence()); }

// Sets the panel up and starts the chain that fills it: the player id arrives in
// OnPlayerIdReceived, which requests the group's ranking; the reply is dispatched as an event, and
// RefreshRankList turns it into the panel's contents. Until then GroupData is empty, and the start
// and claim buttons do nothing.
engine::Task EndlessRankPanel::StartSequence() {
    // Subscribed before anything is requested, so that the reply to an earlier opening's request
    // is caught as well.
    m_onRankReply =
        EventManager::Instance().Subscribe<EventType::EndlessRequeseCallback>(this, &EndlessRankPanel::RefreshRankList);
    Instance = engine::Ref<EndlessRankPanel>(this);

    if (engine::Button* close = CloseButton.Get())
        close->onClick.AddListener([self = engine::Ref<EndlessRankPanel>(this)] {
            // The listener holds a Ref and checks it at the click, rather than relying on a raw
            // pointer to the panel.
            if (EndlessRankPanel* panel = self.Get()) panel->Close(true);
        });
    for (std::size_t i = 0; i < ProgressButtons.size(); ++i)
        if (engine::Button* button = ProgressButtons[i].Get())
            button->onClick.AddListener([self = engine::Ref<EndlessRankPanel>(this), tier = static_cast<int>(i)] {
                if (EndlessRankPanel* panel = self.Get()) panel->ReceiveScoreReward(tier);
            });
    BindClick(StartButton, this, &EndlessRankPanel::TouchStartBtn);
    BindClick(AdStartButton, this, &EndlessRankPanel::TouchAdStartBtn);
    BindClick(GlobalRankButton, this, &EndlessRankPanel::TouchGlobalRankBtn);
    // The leading :: names the list's type; inside this class the plain name is the member.
    if (::InfiniteScrollView* list = InfiniteScrollView.Get()) {
        if (auto* scroll = list->GetComponent<MyScrollRect>())
            scroll->OnBeginDragHandler.AddListener(this, &EndlessRankPanel::OnListBeginDrag);
        // The template has to be in place before the first reply, when RefreshPanel loads the
        // rows.
        list->itemTemplate = engine::Ref<InfiniteScrollViewItem>(PfRankListItem.Get());
    }
    dialogQueue = engine::Ref<DialogQueue>(GetComponent<DialogQueue>());

    // Built apart from the co_await: GCC destroys a co_await operand's temporaries twice.
    engine::Task playerIdTask = CommonMethod::getPlayerId([this](bool ok, std::string id) { OnPlayerIdReceived(ok, id); });
    co_await std::move(playerIdTask);
    // Reached once the id task has ended, also when it brought no id, so the advert for a paid
    // start does not depend on the ranking.
    AdManager::Instance().LoadRewardVideo(AdType::Restart);
}

void EndlessRankPanel::OnPlayerIdReceived(bool ok, const std::string& id) {
    if (!ok) return;
    // Kept for RefreshRankList, which finds the player's own row by it; so it is set even when the
    // guard below stops a second request.
    playerId = id;
    // A request whose task ended without its callback (the engine shut down under it) no
    // longer holds the guard.
    if (!CanRequest && !s_groupRequest.IsRunning()) CanRequest = true;
    if (!CanRequest) return;
    // Taken before the task starts. Set afterwards, it could overwrite the release made by a
    // request that ends at once, and block later ones.
    CanRequest = false;
    // The request outlives this screen: a screen opened again before the reply is filled by
    // it through the event, as no second request is made meanwhile.
    s_groupRequest = engine::StartTask(
        RequestOwner(gameObject()),
        CommonMethod::ServerRequest<RankEndlessGroupRankingList>(
            ServerPath::Format(kGroupRankingPath, {id}), [](bool success, std::optional<RankEndlessGroupRankingList> data) {
                // Released on failure too, so the next opening can ask again. The callback
                // captures nothing of the panel, which may be closed by now.
                CanRequest = true;
                if (success && data) EventManager::Instance().Dispatch<EventType::EndlessRequeseCallback>(*data);
            }));
}

void EndlessRankPanel::RefreshRankList(const RankEndlessGroupRankingList& reply) {
    // Checked before any member changes, so a refused reply leaves the earlier contents standing.
    // The limit also keeps the multiplication by 1000 below within 64 bits.
    if (reply.BeginTime < 0 || reply.BeginTime > kLatestSeconds || reply.EndTime < 0 || reply.EndTime > kLatestSeconds) {
        engine::Log::Error("ranked leaderboard: the reply's season times are out of range; it is ignored");
        return;
    }
    // The panel keeps its own copy; the countdown, the claims and the starts read it long after
    // the event is over.
    GroupData = std::make_shared<RankEndlessGroupRankingList>(reply);
    RankingRows.clear();
    SelfRanking.reset();
    for (const auto& entry : reply.RankingList) {
        auto row = std::make_shared<GroupRankingRow>(entry);
        // The first entry with the player's id counts. SelfRanking shares the row object with the
        // list, so both show the same data.
        if (!SelfRanking && entry.CharId == playerId) SelfRanking = row;
        RankingRows.push_back(std::move(row));
    }
    seasonStart = CommonMethod::FromUnixMs(reply.BeginTime * 1000);
    seasonEnd = CommonMethod::FromUnixMs(reply.EndTime * 1000);
    // Claims are looked up by season and match, so the two season times have to be set first.
    receiveRecord = ReceiveRecordData::Get(seasonStart, seasonEnd, reply.GroupMatchID);
    Settle();
    RefreshPanel();
    // Comes last: the final standings are already filled in behind the box.
    if (!reply.IsStarting) SeasonOverBox();
}

// ------------------------------------------------------------------ the panel

EndlessRankPanel::Tier EndlessRankPanel::TierOf(int key, int tier) {
    // Gives one tier of a reward row, counted from 0 while the table's columns count from 1. An
    // unknown key, or a tier outside 0 to 2, gives a default Tier instead of failing.
    const Table_score_reward::Data* row = Table_score_reward::Rows().Find(key);
    if (!row) return {};
    switch (tier) {
        case 0: return {row->rewardType1, row->rewardNum1, row->needScore1};
        case 1: return {row->rewardType2, row->rewardNum2, row->needScore2};
        case 2: return {row->rewardType3, row->rewardNum3, row->needScore3};
        default: return {};
    }
}

// Rebuilds what is shown from GroupData and receiveRecord. The total has to be settled first, as
// the slider, the label and the claim buttons all depend on it.
void EndlessRankPanel::RefreshPanel() {
    if (!GroupData) return;
    const RankEndlessGroupRankingList& group = *GroupData;
    const int key = GetScoreRewardKey(group.GroupMatchID);
    // The third tier's threshold is the full length of the progress bar.
    const std::int64_t top = ParseInt64(TierOf(key, 2).threshold);

    if (group.IsStarting) {
        // Summed in 64 bits and cut to int at the end: two scores of 1500000000 make 3000000000,
        // which is held at 2147483647 instead of wrapping.
        std::int64_t sum = 0;
        for (const auto& entry : group.RankingList) sum += entry.Score;
        totalScore = ClampToInt(sum);
    } else {
        // The season is over: the total it ended with.
        totalScore = group.LastTotalScore;
    }

    if (::InfiniteScrollView* list = InfiniteScrollView.Get()) list->LoadScrollViewList(RankingRows, 0);
    // Ends the countdown of an earlier reply; otherwise two loops would write the same label.
    m_countDown.Stop();
    m_countDown = StartTask(CountDown());
    RefreshProgressButtons();
    SetText(totalScoreText, std::to_string(totalScore));
    if (engine::Slider* slider = ProgressSlider.Get()) {
        // 1500 points against a top of 6000 fill 0.25 of the bar. Without a usable top threshold
        // there is nothing to divide by: the bar is full for a positive total and empty otherwise.
        const float ratio = top > 0 ? static_cast<float>(totalScore) / static_cast<float>(top) : (totalScore > 0 ? 1.0f : 0.0f);
        slider->SetValue(std::clamp(ratio, 0.0f, 1.0f));
    }
    for (std::size_t i = 0; i < progressText.size() && i < 3; ++i)
        if (ShadowedText* label = progressText[i].Get()) label->SetText(TierOf(key, static_cast<int>(i)).threshold);
    PlaceTierMarks(key, top);

    PlayerData& player = PlayerData::Instance();
    // The free start is available once the timer set by rankEndless_start_one has run out. The two
    // buttons take opposite values, so one of them is offered at a time, and the red dot goes with
    // the free one.
    const bool free = TimeDataCom::Instance().CheckTimerDone(kFreeStartTimer);
    SetActive(StartButton, free);
    SetActive(AdStartButton, !free);
    if (free) player.SetRedDot(kStartButtonDot);
    else player.DecRedDot(kStartButtonDot);
}

// The fill is the share of the top tier's threshold, so each tier's button and threshold label
// stand over the point where the fill reaches that tier, not at even steps.
void EndlessRankPanel::PlaceTierMarks(int key, std::int64_t top) {
    engine::Slider* slider = ProgressSlider.Get();
    engine::RectTransform* bar = slider ? slider->gameObject()->rectTransform() : nullptr;
    // Without a bar or a positive top threshold the marks stay where the template put them.
    if (!bar || top <= 0) return;
    const float width = bar->size().x;
    // The anchored position is that of the pivot, so the pivot's share of the width is taken off
    // to reach the left edge. A bar 600 wide at x 100 with pivot 0.5 starts at −200; a tier at
    // 1500 of 6000 then stands at −200 + 0.25 × 600 = −50. This fits marks that share the bar's
    // parent and anchors.
    const float left = bar->anchoredPosition().x - width * bar->pivot().x;
    for (std::size_t i = 0; i < 3; ++i) {
        const float share = std::clamp(static_cast<float>(ParseInt64(TierOf(key, static_cast<int>(i)).threshold)) /
                                           static_cast<float>(top),
                                       0.0f, 1.0f);
        const float x = left + share * width;
        engine::Button* button = i < ProgressButtons.size() ? ProgressButtons[i].Get() : nullptr;
        ShadowedText* label = i < progressText.size() ? progressText[i].Get() : nullptr;
        // Button and label move together in x and keep their own height; a missing one is skipped.
        for (engine::GameObject* mark : {button ? button->gameObject() : nullptr, label ? label->gameObject() : nullptr})
            if (engine::RectTransform* rt = mark ? mark->rectTransform() : nullptr)
                rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
    }
}

void EndlessRankPanel::RefreshProgressButtons() {
    for (int tier = 0; tier < 3; ++tier) RefreshProgressButton(tier);
}

void EndlessRankPanel::RefreshProgressButton(int tier) {
    // The claim record is needed as well as the group, as without it a received tier would look
    // open.
    if (!GroupData || !receiveRecord || tier < 0 || tier >= static_cast<int>(ProgressButtons.size())) return;
    engine::Button* button = ProgressButtons[static_cast<std::size_t>(tier)].Get();
    if (!button) return;
    const Tier t = TierOf(GetScoreRewardKey(GroupData->GroupMatchID), tier);
    const bool received = receiveRecord->IsReceived(tier);
    const BigInteger amount = ParseBig(t.amount);
    const BigInteger threshold = ParseBig(t.threshold);
    const bool reached = BigInteger(totalScore) >= threshold;
    // Decides three things together: whether the button reacts, whether the red dot is set, and,
    // through the dot, what is signalled outside this panel.
    const bool claimable = reached && !received;
    button->SetInteractable(claimable);
    // Dot names count from 1: tier 0 has the suffix 1.
    const std::string dot = kScoreButtonDot + std::to_string(tier + 1);
    if (claimable) PlayerData::Instance().SetRedDot(dot);
    else PlayerData::Instance().DecRedDot(dot);

    engine::GameObject* root = button->gameObject();
    // For "tx" the amount is the number of a photo, not a quantity. So it selects the picture
    // here, is not printed as an amount, and is what ReceiveScoreReward unlocks.
    const bool avatar = t.key == "tx";
    if (engine::GameObject* icon = CommonMethod::FindChildByName(root, "rewardIcon")) {
        const std::string path = avatar ? PlayerData::Instance().getPlayerPhotoPath(ClampToInt(ParseInt64(t.amount)))
                                        : Reward().SetKind(t.key).GetIconPath();
        SetSprite(icon->GetComponent<engine::Image>(), path);
    }
    SetActive(CommonMethod::FindChildByName(root, "Picture"), avatar);
    // A received tier says so where its amount stood, leaving the picture in view.
    const bool shownReceived = received && reached;
    if (engine::GameObject* label = CommonMethod::FindChildByName(root, "ShadowedText"))
        if (auto* shadowed = label->GetComponent<ShadowedText>())
            shadowed->SetText(avatar || shownReceived ? "" : BigNumber::Format(amount));
    if (shownReceived) SetActive(CommonMethod::FindChildByName(root, "receivedMark"), true);
}

void EndlessRankPanel::ReceiveScoreReward(int tier) {
    if (!GroupData || !receiveRecord) return;
    const Tier t = TierOf(GetScoreRewardKey(GroupData->GroupMatchID), tier);
    // The button reacts only while the tier is claimable; a second claim is refused here too.
    if (receiveRecord->IsReceived(tier) || BigInteger(totalScore) < ParseBig(t.threshold)) return;
    // Coins and the "FS" reward are granted with the full 64-bit number; the other grants take an
    // int and get the clamped one.
    const std::int64_t n = ParseInt64(t.amount);
    const int count = ClampToInt(n);
    const std::string shown = std::to_string(n);
    PlayerData& player = PlayerData::Instance();
    TipsManager& tips = TipsManager::Instance();
    if (t.key == "coin") {
        player.AddCoin(n);
        tips.ShowTip("获得" + shown + "金币");
    } else if (t.key == "MopUpCrad") {
        player.AddMopUpCard(count);
        tips.ShowTip("获得" + shown + "扫荡券");
    } else if (t.key == "FS") {
        player.AddTechCoin(BigInteger(n));
        tips.ShowTip("获得" + shown + "符石");
    } else if (t.key == "AdCard") {
        player.AddAdCard(count);
        tips.ShowTip("获得" + shown + "广告券");
    } else if (t.key == "tx") {
        player.UnlockPhoto(count, true, false);  // shows its own tip
    } else {
        // Every other key is read as a kind of Zorbit: Reward turns it into a level, and that many
        // Zorbits of the level join the population.
        const int level = Reward().SetKind(t.key).ZorbitLevel;
        player.AddPopulation(count, level, false);
        tips.ShowTip("获得" + shown + "个" + PlayerData::GetZorbitName(level).value_or(""));
    }
    // Marked before the checkpoint, so the grant and its mark are saved together. A checkpoint in
    // between could store a reward that is still open to claim.
    receiveRecord->SetReceived(tier);
    SaveDataManager::Checkpoint();
    // A claim does not change the total, so the other tiers' buttons stay right.
    RefreshProgressButton(tier);
}

// ------------------------------------------------------------------ starting a run

void EndlessRankPanel::TouchStartBtn() {
    // Before a valid reply has come the season's state is unknown, and the tap is ignored.
    if (!GroupData) return;
    if (!GroupData->IsStarting) {
        SeasonOverBox();
        return;
    }
    // Uses up the free start. It comes after the season check, so a tap outside the season costs
    // nothing.
    rankEndless_start_one();
    Close(true);
    UIManager::Instance().CloseUI("StartPanel", true);
    // Raised last, when this panel and StartPanel have been told to close. From Close on, this
    // method uses just the managers and none of the panel's members.
    EventManager::Instance().Dispatch<EventType::RankEndlessStart>();
}

void EndlessRankPanel::TouchAdStartBtn() {
    if (!GroupData) return;
    if (!GroupData->IsStarting) {
        SeasonOverBox();
        return;
    }
    // The run starts from the advert's callback, not from the tap; WhileAlive drops the callback
    // when the panel is gone.
    ShowAdvert(WhileAlive(this, &EndlessRankPanel::StartRankEndless));
}

// Unlike the free start, this leaves the timer alone: the advert button is offered while that
// timer is still running.
void EndlessRankPanel::StartRankEndless() {
    Close(true);
    UIManager::Instance().CloseUI("StartPanel", true);
    EventManager::Instance().Dispatch<EventType::RankEndlessStart>();
}

int EndlessRankPanel::SecondsToMidnight(const DateTime& now) {
    // Next midnight less now: at 22:30:15 that is 1 h 29 min 45 s, or 3600 + 1740 + 45 = 5385
    // seconds. Fractions of a second are dropped.
    const TimeSpan left = now.Date().AddDays(1) - now;
    // The days are counted too: a start at exactly midnight has the whole day ahead of it
    // rather than a timer of 0 seconds (a second free start at once).
    return left.Days() * 86400 + left.Hours() * 3600 + left.Minutes() * 60 + left.Seconds();
}

void EndlessRankPanel::rankEndless_start_one() {
    const int seconds = SecondsToMidnight(ClockTime::Now());
    EventManager::Instance().Dispatch<EventType::UI_DayGetOver>();
    // RefreshPanel asks for this same timer, so the free button returns when the day of the clock
    // used here has ended.
    TimeDataCom::Instance().StartTimer(kFreeStartTimer, seconds);
}

// ------------------------------------------------------------------ countdown

std::string EndlessRankPanel::CountDownLabel(const TimeSpan& left) {
    // Builds the label from the largest unit down and leaves out leading zeros. 2 days 3 hours
    // gives "2天3时" and stops there; 45 minutes 10 seconds gives "45分10秒".
    std::string text = "剩余时间：";
    bool shown = false;
    if (left.Days() != 0) {
        text += std::to_string(left.Days()) + "天";
        shown = true;
    }
    if (left.Hours() != 0) {
        text += std::to_string(left.Hours()) + "时";
        if (shown) return text;
        shown = true;
    }
    if (!shown || left.Days() != 0) {
        text += std::to_string(left.Minutes()) + "分";
        if (shown) return text;
    }
    return text + std::to_string(left.Seconds()) + "秒";
}

engine::Task EndlessRankPanel::CountDown() {
    for (;;) {
        // Worked out from the clock in each round rather than counted down, so late wake-ups do
        // not add up to an error.
        const TimeSpan left = seasonEnd - ClockTime::Now();
        // Ends the task once the season's end has passed; the last label stays. With exactly 0
        // left it is still written once.
        if (left.TotalSeconds() < 0) co_return;
        SetText(CountDownText, CountDownLabel(left));
        co_await engine::WaitSeconds(RefreshInterval);
    }
}

// ------------------------------------------------------------------ bubbles and other controls

void EndlessRankPanel::ShowBubble(engine::GameObject* bubbleTemplate, RankItem& row, bool scoreAnchors,
                                  const std::function<void(engine::GameObject&, engine::Vec2, bool)>& load) {
    if (!bubbleTemplate) return;
    engine::GameObject* bubble = engine::Instantiate(*bubbleTemplate, gameObject());
    if (!bubble) return;
    bubble->SetActive(true);
    // A row below the limit opens its bubble upward, a higher one downward; the choice is made
    // from where the row stands at this moment. The same flag picks the anchor and is handed to
    // the dialog.
    const bool upward = row.transform().localPosition().y < kUpwardBelow;
    const engine::Ref<engine::GameObject>& anchor = scoreAnchors ? (upward ? row.ScorePositionUpward : row.ScorePositionDownward)
                                                                 : (upward ? row.PositionUpward : row.PositionDownward);
    engine::Vec2 position{};
    // The anchor belongs to the row while the bubble is a child of the panel, so the world
    // position is brought into the panel's own space. Without an anchor the bubble is placed at
    // the origin.
    if (engine::GameObject* a = anchor.Get()) position = transform().InverseTransformPoint(a->transform().position());
    // Called before this method returns, which is why ShowMessage and ShowScore may capture their
    // arguments by reference.
    load(*bubble, position, upward);
}

// Uses the row's general anchors and also passes its rank, which the score bubble does not get.
void EndlessRankPanel::ShowMessage(const std::vector<Reward>& rewards, RankItem& row) {
    ShowBubble(MessageDialogTemplate.Get(), row, false, [&](engine::GameObject& bubble, engine::Vec2 at, bool upward) {
        if (auto* dialog = bubble.GetComponent<MessageDialog>()) dialog->Load(rewards, row.rank, at, upward);
    });
}

void EndlessRankPanel::ShowScore(const std::vector<RankEndlessGroupRankingList::ScoreInfo>& records, RankItem& row) {
    ShowBubble(ScoreDialogTemplate.Get(), row, true, [&](engine::GameObject& bubble, engine::Vec2 at, bool upward) {
        if (auto* dialog = bubble.GetComponent<ScoreDialog>()) dialog->Load(records, at, upward);
    });
}

// Passes the start of a drag in the list on to the listeners of m_onScroll, so they need not know
// the list itself.
void EndlessRankPanel::OnListBeginDrag() { m_onScroll.Invoke(); }

void EndlessRankPanel::TouchGlobalRankBtn() {
    // Listeners hear of the dialog before it is opened.
    m_onOpenGlobalDialog.Invoke();
    UIManager::Instance().OpenUI("GlobalRankDialog", nullptr, {});
}

// ------------------------------------------------------------------ closing

void EndlessRankPanel::Close(bool flag) {
    // Drops waiting advert callbacks, so that an advert ending later does not start a run from a
    // closed panel.
    AdManager::Instance().ClearCallbacks();
    BaseUI::Close(flag);
    // Stops this panel from being filled by a later reply. The request itself goes on and still
    // releases CanRequest for the next opening.
    m_onRankReply.Disconnect();
    // Cleared when it names this panel or one that no longer exists; a newer panel that has
    // registered itself is left in place.
    if (Instance.Get() == this || !Instance.Get()) Instance.Reset();
    // Claims and starts change the red dots, so the entrance's dot is brought up to date on the
    // way out.
    FightPanel::RefreshRankEntranceDot();
}

void EndlessRankPanel::ClosePanel() {
    // With the group dropped first, the start and claim handlers do nothing should they still be
    // called.
    GroupData.reset();
    Close(true);
}
