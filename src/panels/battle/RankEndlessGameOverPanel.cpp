// RankEndlessGameOverPanel: the ranked result, the score report and the two ways out.
#include "panels/battle/RankEndlessGameOverPanel.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/LevelRankEndlessData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerRankEndlessData.h"
#include "engine/crypto/Base64.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/runtime/Log.h"
#include "engine/task/Task.h"
#include "panels/battle/BattlePanelUi.h"
#include "services/AdManager.h"
#include "services/AesSecret.h"
#include "services/CommonMethodRequests.h"
#include "services/ServerRequest.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

// Shows the result of a ranked endless run, reports its score to the server and offers two ways
// out. OnUIOpen computes the score, fills the labels and the board, and keeps the run's gold for
// later. The report runs beside the screen in steps: fetch the player id, encode, send; a failure
// in the first two ends it quietly and leaves the buttons working. TouchOverBtn pays the gold and
// ends the run, while the advert route reopens the mode.
void RankEndlessGameOverPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("ADBtn", &RankEndlessGameOverPanel::ADBtn)
        .Ref("breakBtn", &RankEndlessGameOverPanel::breakBtn)
        .Ref("goldText", &RankEndlessGameOverPanel::goldText)
        .Ref("FenText", &RankEndlessGameOverPanel::FenText)
        .Ref("FenTextD", &RankEndlessGameOverPanel::FenTextD)
        .Ref("bestIcon", &RankEndlessGameOverPanel::bestIcon)
        .Ref("tCom", &RankEndlessGameOverPanel::tCom);
}

void RankEndlessGameOverPanel::OnUICreate() {
    BindClick(ADBtn, this, &RankEndlessGameOverPanel::TouchADBtn);
    BindClick(breakBtn, this, &RankEndlessGameOverPanel::TouchOverBtn);
    // Requested at creation, so the video has time to load before the player can press the advert
    // button.
    AdManager::Instance().LoadRewardVideo(AdType::Restart);
}

int RankEndlessGameOverPanel::Score(int level, std::int64_t gridTotal) {
    // Each level counts 1000 and the board total counts double: level 12 with a total of 340 gives
    // 12000 + 680 = 12680. The sum is formed in 64 bits and returned as an int.
    return static_cast<int>(static_cast<std::int64_t>(level) * 1000 + 2 * static_cast<std::int64_t>(static_cast<int>(gridTotal)));
}

void RankEndlessGameOverPanel::OnUIOpen(UICallback, UIArgs args) {
    const int level = ArgAt<int>(args, 0, "RankEndlessGameOverPanel");
    const BigInteger runGold = ArgAt<BigInteger>(args, 1, "RankEndlessGameOverPanel");
    const TowerRankEndlessData& board = TowerRankEndlessData::Instance();
    const int sum = Score(level, board.GetGridTotal());
    const std::string scoreText = "本次得分 " + std::to_string(sum);
    SetText(FenText, scoreText);
    SetText(FenTextD, scoreText);
    // Without a board an empty grid is shown instead.
    ShowBoard(tCom.Get(), board.GetBoard() ? *board.GetBoard() : BoardGrid{});
    // Kept in a field because it is paid only when the player leaves through TouchOverBtn.
    gold = runGold;
    SetText(goldText, BigNumber::Format(gold));
    if (engine::Text* label = goldText.Get()) RebuildLayout(label->gameObject());
    // The comparison is strict: merely equalling the best level does not show the icon.
    SetActive(bestIcon, LevelRankEndlessData::Instance().bestLevel < level);
    // A score of 0 is not reported.
    if (sum == 0) return;
    // The callback runs inside a task of this screen, so the screen is there when it runs.
    StartTask(CommonMethod::getPlayerId([this, sum](bool ok, std::string id) { Report(ok, id, sum); }));
}

std::string RankEndlessGameOverPanel::EncodeReport(const ScoreReport& report) {
    // The ordered type keeps the insertion order, so CharID stands before Score in the text that
    // is encrypted.
    nlohmann::ordered_json text;
    text["CharID"] = report.CharID;
    text["Score"] = report.Score;
    try {
        // The encrypted text is put into the URL form of Base64 because Report appends it to the
        // request path.
        return engine::Base64::EncodeUrl(AesSecret::Encrypt(text.dump()));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ranked score report not sent: ") + e.what());
        return "";
    }
}

void RankEndlessGameOverPanel::Report(bool ok, const std::string& playerId, int sum) {
    if (!ok) return;
    const std::string code = EncodeReport(ScoreReport{playerId, sum});
    // An empty code is EncodeReport's sign of failure, already logged there.
    if (code.empty()) return;
    StartTask(CommonMethod::ServerRequest<HttpNullData>(kReportPath + code, nullptr));
}

void RankEndlessGameOverPanel::TouchOverBtn() {
    PlaySound(kButtonSound);
    auto& bus = EventManager::Instance();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    bus.Dispatch<EventType::RankEndlessOver>();
    PlayerData::Instance().AddCoin(gold);
    // Must follow AddCoin, so that the checkpoint includes the gold just paid.
    SaveDataManager::Checkpoint();
    Close(true);
}

void RankEndlessGameOverPanel::TouchADBtn() { ShowAdvert(WhileAlive(this, &RankEndlessGameOverPanel::OnAdRestart)); }

// Unlike TouchOverBtn, this way out adds no gold and sends ReopenRankEndless instead of
// RankEndlessOver.
void RankEndlessGameOverPanel::OnAdRestart() {
    PlaySound(kButtonSound);
    auto& bus = EventManager::Instance();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    bus.Dispatch<EventType::ReopenRankEndless>();
    Close(true);
}

void RankEndlessGameOverPanel::Close(bool flag) {
    PlaySound(kPopupSound);
    BaseUI::Close(flag);
    // Drops the advert callbacks with the panel, so that a late one does not act on a closed
    // screen.
    AdManager::Instance().ClearCallbacks();
}
