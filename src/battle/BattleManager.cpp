// BattleManager: its registry passes, the scene-entered routine, the starts, resumes and ends
// of the four modes and the chapter's level flow.
#include "battle/BattleManager.h"

#include <algorithm>
#include <utility>

#include "battle/ActorManager.h"
#include "battle/BaseActor.h"
#include "battle/BattleScreen.h"
#include "battle/BulletActor.h"
#include "battle/ChapterComponent.h"
#include "battle/CombineManager.h"
#include "battle/EndlessComponent.h"
#include "battle/MiningComponent.h"
#include "battle/MonsterActor.h"
#include "battle/MonsterMono.h"
#include "battle/RankEndlessComponent.h"
#include "battle/TowerActor.h"
#include "core/EventManager.h"
#include "core/Pool.h"
#include "data/BattleFormular.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelEndlessData.h"
#include "data/LevelRankEndlessData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "data/TowerMiningData.h"
#include "data/TowerRankEndlessData.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "engine/assets/Preloader.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectLayout.h"
#include "data/Notify.h"
#include "services/AnalyticsUtil.h"
#include "tables/ChapterLevels.h"
#include "ui/ResourceManager.h"
#include "ui/panels/UIPath.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// A saved chapter battle at a level the design tables do not hold (an older or damaged save)
// cannot be played: it is cleared and the player starts from the start screen.
bool SavedChapterLevelKnown() {
    LevelData& progress = LevelData::Instance();
    ChapterLevelRecord record;
    // Reads the pair (chapter, level) as saved; the record itself is not used, just whether it
    // exists.
    if (ChapterLevels::TryGetLevelRecord(progress.chapter, progress.level, record)) return true;
    engine::Log::Error("BattleManager: the saved chapter battle (chapter " + std::to_string(progress.chapter) + ", level " +
                       std::to_string(progress.level) + ") has no level row; it is cleared");
    // Board and progress are cleared together, so that neither is left describing a battle without
    // the other. After the false result OnEnterSceneCb goes on to look for an endless or mining
    // battle to resume.
    TowerData::Instance().Clear();
    progress.Clear();
    SaveDataManager::SaveInt(SaveKeys::nextGameStop, 0);
    return false;
}

// A key swipes as a drag from the board's middle would: not while a dialog (the skill choice,
// the revive offer, a result or the pause panel) lies over that point and would take the drag.
bool BoardCovered() {
    BattleScreen* screen = BattleScreen::GetOpen();
    engine::GameObject* layer = screen ? screen->TowerLayer() : nullptr;
    engine::EventSystem* events = engine::EventSystem::current();
    // Without a battle screen or an event system there is nothing to test against, and the key is
    // let through.
    if (!layer || !events) return false;
    // The cells' centres lie at origin + (column, -row) × size in the tower layer's units.
    const engine::Vec2 size = screen->GetCellSize();
    const engine::Vec2 origin = screen->GetGridOrigin();
    // One and a half steps from the first centre is the middle of four columns and four rows. With
    // an origin of (-150, 150) and cells of 100 × 100 the point is (-150 + 150, 150 - 150) = (0,
    // 0). Rows run downwards, hence the minus for y.
    const engine::Vec2 middle{origin.x + 1.5f * size.x, origin.y - 1.5f * size.y};
    const engine::Vec2 point = engine::RectLayout::WorldToScreenPoint(nullptr, layer->transform().TransformPoint(middle));
    return !events->RaycastAll(point).empty();
}

// A new run of any mode draws its first skill offer afresh: cards kept from another mode's
// unanswered offer name skills of that mode's table.
void ForgetLeftOffer() {
    // Called on the paths that start a run and not on those that continue one, so a resumed run
    // keeps the offer it was saved with.
    BattleFormular::SaveCards(std::nullopt);
    BattleFormular::SetSkillSelectable(0);
}

}  // namespace

// The skill manager may come out null, so the uses below test the pointer first.
BattleManager::BattleManager()
    : bossSnapshot(std::make_shared<MonsterParam>()), skillManager(BattleSkillSystem::Skills->Create(*this)) {}

BattleManager::~BattleManager() {
    // Goes first so that an event raised while the modes are torn down does not call back into
    // this object.
    m_subscriptions.Clear();
    // The board and the modes go before the skill manager they may still reach.
    combineManager.reset();
    chapterComponent.reset();
    endlessComponent.reset();
    rankEndlessComponent.reset();
    miningComponent.reset();
    ClearRetired();
}

void BattleManager::RegisterScene(engine::SceneManager& scenes) {
    // The loader is empty, and the check lets a repeated Init pass without registering the name
    // twice.
    if (!scenes.IsRegistered(kBattleSceneName)) scenes.Register(kBattleSceneName, [] {});
}

// m_retired is a tuple with one vector per mode class, and std::get picks the vector by its type.
// A mode can end from inside one of its own calls, so it is parked here rather than deleted under
// that call. The move leaves `mode` null, which makes the handlers and Update skip it from then
// on.
template <class Mode>
void BattleManager::Retire(std::unique_ptr<Mode>& mode) {
    if (mode) std::get<std::vector<std::unique_ptr<Mode>>>(m_retired).push_back(std::move(mode));
}

void BattleManager::ClearRetired() {
    // Expands to one clear() per vector of the tuple, so a further mode class in the tuple needs
    // no change here.
    std::apply([](auto&... modes) { (modes.clear(), ...); }, m_retired);
}

// ------------------------------------------------------------------ registry passes

void BattleManager::Init() {
    // The battle scene holds nothing of its own; it only has to exist to be entered.
    if (engine::Application* app = engine::Application::Current()) RegisterScene(app->scenes());
}

void BattleManager::Subscribe() {
    EventManager& bus = EventManager::Instance();
    // Collected in a local and handed over at the end in one move, which replaces whatever
    // m_subscriptions held.
    Core::Events::Subscriptions subscriptions;
    subscriptions.Add(bus.Subscribe<EventType::OnGameStart>(this, &BattleManager::OnSceneLoadFinish));
    subscriptions.Add(bus.Subscribe<EventType::OnGameOver>(this, &BattleManager::OnGameOver));
    subscriptions.Add(bus.Subscribe<EventType::OnSomeKeyDown>(this, &BattleManager::OnKeyDown));
    subscriptions.Add(bus.Subscribe<EventType::StartEndless>(this, &BattleManager::StartEndless));
    subscriptions.Add(bus.Subscribe<EventType::OnEndlessOver>(this, &BattleManager::OnEndlessOver));
    subscriptions.Add(bus.Subscribe<EventType::Battle_OnRegret>(this, &BattleManager::OnRegret));
    subscriptions.Add(bus.Subscribe<EventType::Battle_OnReorder>(this, &BattleManager::OnReorder));
    subscriptions.Add(bus.Subscribe<EventType::Battle_GameLoopStop>(this, &BattleManager::OnGameLoopStop));
    subscriptions.Add(bus.Subscribe<EventType::TouchOnGameOver>(this, &BattleManager::OnTouchGameOver));
    subscriptions.Add(bus.Subscribe<EventType::Battle_OnSaveTowerData>(this, &BattleManager::OnSaveTowerData));
    subscriptions.Add(bus.Subscribe<EventType::Battle_Revive>(this, &BattleManager::OnRevive));
    subscriptions.Add(bus.Subscribe<EventType::Battle_SkillAquired>(this, &BattleManager::OnSkillAcquired));
    subscriptions.Add(bus.Subscribe<EventType::Battle_DealDamage>(this, &BattleManager::OnDealDamage));
    subscriptions.Add(bus.Subscribe<EventType::Battle_ChaterOnReorder>(this, &BattleManager::OnChapterReorder));
    subscriptions.Add(bus.Subscribe<EventType::Battle_OnNextLevel>(this, &BattleManager::OnNextLevel));
    subscriptions.Add(bus.Subscribe<EventType::UI_GameNextLevelStop>(this, &BattleManager::OnNextLevelStop));
    subscriptions.Add(bus.Subscribe<EventType::Battle_ToggleNextGameStop>(this, &BattleManager::OnToggleNextGameStop));
    subscriptions.Add(bus.Subscribe<EventType::RankEndlessStart>(this, &BattleManager::StartRankEndless));
    subscriptions.Add(bus.Subscribe<EventType::RankEndlessOver>(this, &BattleManager::EndRankEndless));
    subscriptions.Add(bus.Subscribe<EventType::ReopenRankEndless>(this, &BattleManager::OnReopenRankEndless));
    subscriptions.Add(bus.Subscribe<EventType::MiningFightingOver>(this, &BattleManager::EndMining));
    // The start screen's mining button raises this with the boss cell it has set up.
    subscriptions.Add(bus.Subscribe<EventType::MiningFightingStart>(this, &BattleManager::OnMiningFightingStart));
    m_subscriptions = std::move(subscriptions);
}

void BattleManager::OnAllManagerInit() {
    // The test keeps a second call from subscribing twice. The subscriptions must exist before
    // OnEnterSceneCb, because that may dispatch OnGameStart, which this manager handles itself.
    if (m_subscriptions.Empty()) Subscribe();
    OnEnterSceneCb();
}

void BattleManager::Update() {
    // Frees the modes retired since the last pass, before a mode's update runs in this one.
    ClearRetired();
    // An update may end its own mode and so empty the pointer; the object lives on in m_retired
    // until the next pass.
    if (chapterComponent) chapterComponent->Update();
    if (miningComponent) miningComponent->Update();
    // Timed skills stand still both outside a running battle and while the stop between two levels
    // holds.
    if (isRunning && !nextGameStop && skillManager) skillManager->UpdateTimedSkills();
    ReadKeys();
}

void BattleManager::ReadKeys() {
    // The key is tested first, so the raycast in BoardCovered runs just on the frame of a press.
    // Keys pressed in the same frame are sent in the order listed here.
    for (engine::KeyCode key : {engine::KeyCode::A, engine::KeyCode::D, engine::KeyCode::S, engine::KeyCode::W})
        if (engine::Input::GetKeyDown(key) && !BoardCovered()) EventManager::Instance().Dispatch<EventType::OnSomeKeyDown>(key);
}

void BattleManager::BeforeAllManagerDestroy() { m_subscriptions.Clear(); }

// Releases the board ahead of the destructor, which resets it again without effect.
void BattleManager::Destroy() { combineManager.reset(); }

// ------------------------------------------------------------------ scene entered

void BattleManager::OnEnterSceneCb() {
    if (ResourceManager::Instance().EnterScene(kBattleSceneName)) {
        // The two tutorial cases start chapter 1 and return, so they skip both the saved battles
        // and the offline check at the end. The first waits for its panel's callback, the second
        // dispatches at once.
        if (tutorialState.introPending) {
            UIManager::Instance().OpenUI("startAnimePanel", [] {
                EventManager::Instance().Dispatch<EventType::OnGameStart>(1, false);
            });
            return;
        }
        if (tutorialState.battleStepActive) {
            EventManager::Instance().Dispatch<EventType::OnGameStart>(1, false);
            return;
        }
        // The first match wins and the other saves stay as they are: with a ranked level of 3 and
        // a chapter of 2 saved, the ranked run is resumed. SavedChapterLevelKnown clears the
        // chapter save when it returns false, so it must stay behind the chapter test, and the
        // chain then falls through to endless. A true IsOver is what leads to the mining resume.
        if (LevelRankEndlessData::Instance().level >= 1) ResumeRankEndless();
        else if (LevelData::Instance().chapter >= 1 && SavedChapterLevelKnown()) ResumeChapter();
        else if (LevelEndlessData::Instance().level >= 1) ResumeEndless();
        else if (MiningComponent::IsOver()) ResumeMining();
        else {
            // With no battle to go back to, a stop saved by an earlier one must not carry over
            // into the next.
            SaveDataManager::SaveInt(SaveKeys::nextGameStop, 0);
            OpenStartPanel(nullptr);
        }
    }
    // The mine's production while the game was away (its dialog opens above 600 seconds).
    if (Mining* mining = EconomyManager::Instance().mining()) mining->CheckOffline();
}

void BattleManager::PreloadBattleScreen() {
    engine::Application* app = engine::Application::Current();
    if (!app) return;
    engine::Preloader& preloader = app->GetOrAddSystem<engine::Preloader>();
    if (const UIPath::UIParam* screen = UIPath::Find(kMainPanelName)) preloader.AddTemplate(screen->path);
    preloader.AddTemplate(BaseActor::kTowerTemplate);
    preloader.AddTemplate(BaseActor::kMonsterTemplate);
    // The level the next battle shows its boss and background for: the running chapter's, else
    // the first of the highest chapter open (where the start screen's chapter list stands).
    ChapterLevelRecord record;
    const LevelData& progress = LevelData::Instance();
    const bool running = progress.chapter > 0;
    // A running chapter 3 at level 7 looks up (3, 7). With no chapter running and a MaxChapter of
    // 0, max(1, 0) gives chapter 1, and the lookup is (1, 1).
    const int chapter = running ? progress.chapter : std::max(1, PlayerData::Instance().MaxChapter);
    if (ChapterLevels::TryGetLevelRecord(chapter, running ? progress.level : 1, record)) {
        preloader.Add<engine::Sprite>("image/monster/" + record.monster);
        preloader.Add<engine::Sprite>("image/bg/" + record.bg);
    }
    // Cells of 0 or less have no tower sprite to load. Without a readable formation this step is
    // skipped.
    if (auto formation = TowerEndlessData::LoadFormation())
        for (const auto& row : *formation)
            for (int kind : row)
                if (kind > 0) preloader.Add<engine::Sprite>(PlayerData::GetTowerSpritePath(kind));
    preloader.Add<engine::AudioClip>(std::string("Sound/") + kBattleMusic);
}

// The modes are built inside `ready` because their actors look up their parent layer on the open
// battle screen: views made before that would get no layer from BaseActor::LayerFor. A failure to
// open is logged and not reported to the caller.
void BattleManager::OpenMainPanel(std::function<void()> ready) {
    if (!UIManager::Instance().OpenUI(kMainPanelName, std::move(ready), {}))
        engine::Log::Error("BattleManager: the battle screen \"MainPanel\" could not be opened; no battle starts");
}

void BattleManager::OpenStartPanel(const char* firstScreen) {
    // A null `firstScreen` gives an empty argument list; otherwise the name is the single
    // argument.
    UIArgs args;
    if (firstScreen) args.emplace_back(std::string(firstScreen));
    UIManager::Instance().OpenUI(kStartPanelName, nullptr, std::move(args));
}

// ------------------------------------------------------------------ chapter

void BattleManager::OnSceneLoadFinish(int curSceneName, bool isReorder) {
    // Handles OnGameStart. `curSceneName` carries the chapter: it goes on to StartBattle as such,
    // and the tutorial dispatches it as 1.
    TowerEndlessData::Instance().RecalcAttack();
    TechniqueData::Instance().SnapshotForBattle();
    // The arguments are captured by value, since the callback may outlive this call.
    OpenMainPanel([this, curSceneName, isReorder] {
        if (skillManager) skillManager->Init();
        if (!SaveDataManager::HasKey(SaveKeys::Endless_towerArray_BestSave)) TowerEndlessData::Instance().EnsureFormation();
        TowerData& board = TowerData::Instance();
        board.NewBoard();
        // The chapter starts from the saved formation; without a readable one, from the fresh board.
        if (auto formation = TowerEndlessData::LoadFormation()) board.SetBoard(*formation);
        // Must follow SetBoard, which would otherwise overwrite the new order. The save below
        // comes after both, so it sees the settled board.
        if (isReorder) board.Reorder();
        board.SaveArrays(std::nullopt, std::nullopt, std::nullopt);
        board.ApplyRebornFloor();
        StartBattle(curSceneName);
        // The starts and resumes of all four modes build the mode first and the combine manager
        // from the mode's board second.
        combineManager = CombineManager::Create(board.GetBoard(), false);
        EventManager& bus = EventManager::Instance();
        // Sent last, so that listeners find the mode and the board in place.
        bus.Dispatch<EventType::UI_OnLevelUpdate>(LevelData::Instance().level, false);
        bus.Dispatch<EventType::UI_UpDataTouchCnt>(board.GetBaseTowersLeft());
        // The two values together tell the modes apart: (false, 0) is the chapter, (true, 0)
        // endless, (true, 1) ranked endless and (false, 2) mining.
        bus.Dispatch<EventType::UI_GameMod>(false, 0);
        bus.Dispatch<EventType::BattleStart>();
    });
}

void BattleManager::StartBattle(int chapter) {
    ForgetLeftOffer();
    // The member is assigned before Init runs, so a handler of this manager that is reached from
    // within Init already finds the mode.
    chapterComponent = std::make_unique<ChapterComponent>(this);
    chapterComponent->Init(chapter);
}

void BattleManager::ResumeChapter() {
    OpenMainPanel([this] { ResumeChapterReady(); });
}

void BattleManager::ResumeChapterReady() {
    // Unlike OnSceneLoadFinish this builds no new board: the combine manager gets the one
    // TowerData holds, and the component continues instead of taking a chapter number.
    if (skillManager) skillManager->Init();
    ContinueChapterComponent();
    combineManager = CombineManager::Create(TowerData::Instance().GetBoard(), true);
    EventManager& bus = EventManager::Instance();
    bus.Dispatch<EventType::UI_UpDataTouchCnt>(TowerData::Instance().GetBaseTowersLeft());
    bus.Dispatch<EventType::UI_OnLevelUpdate>(LevelData::Instance().level, false);
    bus.Dispatch<EventType::UI_GameMod>(false, 0);
}

void BattleManager::ContinueChapterComponent() {
    chapterComponent = std::make_unique<ChapterComponent>(this);
    chapterComponent->Continue();
}

void BattleManager::OnNextLevelStop() {
    // The member halts the timed skills in Update, the saved value outlasts the session, and the
    // pause holds the chapter itself. OnNextLevel undoes all three.
    nextGameStop = true;
    SaveDataManager::SaveInt(SaveKeys::nextGameStop, 1);
    if (chapterComponent) chapterComponent->SetPaused(true);
}

// Changes just the member: neither the saved value nor the chapter's pause follows.
void BattleManager::OnToggleNextGameStop(bool stop) { nextGameStop = stop; }

void BattleManager::OnNextLevel() {
    // Taken from the level record as it stands before StartNextLevel runs, so this must not move
    // below that call.
    if (chapterComponent)
        TowerData::Instance().AddBaseTowerCount(LevelData::Instance().GetCurrentLevelRecord().baseTowerCount);
    // Lifted before the level starts, so that a stop requested by StartNextLevel is not wiped
    // here.
    nextGameStop = false;
    if (chapterComponent) {
        chapterComponent->StartNextLevel();
        // Tested again because starting the level can end the chapter, and EndChapter leaves the
        // pointer null. The object stays alive in m_retired, so the call above can still return
        // into it.
        if (chapterComponent) chapterComponent->SetPaused(false);
    }
    SaveDataManager::SaveInt(SaveKeys::nextGameStop, 0);
}

void BattleManager::OnRevive() {
    // Revive and reorder act on a chapter; in the other modes these events do nothing here.
    if (chapterComponent) chapterComponent->Revive();
}

void BattleManager::OnChapterReorder() {
    if (chapterComponent) chapterComponent->OnReorder();
}

// ------------------------------------------------------------------ endless

void BattleManager::StartEndless(bool best) {
    OpenMainPanel([this, best] {
        // The ends of both endless modes set the snapshot to null, so each new run begins with an
        // empty one.
        bossSnapshot = std::make_shared<MonsterParam>();
        TowerEndlessData& board = TowerEndlessData::Instance();
        // Prepared before the component, and the combine manager below takes this same board.
        board.StartBoard(best);
        CreateEndlessComponent(best);
        combineManager = CombineManager::Create(board.GetBoard(), false);
        EventManager& bus = EventManager::Instance();
        bus.Dispatch<EventType::UI_UpDataTouchCnt>(board.GetBaseTowersLeft());
        bus.Dispatch<EventType::UI_OnLevelUpdate>(LevelEndlessData::Instance().level, true);
        bus.Dispatch<EventType::UI_GameMod>(true, 0);
        bus.Dispatch<EventType::OnEndlessStart>();
    });
}

void BattleManager::CreateEndlessComponent(bool best) {
    ForgetLeftOffer();
    endlessComponent = std::make_unique<EndlessComponent>();
    // `best` starts at the best level reached, otherwise the run begins at level 1. StartBoard
    // gets the same flag, so board and level belong together.
    endlessComponent->Init(best ? LevelEndlessData::Instance().GetBestLevel() : 1);
    AnalyticsUtil::Track(EventKey::startEndless);
}

void BattleManager::ResumeEndless() {
    OpenMainPanel([this] { ResumeEndlessReady(); });
}

void BattleManager::ResumeEndlessReady() {
    // No new board and no ForgetLeftOffer here: the run goes on with the saved board and a pending
    // skill offer.
    ContinueEndlessComponent();
    TowerEndlessData& board = TowerEndlessData::Instance();
    combineManager = CombineManager::Create(board.GetBoard(), true);
    EventManager& bus = EventManager::Instance();
    bus.Dispatch<EventType::UI_UpDataTouchCnt>(board.GetBaseTowersLeft());
    bus.Dispatch<EventType::UI_OnLevelUpdate>(LevelEndlessData::Instance().level, true);
    bus.Dispatch<EventType::UI_GameMod>(true, 0);
    bus.Dispatch<EventType::UI_OnRegretBtnShow>(false);
}

void BattleManager::ContinueEndlessComponent() {
    endlessComponent = std::make_unique<EndlessComponent>();
    endlessComponent->Continue();
}

// ------------------------------------------------------------------ ranked endless

void BattleManager::StartRankEndless() {
    TechniqueData::Instance().ResetRankEndlessTech();
    // The run itself is set up in BeginRankEndless, which OnReopenRankEndless calls directly
    // because its battle screen is already open.
    OpenMainPanel([this] { BeginRankEndless(); });
}

void BattleManager::BeginRankEndless() {
    // Done here and in EndRankEndless, so that a check belonging to one run does not carry over
    // into the next.
    CancelRankStuckCheck();
    bossSnapshot = std::make_shared<MonsterParam>();
    TowerRankEndlessData& board = TowerRankEndlessData::Instance();
    // Must come before the combine manager is made from this board.
    board.NewBoard();
    CreateRankEndlessComponent();
    combineManager = CombineManager::Create(board.GetBoard(), true);
    EventManager& bus = EventManager::Instance();
    bus.Dispatch<EventType::UI_OnLevelUpdate>(LevelRankEndlessData::Instance().level, true);
    bus.Dispatch<EventType::UI_GameMod>(true, 1);
    // A run restarted in place keeps the battle screen: without this it would show the
    // previous run's score until the first level ends.
    bus.Dispatch<EventType::UI_RankEndlessUpFen>(RankScore());
}

void BattleManager::CreateRankEndlessComponent() {
    ForgetLeftOffer();
    rankEndlessComponent = std::make_unique<RankEndlessComponent>();
    // A ranked run has no best-level start like StartEndless; it begins at level 1.
    rankEndlessComponent->Init(1);
}

void BattleManager::ResumeRankEndless() {
    OpenMainPanel([this] { ResumeRankEndlessReady(); });
}

void BattleManager::ResumeRankEndlessReady() {
    ContinueRankEndlessComponent();
    combineManager = CombineManager::Create(TowerRankEndlessData::Instance().GetBoard(), true);
    EventManager& bus = EventManager::Instance();
    bus.Dispatch<EventType::UI_OnLevelUpdate>(LevelRankEndlessData::Instance().level, true);
    bus.Dispatch<EventType::UI_GameMod>(true, 1);
    // Sent on a resume too, computed from the restored level and board.
    bus.Dispatch<EventType::UI_RankEndlessUpFen>(RankScore());
}

void BattleManager::ContinueRankEndlessComponent() {
    rankEndlessComponent = std::make_unique<RankEndlessComponent>();
    rankEndlessComponent->Continue();
}

// Restarts the ranked run in place: the old run is torn down much as in EndRankEndless, but the
// battle screen stays open and BeginRankEndless follows directly.
void BattleManager::OnReopenRankEndless() {
    bossSnapshot = nullptr;
    snapshotLevel = 0;
    if (rankEndlessComponent) rankEndlessComponent->Destroy();
    BaseActor::ClearPools();
    // The board goes before the mode is retired, in the same order as at the end of a run.
    combineManager.reset();
    Retire(rankEndlessComponent);
    TowerRankEndlessData::Instance().Clear();
    LevelRankEndlessData::Instance().Clear();
    // Saved after the clear, so the old run's board is not what gets written.
    TowerRankEndlessData::Instance().SaveArrays(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // The old actors must be gone before BeginRankEndless fills the lists for the new run.
    ClearActorLists();
    TechniqueData::Instance().ResetRankEndlessTech();
    BeginRankEndless();
}

int BattleManager::RankScore() const {
    // Each level counts 1000 and the grid total counts double: level 12 with a total of 340 gives
    // 12000 + 680 = 12680. The sum is formed in 64 bits and narrowed on return.
    const std::int64_t score =
        std::int64_t{LevelRankEndlessData::Instance().level} * 1000 + 2 * TowerRankEndlessData::Instance().GetGridTotal();
    return static_cast<int>(score);
}

// ------------------------------------------------------------------ mining

void BattleManager::OnMiningFightingStart(engine::Vec2i cell) { StartMining(cell.x, cell.y); }

void BattleManager::StartMining(int x, int y) {
    OpenMainPanel([this, x, y] {
        if (skillManager) skillManager->Init();
        // Stored before the component is created and initialised, so the boss cell is in place by
        // the time Init runs.
        MiningComponent::SaveBossPos(x, y);
        ForgetLeftOffer();
        miningComponent = std::make_unique<MiningComponent>(this);
        miningComponent->Init();
        BuildMiningBoard();
    });
}

void BattleManager::ResumeMining() {
    OpenMainPanel([this] { ResumeMiningReady(); });
}

void BattleManager::ResumeMiningReady() {
    // A resume saves no boss cell and keeps the left offer; from BuildMiningBoard on it is the
    // same as a start.
    if (skillManager) skillManager->Init();
    ContinueMiningComponent();
    BuildMiningBoard();
}

void BattleManager::BuildMiningBoard() {
    // Start and resume share this step. The component has been set up by then, so the board is
    // read after anything it changed.
    combineManager = CombineManager::Create(TowerMiningData::Instance().GetBoard(), true);
    EventManager& bus = EventManager::Instance();
    bus.Dispatch<EventType::UI_UpDataTouchCnt>(TowerMiningData::Instance().GetBaseTowersLeft());
    bus.Dispatch<EventType::UI_GameMod>(false, 2);
}

void BattleManager::ContinueMiningComponent() {
    miningComponent = std::make_unique<MiningComponent>(this);
    miningComponent->Continue();
}

// ------------------------------------------------------------------ over panels and game over

void BattleManager::OnTouchGameOver() {
    // Raises the over panel of the mode in play and ends nothing: the teardown comes with the
    // separate over events. Endless is the fallback and is not tested for, so a call without any
    // mode also shows its panel.
    EventManager& bus = EventManager::Instance();
    if (miningComponent) {
        bus.Dispatch<EventType::UI_MiningFightingGameOver>(false);
    } else if (chapterComponent) {
        // Read from the live progress, which EndChapter clears; the panel must therefore be raised
        // before the chapter is ended.
        const LevelData& progress = LevelData::Instance();
        bus.Dispatch<EventType::UI_ShowGameOverPanel>(false, progress.passedLevels, BigInteger(progress.chapterCoin),
                     BigInteger(progress.chapterTechCoin));
    } else if (rankEndlessComponent) {
        const LevelRankEndlessData& progress = LevelRankEndlessData::Instance();
        bus.Dispatch<EventType::UI_ShowRankEndlessOverPanel>(progress.level, progress.CalcLevelValue(EconomyManager::Instance().MineOutputPerSecond()));
    } else {
        const LevelEndlessData& progress = LevelEndlessData::Instance();
        bus.Dispatch<EventType::UI_ShowEndlessOverPanel>(progress.level, progress.IsBoardBetter());
    }
}

void BattleManager::OnGameOver() {
    // The skills end while the mode and its board still exist.
    if (skillManager) skillManager->EndBattle();
    MonsterMono::dmgTextPool().Clear();
    BaseActor::ClearPools();
    // At most one mode is ended per call, in this order. Each of these functions retires its
    // component, so a repeated event finds no mode left and ends nothing more.
    if (chapterComponent) EndChapter();
    else if (endlessComponent) EndEndless();
    else if (rankEndlessComponent) EndRankEndless();
    else if (miningComponent) EndMining();
    isRunning = false;
    // Comes last so that the checkpoint covers what the mode's end has cleared and saved.
    SaveDataManager::Checkpoint();
}

void BattleManager::ClearActorLists() {
    ClearMonsters();
    ClearTowers();
    ClearBullets();
}

void BattleManager::EndChapter() {
    LevelData& progress = LevelData::Instance();
    PlayerData& player = PlayerData::Instance();
    // The record is taken from progress that is cleared further down, so it must come first.
    player.RecordChapterProgress(progress.chapter, progress.passedLevels);
    // Chapter and level are packed into one number: a MaxChapter of 3 and a NowMaxLevel of 12 give
    // "3012".
    Notify::Achievement(Achieve::NORMAL_LEVEL_PASS, std::to_string(player.MaxChapter * 1000 + player.NowMaxLevel));
    // The mode is destroyed while its board and actors still exist; after that the board is
    // released and the mode retired.
    if (chapterComponent) chapterComponent->Destroy();
    // The pooled views were made under this battle screen's layers. Forgetting them makes the next
    // battle build its own instead of taking one from the screen that is closed below.
    BaseActor::ClearPools();
    combineManager.reset();
    Retire(chapterComponent);
    TowerData::Instance().Clear();
    progress.Clear();
    ClearActorLists();
    // The saved flag and the member are reset together, or the next battle could begin with its
    // timed skills halted.
    SaveDataManager::SaveInt(SaveKeys::nextGameStop, 0);
    nextGameStop = false;
    UIManager::Instance().CloseUI(kMainPanelName, true);
    OpenStartPanel(nullptr);
}

// The event's argument has no influence on how the run ends.
void BattleManager::OnEndlessOver(bool) { EndEndless(); }

void BattleManager::EndEndless() {
    // Reaching a higher Zorbit than ever before lights the handbook's red dot once.
    if (TowerEndlessData::Instance().MarkHandbookDots()) PlayerData::Instance().SetRedDot("tuJianRedPot");
    bossSnapshot = nullptr;
    snapshotLevel = 0;
    // Same order as in EndChapter: mode, pools, board, retirement, saved data, actor lists, and
    // the change of panels last.
    if (endlessComponent) endlessComponent->Destroy();
    BaseActor::ClearPools();
    combineManager.reset();
    Retire(endlessComponent);
    TowerEndlessData::Instance().Clear();
    LevelEndlessData::Instance().Clear();
    ClearActorLists();
    UIManager::Instance().CloseUI(kMainPanelName, true);
    // The start panel receives the name of the screen to show first, here and in the ranked and
    // mining ends; a chapter's end passes none.
    OpenStartPanel("hechengPanel");
}

void BattleManager::EndRankEndless() {
    CancelRankStuckCheck();
    // Must run before LevelRankEndlessData is cleared below, which drops the level it records.
    LevelRankEndlessData::Instance().SaveBestLevel();
    // RankEndlessOver leads here without passing through OnGameOver, so the skills, damage texts
    // and pools are ended here as well. When OnGameOver is the caller these steps run a second
    // time.
    if (skillManager) skillManager->EndBattle();
    MonsterMono::dmgTextPool().Clear();
    BaseActor::ClearPools();
    bossSnapshot = nullptr;
    snapshotLevel = 0;
    if (rankEndlessComponent) rankEndlessComponent->Destroy();
    combineManager.reset();
    Retire(rankEndlessComponent);
    TowerRankEndlessData::Instance().Clear();
    LevelRankEndlessData::Instance().Clear();
    TowerRankEndlessData::Instance().SaveArrays(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    ClearActorLists();
    UIManager::Instance().CloseUI(kMainPanelName, true);
    OpenStartPanel("EndlessRankPanel");
}

void BattleManager::EndMining() {
    // Reached both from MiningFightingOver and from OnGameOver; the test lets it run without a
    // component, and the rest of the cleanup still happens.
    if (miningComponent) miningComponent->Destroy();
    Retire(miningComponent);
    // OnEnterSceneCb resumes a mining fight when IsOver is true, so the mark has to go once the
    // fight has ended.
    MiningComponent::ClearOver();
    BaseActor::ClearPools();
    combineManager.reset();
    ClearActorLists();
    SaveDataManager::SaveInt(SaveKeys::nextGameStop, 0);
    nextGameStop = false;
    UIManager::Instance().CloseUI(kMainPanelName, true);
    OpenStartPanel("EndlessMinePanel");
}
