// The quests' features: the achievements, which count from start-up, and the dispatch quests,
// which open with the player's progress.
#pragma once

#include <memory>

#include "core/EventManager.h"
#include "core/IManager.h"
#include "core/TSingleton.h"

enum class FunctionType : int;
class QuestManager;

// A manager of the registry; takes part in the passes Init, OnAllManagerInit, Update (nothing)
// and Destroy.
// Init reads the achievements and counts what the layers below report (AchievementProgress,
// AdRewarded). The only owner of the dispatch quests: made afresh at OnAllManagerInit when
// the feature is open, and when it opens (FeatureUnlocked); dropped at Destroy.
class QuestFeatureManager : public TSingleton<QuestFeatureManager>,
                            public IManager,
                            public IInit,
                            public IUpdate,
                            public IOnAllManagerInit,
                            public IDestroy {
    friend class TSingleton<QuestFeatureManager>;

public:
    // None until the dispatch quests are open.
    QuestManager* questManager() { return m_questManager.get(); }

    // Subscribes to what the layers below report (Init does it first).
    void Listen();

    void Init() override;
    void OnAllManagerInit() override;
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
