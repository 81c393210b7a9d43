// GlobalRankDialog: the global ranking of the ranked endless season (the best 100), opened
// from the leaderboard screen, with the season's countdown.
#pragma once

#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class Text;
}  // namespace engine
class InfiniteScrollView;

// Opened by name with no callback and no arguments. Its rows are RankItem rows (the list's
// row template is in its own template); its countdown runs to the season end of the open
// leaderboard screen and waits on that screen's RefreshInterval.
class GlobalRankDialog : public BaseUI {
public:
    static constexpr const char* kRankingPath = "/api/ranking_endless/ranking_list?char_id={0}";

    engine::Ref<InfiniteScrollView> rankList;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> CountDownText;

    void CloseDialog();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;

private:
    void Load();
    engine::Task CountDown();
};
