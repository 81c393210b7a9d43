// The achievements' and the dispatch quests' life with the feature unlocks.
#include "quests/QuestFeatureManager.h"

#include <string>

#include "data/DataManager.h"
#include "data/Notify.h"
#include "data/SaveDataManager.h"
#include "quests/AchievementData.h"
#include "quests/QuestManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

QuestFeatureManager::QuestFeatureManager() = default;
QuestFeatureManager::~QuestFeatureManager() = default;

void QuestFeatureManager::Init() {
    Listen();
    AchievementData::Instance().Init();
    if (DataManager::Instance().IsUnlocked(FunctionType::Quest)) CreateQuestManager();
}

void QuestFeatureManager::Listen() {
    auto& bus = EventManager::Instance();
    m_onUnlock = bus.AddListener<EventType::FeatureUnlocked>([this](FunctionType type) {
        if (type == FunctionType::Quest) CreateQuestManager();
    });
    m_onProgress = bus.AddListener<EventType::AchievementProgress>([](Achieve kind, const std::string& value) {
        AchievementData::Instance().ReportProgress(kind, value);
    });
    // Watched adverts count while the store is open.
    m_onAdRewarded = bus.AddListener<EventType::AdRewarded>([] {
        if (SaveDataManager::IsOpen()) AchievementData::Instance().ReportProgress(Achieve::WATCH_AD, Notify::kCountOne);
    });
}

void QuestFeatureManager::Destroy() {
    m_onUnlock.Disconnect();
    m_onProgress.Disconnect();
    m_onAdRewarded.Disconnect();
    m_questManager.reset();
}

void QuestFeatureManager::CreateQuestManager() {
    m_questManager = std::make_unique<QuestManager>();
    // The list is there as soon as the quests are: the workshop's red dot tells of quests
    // waiting before their page was ever opened.
    m_questManager->DailyRefresh();
}
