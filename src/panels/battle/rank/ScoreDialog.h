// ScoreDialog: the bubble beside a group leaderboard row that lists the row's score of each
// day of the season.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"
#include "services/ServerReplies.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
}  // namespace engine

// At most one leaderboard bubble exists: a new score bubble removes the older one and the
// rank reward bubble (MessageDialog), and a new rank reward bubble removes this one. It goes
// when the list is dragged or the global ranking dialog opens.
class ScoreDialog : public engine::Component {
public:
    static constexpr engine::Vec2 kUpPivot{0.2f, 0.05f};
    static constexpr engine::Vec2 kDownPivot{0.2f, 0.95f};

    static inline engine::Ref<ScoreDialog> Instance;

    engine::Ref<engine::GameObject> Background;
    engine::Ref<engine::GameObject> LayoutContent;  // vertical layout holding the lines
    engine::Ref<engine::GameObject> ItemContent;
    engine::Ref<engine::GameObject> itemTemplate;   // a line: labels "day" and "score"

    // One line per day from day 0 to the last record's day, "第{0}天" with the day + 1 and
    // that day's score (0 for a day without a record), laid out at `position` (local to
    // its parent) opening upward or downward. Without records: the days of the season so far.
    void Load(const std::vector<RankEndlessGroupRankingList::ScoreInfo>& records, engine::Vec2 position, bool upward);
    void SelfDestroy();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Component> m_host;
};
