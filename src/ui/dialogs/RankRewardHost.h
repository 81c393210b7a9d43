// What the dialog queue and the rank reward bubble need of the ranked endless leaderboard
// screen that carries them: its two ranks and the two moments a bubble must go away.
#pragma once

#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
}

// Implemented by the leaderboard panel (EndlessRankPanel), a component on the queue's own
// object and an ancestor of every bubble.
class IRankRewardHost {
public:
    virtual ~IRankRewardHost() = default;
    virtual int GlobalRank() const = 0;
    virtual int GroupRank() const = 0;
    // Run when the leaderboard's list scrolls / when it opens the global rank dialog.
    virtual engine::UiEvent<>& OnScrollHandler() = 0;
    virtual engine::UiEvent<>& OnOpenGlobalDialogHandler() = 0;

    // The host on the object or its nearest ancestor, or nullptr.
    static IRankRewardHost* FindFrom(engine::GameObject* object);
};
