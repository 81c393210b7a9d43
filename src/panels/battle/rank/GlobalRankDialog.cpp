// GlobalRankDialog: the global list from the server and the countdown.
#include "panels/battle/rank/GlobalRankDialog.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/ClockTime.h"
#include "engine/object/ComponentDescriptor.h"
#include "panels/battle/BattlePanelUi.h"
#include "panels/battle/rank/EndlessRankPanel.h"
#include "panels/battle/rank/RankItem.h"
#include "services/CommonMethodRequests.h"
#include "services/ServerPath.h"
#include "services/ServerRequest.h"
#include "ui/lists/InfiniteScrollView.h"

// Fills the global ranking list from one server request and keeps the season countdown current.
// Start binds the close button, then sets off the request and the countdown as separate tasks, so
// a failed reply does not stop the clock. The season end, refresh interval and label format come
// from the leaderboard panel.
void GlobalRankDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("rankList", &GlobalRankDialog::rankList)
        .Ref("CloseButton", &GlobalRankDialog::CloseButton)
        .Ref("CountDownText", &GlobalRankDialog::CountDownText);
}

void GlobalRankDialog::Start() {
    BattlePanelUi::BindClick(CloseButton, this, &GlobalRankDialog::CloseDialog);
    Load();
    StartTask(CountDown());
}

void GlobalRankDialog::CloseDialog() {
    BattlePanelUi::PlaySound(BattlePanelUi::kButtonSound);
    Close(true);
}

void GlobalRankDialog::Load() {
    // Opened from the leaderboard, which has the player's server id by then.
    const std::string id = CommonMethod::getPlayerId();
    if (id.empty()) return;
    // The reply comes back in a task of this dialog, so the dialog is there when it runs.
    StartTask(CommonMethod::ServerRequest<RankEndlessRankingList>(
        ServerPath::Format(kRankingPath, {id}), [this](bool ok, std::optional<RankEndlessRankingList> reply) {
            // A failed or empty reply leaves the list untouched and is not retried.
            if (!ok || !reply) return;
            std::vector<std::shared_ptr<GlobalRankingRow>> rows;
            // Rows keep the order of the reply; nothing is sorted here.
            for (const auto& entry : reply->RankingList) rows.push_back(std::make_shared<GlobalRankingRow>(entry));
            if (InfiniteScrollView* list = rankList.Get()) list->LoadScrollViewList(rows, 0);
        }));
}

engine::Task GlobalRankDialog::CountDown() {
    for (;;) {
        // The panel is looked up again on every pass because it may close during the wait, which
        // ends the countdown.
        EndlessRankPanel* board = EndlessRankPanel::Instance.Get();
        if (!board || !EndlessRankPanel::GroupData) co_return;
        const TimeSpan left = board->seasonEnd - ClockTime::Now();
        // Zero is still displayed: with 2, 1 and 0 seconds left the label is written, and at -1
        // the task ends, leaving the last text in place.
        if (left.TotalSeconds() < 0) co_return;
        BattlePanelUi::SetText(CountDownText, EndlessRankPanel::CountDownLabel(left));
        co_await engine::WaitSeconds(board->RefreshInterval);
    }
}
