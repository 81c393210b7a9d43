// RankItem: showing an entry and the two bubbles of a group row.
#include "panels/battle/rank/RankItem.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "data/PlayerData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"
#include "panels/battle/BattlePanelUi.h"
#include "panels/battle/rank/EndlessRankPanel.h"
#include "tables/Table_group_rank_reward.h"
#include "ui/dialogs/Reward.h"
#include "ui/widgets/TextWidgets.h"

using namespace BattlePanelUi;

// Fills one row of either ranked leaderboard from the record the scrolling list hands it. Load
// picks the kind of row by the record's type, writes that kind's score texts and passes rank,
// photo and name to ShowCommon, which both kinds share. Awake has to run first, because
// PlaceNumber restores the rank number from the values Awake took from the template. The two
// buttons work from groupInfo alone, so on a global row they do nothing.
void RankItem::Describe(engine::ComponentDescriptor& d) {
    d.Ref("RankText", &RankItem::RankText)
        .Ref("RankImage", &RankItem::RankImage)
        .Ref("RankBadge", &RankItem::RankBadge)
        .Ref("Picture", &RankItem::Picture)
        .Ref("NameText", &RankItem::NameText)
        .Ref("RankButton", &RankItem::RankButton)
        .Ref("TotalScoreButton", &RankItem::TotalScoreButton)
        .Ref("TotalScoreText", &RankItem::TotalScoreText)
        .Ref("DailyScoreText", &RankItem::DailyScoreText)
        .Ref("PassLevelText", &RankItem::PassLevelText)
        .Ref("PositionUpward", &RankItem::PositionUpward)
        .Ref("PositionDownward", &RankItem::PositionDownward)
        .Ref("ScorePositionUpward", &RankItem::ScorePositionUpward)
        .Ref("ScorePositionDownward", &RankItem::ScorePositionDownward)
        .Ref("Effect", &RankItem::Effect);
}

void RankItem::Awake() {
    // Bound once per row object: a row loaded again keeps one listener per button.
    BindClick(RankButton, this, &RankItem::TouchRankBtn);
    BindClick(TotalScoreButton, this, &RankItem::TouchTotalScoreBtn);
    // Kept because PlaceNumber overwrites them on a gift row, and the same row object may later
    // show a rank without a gift and need the template's look back.
    if (engine::Text* number = RankText.Get()) {
        m_numberPosition = number->rectTransform()->anchoredPosition();
        m_numberSize = number->rectTransform()->sizeDelta();
        m_numberFontSize = number->fontSize();
        m_numberColour = number->color();
    }
}

void RankItem::PlaceNumber(bool onBadge) {
    engine::Text* number = RankText.Get();
    engine::GameObject* badge = RankBadge.Get();
    SetActive(RankBadge, onBadge);
    // A font size of 0 means Awake has stored no template values, so there is nothing to restore
    // and the number stays as it is.
    if (!number || m_numberFontSize == 0) return;
    engine::RectTransform* rect = number->rectTransform();
    if (onBadge && badge) {
        const engine::RectTransform* disc = badge->rectTransform();
        rect->SetAnchoredPosition(disc->anchoredPosition());
        rect->SetSizeDelta(disc->sizeDelta());
        number->SetFontSize(kBadgeFontSize);
        number->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    } else {
        rect->SetAnchoredPosition(m_numberPosition);
        rect->SetSizeDelta(m_numberSize);
        number->SetFontSize(m_numberFontSize);
        number->SetColor(m_numberColour);
    }
}

std::string RankItem::GiftPath(int ranking) const {
    if (ranking < 1) return "";
    // Ranks from 4 on share the last, empty name: rank 2 gives index 1, rank 57 gives min(57, 4) -
    // 1 = 3 and so the bare prefix. The check above keeps the index from going below 0.
    return kGiftPath + giftNames[static_cast<std::size_t>(std::min(ranking, 4) - 1)];
}

int RankItem::PhotoId(const std::string& photo) {
    int id = 0;
    const auto [end, error] = std::from_chars(photo.data(), photo.data() + photo.size(), id);
    // The whole text has to be one number in int range: "12" gives 12, while "12a" stops before
    // the end and an empty or too large number sets the error, so these fall through to avatar 1.
    if (error == std::errc{} && end == photo.data() + photo.size() && !photo.empty()) return id;
    engine::Log::Warning("错误头像" + photo);
    return 1;
}

int RankItem::TotalScore(const RankEndlessGroupRankingList::RankingInfo& entry) {
    int total = 0;
    for (const auto& record : entry.ScoreRecordList) total += record.Score;
    return total;
}

int RankItem::DailyScore(const RankEndlessGroupRankingList::RankingInfo& entry, int currentDay) {
    int today = 0;
    // There is no break, so a later record of the same day replaces an earlier one; a day without
    // a record leaves 0.
    for (const auto& record : entry.ScoreRecordList)
        if (record.Day == currentDay) today = record.Score;
    return today;
}

void RankItem::ShowCommon(int ranking, const std::string& photo, const std::string& name) {
    // A member without a score comes without a place (0): a dash, not a rank nobody holds.
    SetText(RankText, ranking >= 1 ? std::to_string(ranking) : std::string("-"));
    // The result is "" below rank 1 and the bare prefix from rank 4 on; neither is longer than
    // kGiftPath, so one length test covers both.
    const std::string gift = GiftPath(ranking);
    if (engine::Image* image = RankImage.Get()) {
        // From rank 4 the path names no picture; the image is hidden, as one without a sprite
        // draws a white block.
        const bool hasGift = gift.size() > std::string_view(kGiftPath).size();
        image->gameObject()->SetActive(hasGift);
        if (hasGift) SetSprite(image, gift);
        else image->SetSprite(nullptr);
        // A number drawn over the gift would be lost in its picture.
        PlaceNumber(hasGift);
    }
    SetSprite(Picture, PlayerData::Instance().getPlayerPhotoPath(PhotoId(photo)));
    if (engine::Text* label = NameText.Get()) {
        // A name is the player's own text: drawn as typed, never read as colour markup.
        label->SetSupportRichText(false);
        ShowOnOneLine(*label, name);
    }
}

void RankItem::Load(std::shared_ptr<InfiniteScrollViewData> record, int row) {
    index = row;
    data = record;
    // At most one of groupInfo and globalInfo is set; without the resets a reused row's buttons
    // would act on an entry no longer shown.
    if (auto group = std::dynamic_pointer_cast<GroupRankingRow>(record)) {
        groupInfo = group;
        globalInfo.reset();
        const auto& entry = group->info;
        SetText(TotalScoreText, std::to_string(TotalScore(entry)));
        SetText(DailyScoreText, std::to_string(DailyScore(entry, EndlessRankPanel::CurrentDay())));
        ShowCommon(entry.Ranking, entry.PlayerPhoto, entry.Name);
        rank = entry.Ranking;
        // Compares pointers, not contents: the row is marked only for the very object held in
        // SelfRanking, not for an equal copy.
        SetActive(Effect, group == EndlessRankPanel::SelfRanking);
        return;
    }
    if (auto global = std::dynamic_pointer_cast<GlobalRankingRow>(record)) {
        groupInfo.reset();
        globalInfo = global;
        const auto& entry = global->info;
        SetText(PassLevelText, std::to_string(entry.Score));
        ShowCommon(entry.Ranking, entry.PlayerPhoto, entry.Name);
        SetActive(Effect, false);
        return;
    }
    // An unknown or null record leaves the old texts standing but makes both buttons inert.
    groupInfo.reset();
    globalInfo.reset();
}

void RankItem::TouchRankBtn() {
    EndlessRankPanel* screen = EndlessRankPanel::Instance.Get();
    if (!groupInfo || !screen) return;
    // A place without a row in the reward table, found as null, opens no bubble.
    const Table_group_rank_reward::Data* row = Table_group_rank_reward::Rows().Find(groupInfo->info.Ranking);
    if (!row) return;
    std::vector<Reward> rewards;
    for (const auto& pair : row->Rewards()) EndlessRankPanel::AddReward(rewards, pair.item, pair.count);
    screen->ShowMessage(rewards, *this);
}

void RankItem::TouchTotalScoreBtn() {
    EndlessRankPanel* screen = EndlessRankPanel::Instance.Get();
    if (!groupInfo || !screen) return;
    screen->ShowScore(groupInfo->info.ScoreRecordList, *this);
}
