// RankItem: a row of the two ranked endless leaderboards (the group list of the leaderboard
// screen and the global ranking dialog), with the row records they show.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"
#include "services/ServerReplies.h"
#include "ui/lists/InfiniteScrollView.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One entry of the group leaderboard, as the list hands it to its rows. The leaderboard's
// own entry (EndlessRankPanel::SelfRanking) is one of these objects.
struct GroupRankingRow : InfiniteScrollViewData {
    explicit GroupRankingRow(RankEndlessGroupRankingList::RankingInfo entry) : info(std::move(entry)) {}
    RankEndlessGroupRankingList::RankingInfo info;
};

// One entry of the global leaderboard.
struct GlobalRankingRow : InfiniteScrollViewData {
    explicit GlobalRankingRow(RankEndlessRankingList::RankingInfo entry) : info(std::move(entry)) {}
    RankEndlessRankingList::RankingInfo info;
};

// The list loads rows again with other entries as the player scrolls; the two buttons read
// the row's entry when clicked, so a reloaded row acts on its new entry.
class RankItem : public InfiniteScrollViewItem {
public:
    static constexpr const char* kGiftPath = "image/RankGift/";
    static constexpr int kBadgeFontSize = 24;

    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Image> RankImage;
    // The dark disc in the gift's corner that carries the number of ranks 1 to 3.
    engine::Ref<engine::GameObject> RankBadge;
    engine::Ref<engine::Image> Picture;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Button> RankButton;
    engine::Ref<engine::Button> TotalScoreButton;
    engine::Ref<engine::Text> TotalScoreText;
    engine::Ref<engine::Text> DailyScoreText;
    engine::Ref<engine::Text> PassLevelText;
    engine::Ref<engine::GameObject> PositionUpward;
    engine::Ref<engine::GameObject> PositionDownward;
    engine::Ref<engine::GameObject> ScorePositionUpward;
    engine::Ref<engine::GameObject> ScorePositionDownward;
    // Marks the player's own row; a template may have none.
    engine::Ref<engine::GameObject> Effect;

    // Ranks 1 to 3 have a gift picture; the empty fourth name leaves ranks from 4 on without.
    const std::array<std::string, 4> giftNames{"礼盒1", "礼盒2", "礼盒3", ""};
    std::shared_ptr<GroupRankingRow> groupInfo;
    std::shared_ptr<GlobalRankingRow> globalInfo;
    int rank = 0;

    // A GroupRankingRow or a GlobalRankingRow; anything else only forgets the entry shown.
    void Load(std::shared_ptr<InfiniteScrollViewData> record, int row) override;
    void TouchRankBtn();
    void TouchTotalScoreBtn();

    // "image/RankGift/礼盒1" for rank 1 … "image/RankGift/" (no picture) from rank 4 on; ""
    // below rank 1.
    std::string GiftPath(int ranking) const;
    // The avatar id of an entry's photo text; 1 (logged "错误头像…") when it is no number.
    static int PhotoId(const std::string& photo);
    // The total and today's score of a group entry (today: the last record of the day).
    static int TotalScore(const RankEndlessGroupRankingList::RankingInfo& entry);
    static int DailyScore(const RankEndlessGroupRankingList::RankingInfo& entry, int currentDay);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;

private:
    void ShowCommon(int ranking, const std::string& photo, const std::string& name);
    // The number centred as the template has it, or on the badge beside the gift.
    void PlaceNumber(bool onBadge);

    engine::Vec2 m_numberPosition;
    engine::Vec2 m_numberSize;
    int m_numberFontSize = 0;
    engine::Color m_numberColour;
};
