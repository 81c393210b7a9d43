/*
 * Boots the whole game for each progression test and gives the tests ways to drive and read it.
 * SetUp puts the settings, the clock and the save store in place, and StartGame then builds the
 * manager table and creates the GameCore object that runs on it. The order matters, because
 * start-up code reads what was set before it. The helpers work on the running scene by path and
 * step frames so that the effects of a call can be seen, while the sound list fills through a
 * listener as clips play.
 */
#include "ProgressionFixture.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "battle/BattleManager.h"
#include "battle/BattleViews.h"
#include "core/ClockTime.h"
#include "core/RootManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "data/BattleFormular.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelEndlessData.h"
#include "data/LevelRankEndlessData.h"
#include "data/LocalDataManager.h"
#include "data/MiningBossDataCom.h"
#include "data/PlayerData.h"
#include "data/ProgressFixture.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TimeDataCom.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "data/TowerLevelMax.h"
#include "data/TowerMiningData.h"
#include "data/TowerRankEndlessData.h"
#include "economy/EconomyManager.h"
#include "economy/Shop.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "panels/battle/BattlePanelComponents.h"
#include "panels/progression/ProgressionComponents.h"
#include "quests/AchievementData.h"
#include "quests/QuestFeatureManager.h"
#include "services/AnalyticsUtil.h"
#include "startup/GameCore.h"
#include "startup/Wiring.h"
#include "support/ScreenManagers.h"
#include "ui/InputManager.h"
#include "ui/PrefabManager.h"
#include "ui/ResourceManager.h"
#include "ui/ScreenMatchManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/dialogs/Tips.h"

void ProgressionFixture::SetUp() {
    engine::Settings::Clear();
    ScreenFixture::SetUp();
    engine::Settings::Set(engine::Settings::kDataDir, dataDir().string());
    engine::Settings::Set(engine::Settings::kServerUrl, "http://127.0.0.1:9");
    engine::Settings::Set("ad_provider", "grant");
    // The source reads `now` at each call, so a test moves the clock by assigning to that member.
    // It also holds `this`, which is why TearDown has to remove it.
    ClockTime::SetSource([this] { return now; });
    Startup::ResetLayers();
    SaveDataManager::Init();
    StartGame();
}

void ProgressionFixture::StartGame() {
    Utils::ResetScreenMatch();
    // The store is open and GameCore does not exist yet, so keys saved in this hook are already
    // there when the managers start.
    BeforeStart();
    auto slots = ScreenManagerSlots();
    // The three managers go in front of the screen managers, in this order. AddManagers then gets
    // the complete table and can still change it, but nothing may use `slots` after the move
    // below.
    slots.insert(slots.begin(), {ManagerSlot::Of<DataManager>("DataManager"),
                                 ManagerSlot::Of<QuestFeatureManager>("QuestFeatureManager"),
                                 ManagerSlot::Of<EconomyManager>("EconomyManager")});
    AddManagers(slots);
    RootManager::Instance().SetManagerTable(std::move(slots));
    engine::EventSystem::current();
    // Set before GameCore is created, so sounds played during start-up are recorded too.
    engine::AudioSystem::Get()->SetPlayListener([this](const engine::AudioSource& source, const engine::AudioClip& clip, bool) {
        sounds.push_back({clip.name, source.bus == engine::AudioBus::Music});
    });
    engine::GameObject::Create("GameRoot")->AddComponent<GameCore>();
    StepFrame(2);
}

void ProgressionFixture::TearDown() {
    // The base goes first, so the scene is taken down while the clock source and settings still
    // stand. The resets after it keep the clock, the settings and a safe area set by one test from
    // reaching the next.
    ScreenFixture::TearDown();
    ClockTime::SetSource(nullptr);
    engine::Settings::Clear();
    engine::Screen::SetSafeAreaOverride(std::nullopt);
}

void ProgressionFixture::StoreUnlocked(std::initializer_list<int> featureBits) {
    int mask = 0;
    // Bits 0 and 3 give 1 | 8 = 9. The result replaces the stored mask, so features left out of
    // the list end up locked.
    for (int bit : featureBits) mask |= 1 << bit;
    SaveDataManager::SaveInt("UnlockProgress", mask);
}

engine::GameObject* ProgressionFixture::Open(std::string_view name, UIArgs args) {
    engine::GameObject* panel = UIManager::Instance().OpenUI(name, nullptr, std::move(args));
    StepFrame(2);
    return panel;
}

engine::GameObject* ProgressionFixture::Find(std::string_view path) {
    engine::GameObject* o = engine::GameObject::FindGlobal(path);
    // An object that is itself switched on but sits under a hidden parent also gives null.
    return o && o->activeInHierarchy() ? o : nullptr;
}

void ProgressionFixture::Press(std::string_view path) {
    EXPECT_TRUE(TapPath(path)) << "nothing to tap at \"" << path << "\"";
}

engine::GameObject* ProgressionFixture::MakePage(std::string_view name) {
    engine::GameObject* normal = engine::GameObject::FindGlobal(UIManager::kNormalRootPath);
    engine::GameObject* page = PrefabManager::Instance().Create(name, normal);
    StepFrame(2);
    return page;
}

std::vector<std::string> ProgressionFixture::Tips() const {
    std::vector<std::string> out;
    engine::GameObject* root = engine::GameObject::FindGlobal(UIManager::kTipsRootPath);
    // A missing tips layer gives an empty list, and a child without a Text is passed over. Tips
    // already removed from the layer are not seen.
    for (std::size_t i = 0; root && i < root->childCount(); ++i)
        if (const auto* text = root->GetChild(i)->GetComponentInChildren<engine::Text>(true)) out.push_back(text->text());
    return out;
}

std::vector<std::string> ProgressionFixture::SoundNames() const {
    std::vector<std::string> names;
    for (const auto& s : sounds) {
        // Music is left out, and the six characters of "Sound/" are cut only from the front:
        // "Sound/click" becomes "click", and a name without the prefix stays whole.
        if (s.music) continue;
        std::string n = s.clip;
        if (n.rfind("Sound/", 0) == 0) n.erase(0, 6);
        names.push_back(n);
    }
    return names;
}

bool ProgressionFixture::StepUntil(const std::function<bool()>& done, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // done() is asked before the first step, so a condition that already holds costs no frame. It
    // is asked again before each deadline check, so success on the last frame still counts. The
    // limit is real time, because a frame count says little about work that waits on the wall
    // clock.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        StepFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

std::vector<std::string> ProgressionFixture::AnalyticsLines() const {
    std::vector<std::string> lines;
    // If the file does not exist the stream fails to open, the loop does not run and the list is
    // empty.
    std::ifstream in(dataDir() / AnalyticsUtil::kFileName);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
