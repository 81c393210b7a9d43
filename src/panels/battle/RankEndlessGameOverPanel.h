// RankEndlessGameOverPanel: the result screen of a ranked endless run: its score (reported
// to the server, encrypted, as soon as it opens), its final board, its gold and a best mark;
// collect the gold to end the run, or start a new run at once by advert.
#pragma once

#include <string>

#include "core/BigInteger.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class Text;
}  // namespace engine

// Opened by the battle screen (paused first). The report runs as tasks of this screen:
// closing it before the report has been handed to the request routine drops the report.
class RankEndlessGameOverPanel : public BaseUI {
public:
    static constexpr const char* kReportPath = "/api/ranking_endless/group/update?code=";

    // What the server is sent; its JSON text is {"CharID":"…","Score":n}, compact, in this
    // member order.
    struct ScoreReport {
        std::string CharID;
        int Score = 0;
    };

    engine::Ref<engine::GameObject> ADBtn;
    engine::Ref<engine::GameObject> breakBtn;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> FenText;
    engine::Ref<engine::Text> FenTextD;
    engine::Ref<engine::GameObject> bestIcon;
    engine::Ref<engine::GameObject> tCom;
    BigInteger gold;

    // [0] int the ranked level the run ended at, [1] big integer the run's gold.
    void OnUIOpen(UICallback callback, UIArgs args) override;
    void TouchOverBtn();
    void TouchADBtn();
    // A new run instead of the gold: the ended run's gold is not granted.
    void OnAdRestart();
    void Close(bool flag) override;

    // level × 1000 + 2 × the board's total.
    static int Score(int level, std::int64_t gridTotal);
    // The report's JSON text encrypted with the score cipher, in URL-safe Base64 without
    // padding; empty (and logged) when the cipher cannot be used.
    static std::string EncodeReport(const ScoreReport& report);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;

private:
    void Report(bool ok, const std::string& playerId, int sum);
};
