// The quests' features: the achievements, which count from start-up, and the dispatch quests,
// which open with the player's progress.
#pragma once

#include <memory>

#include "core/EventManager.h"
#include "core/IManager.h"
#include "core/TSingleton.h"

enum class FunctionType : int;
class QuestManager;

// A manager of the registry; takes part in the passes Init, Update (nothing) and Destroy.
// Init reads the achievements and counts what the layers below report (AchievementProgress,
// AdRewarded). The only owner of the dispatch quests: made afresh at Init when the feature is
// open (the table runs this manager after the fifteen, so every other Init has run and no
// after-initialisation pass has: the start screen sees the quests), and when it opens
// (FeatureUnlocked); dropped at Destroy.
class QuestFeatureManager : public TSingleton<QuestFeatureManager>,
                            public IManager,
                            public IInit,
                            public IUpdate,
                            public IDestroy {
    friend class TSingleton<QuestFeatureManager>;

public:
    // None until the dispatch quests are open.
    QuestManager* questManager() { return m_questManager.get(); }

    // Subscribes to what the layers below report (Init does it first).
    void Listen();

    void Init() override;
    void Update() override {}
    void Destroy() override;

private:
    QuestFeatureManager();
    ~QuestFeatureManager();

    void CreateQuestManager();

    std::unique_ptr<QuestManager> m_questManager;
    Core::Events::ScopedConnection m_onUnlock;
    Core::Events::ScopedConnection m_onProgress;
    Core::Events::ScopedConnection m_onAdRewarded;
};
