/*
 * Runs the game inside a test and gives the test a player's hands and eyes. SetUp prepares
 * settings, clock and save store but starts nothing, so a test can still store what the run should
 * find; StartGame then installs the scripted input, registers the battle scene and creates the
 * root object. Taps and drags are queued on that input and played by stepping frames, so they need
 * StartGame first. Listeners append to the shared event and sound lists, which the test reads
 * afterwards. TearDown drops the listeners before the engine and releases the clock last.
 */
#include "BattleScreenFixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <chrono>
#include <thread>

#include "battle/BattleManager.h"
#include "core/ClockTime.h"
#include "core/Utils.h"
#include "data/ProgressFixture.h"
#include "data/SaveDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "panels/battle/MainPanel.h"
#include "panels/battle/rank/EndlessRankPanel.h"
#include "panels/progression/ProgressionComponents.h"
#include "services/AdManager.h"
#include "services/RewardVideoService.h"
#include "skills/SkillComponents.h"
#include "startup/GameCore.h"
#include "startup/Wiring.h"
#include "ui/UIManager.h"
#include "ui/dialogs/Tips.h"

// Drawing offscreen is only a wish: when no offscreen renderer can be created for the size,
// control falls through to the null renderer, and Screenshot later answers with nullptr.
void BattleScreenFixture::ConfigureApplication(engine::ApplicationConfig& config) {
    const engine::Vec2i size = screenSize;
    if (offscreen)
        if (auto renderer = engine::OffscreenRenderer::Create(size)) {
            config.renderer = std::move(renderer);
            return;
        }
    config.renderer = std::make_unique<engine::NullRenderer>(size);
}

void BattleScreenFixture::SetUp() {
    EngineFixture::SetUp();
    Utils::ResetScreenMatch();
    // The data folder is set before SaveDataManager::Init below, so that the store starts in this
    // test's own folder.
    engine::Settings::Set(engine::Settings::kDataDir, dataDir().string());
    // Adverts grant at once; a test that needs another provider sets it.
    engine::Settings::Set(RewardVideoService::kModeSetting, "grant");
    // Nothing listens here unless a test starts the local server.
    engine::Settings::Set(engine::Settings::kServerUrl, "http://127.0.0.1:9");
    // The lambda reads the member at each call, so assigning to now moves the game's clock at
    // once. It holds this, which is why TearDown must take the source away again.
    ClockTime::SetSource([this] { return now; });
    Startup::ResetLayers();
    SaveDataManager::Init();
    // A player past the guided first play: no intro, no tutorial chain left.
    SaveDataManager::SaveInt("FirstGame", 0);
    SaveDataManager::SaveInt("TutorialStep", 99001);
}

void BattleScreenFixture::TearDown() {
    // Listeners may hold references to locals of the test body, which has ended by now. Dropping
    // them first keeps an event raised during engine shutdown from reaching them.
    connections.clear();
    EngineFixture::TearDown();
    ClockTime::SetSource(nullptr);
    engine::Settings::Clear();
}

void BattleScreenFixture::StartGame(int frames) {
    input = &engine::ScriptedInput::Install(app());
    // Set before GameCore exists, so that effects played in the very first frames are recorded
    // too.
    engine::AudioSystem::Get()->SetPlayListener([this](const engine::AudioSource& source, const engine::AudioClip& clip, bool) {
        if (source.bus == engine::AudioBus::Music) return;
        std::string name = clip.name;
        // Six is the length of the prefix: "Sound/button" is recorded as "button", and a name
        // without the prefix stays whole.
        if (name.rfind("Sound/", 0) == 0) name.erase(0, 6);
        sounds.push_back(name);
    });
    BattleManager::RegisterScene(app().scenes());
    engine::GameObject::Create("GameRoot")->AddComponent<GameCore>();
    StepFrame(frames);
}

engine::GameObject* BattleScreenFixture::At(std::string_view path, bool required) {
    engine::GameObject* object = engine::GameObject::FindGlobal(path);
    // Thrown, not only reported: callers go on to use the object, and a null one would end
    // the whole suite rather than this test.
    if (!object && required) throw std::runtime_error("no object at \"" + std::string(path) + "\"");
    return object;
}

engine::GameObject* BattleScreenFixture::Panel(std::string_view name) { return UIManager::Instance().GetOpenUI(name); }

// A path without an object throws from At; the empty string is the answer for an object that
// carries no Text.
std::string BattleScreenFixture::TextAt(std::string_view path) {
    engine::GameObject* object = At(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "";
}

// False means that the object exists but it or a parent is switched off; a wrong path throws
// instead of passing for hidden.
bool BattleScreenFixture::Active(std::string_view path) {
    engine::GameObject* object = At(path);
    return object && object->activeInHierarchy();
}

void BattleScreenFixture::Tap(engine::GameObject& object) {
    // Layout is brought up to date first, because the centre is worked out from the rectangle as
    // it stands now.
    engine::UiSystem::UpdateNow();
    const engine::RectTransform* rt = object.rectTransform();
    const engine::Vec2 at = rt ? engine::RectLayout::ScreenRect(*rt, nullptr).center() : object.transform().position();
    input->Tap(at);
    while (input->pendingFrames() > 0) StepFrame();
    // One frame beyond the last queued input, so that what the tap set off has a frame to run
    // before the test looks.
    StepFrame();
}

void BattleScreenFixture::Tap(std::string_view path) {
    if (engine::GameObject* object = At(path)) Tap(*object);
}

// The board is looked up without At, so a screen that has none still gets a drag, from the fixed
// point. With that point 'D' drags from (375, 407) to (525, 407); an unknown letter drags nowhere.
void BattleScreenFixture::Swipe(char direction) {
    // From the middle of the board, 150 pixels in the swipe's direction (screen points count
    // up from the bottom edge).
    engine::Vec2 from{375.0f, 407.0f};
    if (engine::GameObject* board = engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI/MainPanel/BattleRoot/gridBg/Board")) {
        engine::UiSystem::UpdateNow();
        if (const engine::RectTransform* rt = board->rectTransform()) from = engine::RectLayout::ScreenRect(*rt, nullptr).center();
    }
    engine::Vec2 to = from;
    switch (direction) {
        case 'A': to.x -= 150.0f; break;
        case 'D': to.x += 150.0f; break;
        case 'W': to.y -= 150.0f; break;
        case 'S': to.y += 150.0f; break;
        default: break;
    }
    input->Drag(from, to, 5);
    while (input->pendingFrames() > 0) StepFrame();
    StepSeconds(0.25);
}

// The condition is tested before the deadline, so one that already holds costs no frame, and one
// fulfilled by the last step still counts. The limit is real time, not the game's clock.
bool BattleScreenFixture::StepUntil(const std::function<bool()>& done, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        StepFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

void BattleScreenFixture::Note(Core::Events::EventType type, const char* name) {
    // The name is kept as a bare pointer until the event is raised, so pass a string literal.
    connections.emplace_back(Core::Events::EventManager::Instance().AddListener(type, [this, name] { events.emplace_back(name); }));
}

// Pauses go into the same list as the events of Note, so their order relative to each other can be
// checked.
void BattleScreenFixture::NotePauses() {
    connections.emplace_back(Core::Events::EventManager::Instance().AddListener(
        Core::Events::EventType::Battle_GameLoopStop, [this](bool stop) { events.emplace_back(stop ? "pause" : "resume"); }));
}

int BattleScreenFixture::Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e == name ? 1 : 0;
    return n;
}

std::shared_ptr<engine::Texture> BattleScreenFixture::Screenshot() {
    auto* renderer = dynamic_cast<engine::OffscreenRenderer*>(&app().renderer());
    if (!renderer) return nullptr;
    // Layout and drawing are forced here, so the picture shows the present state without advancing
    // the game by a frame.
    engine::UiSystem::UpdateNow();
    renderer->DrawNow();
    return renderer->CaptureFrame();
}

bool BattleScreenFixture::SaveShot(const std::string& name) {
    StepFrame(2);
    auto shot = Screenshot();
    if (!shot) return false;
    const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
    // An empty variable counts as unset. A failed write is reported as a test failure; the return
    // value only tells whether there was a picture.
    EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / (name + ".png"))) << name;
    return true;
}

std::vector<LayoutFinding> BattleScreenFixture::FindingsAt(const engine::GameObject& root, const std::string& part) {
    std::vector<LayoutFinding> found;
    for (LayoutFinding& f : CheckLayout(root))
        if (f.path.find(part) != std::string::npos) found.push_back(std::move(f));
    return found;
}

engine::Rect BattleScreenFixture::ScreenRectAt(std::string_view path) {
    engine::GameObject* object = At(path, false);
    return object && object->rectTransform() ? engine::RectLayout::ScreenRect(*object->rectTransform(), nullptr) : engine::Rect{};
}

std::vector<std::string> BattleScreenFixture::TipsShown() {
    std::vector<std::string> shown;
    engine::GameObject* layer = engine::GameObject::FindGlobal(UIManager::kTipsRootPath);
    for (std::size_t i = 0; layer && i < layer->childCount(); ++i) {
        engine::GameObject* tip = layer->GetChild(i);
        // A destroyed tip can still be among the layer's children, so it is skipped by its flag.
        auto* component = tip && !tip->IsDestroyed() ? tip->GetComponent<Tips>() : nullptr;
        if (component && component->text) shown.push_back(component->text->text());
    }
    return shown;
}
