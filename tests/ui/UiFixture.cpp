/*
 * Runs a UI test in a headless engine: setup starts the engine and then the managers, and the
 * helpers find objects, tap them and read back what was drawn or played. Taps are queued on the
 * scripted input and take effect as frames are stepped. The play listener fills the sound record
 * during those frames, and SoundNames reads it back. StartUi sets the input pointer, so it has to
 * run before the tap helpers.
 */
#include "UiFixture.h"

#include "core/EventManager.h"
#include "core/RootManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "data/SaveDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "startup/GameCore.h"
#include "support/ScreenManagers.h"
#include "ui/InputManager.h"
#include "ui/PrefabManager.h"
#include "ui/ResourceManager.h"
#include "ui/ScreenMatchManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

void UiFixture::ConfigureApplication(engine::ApplicationConfig& config) {
    // Create may yield no renderer, in which case the run falls through to the null one. Setting
    // offscreen is therefore no promise of a picture, and a test must check Screenshot for
    // nullptr.
    if (offscreen)
        if (auto renderer = engine::OffscreenRenderer::Create(screenSize)) {
            config.renderer = std::move(renderer);
            return;
        }
    config.renderer = std::make_unique<engine::NullRenderer>(screenSize);
}

std::shared_ptr<engine::Texture> UiFixture::Screenshot() {
    auto* renderer = dynamic_cast<engine::OffscreenRenderer*>(&app().renderer());
    if (!renderer) return nullptr;
    engine::UiSystem::UpdateNow();
    renderer->DrawNow();
    return renderer->CaptureFrame();
}

void UiFixture::SetUp() {
    EngineFixture::SetUp();
    StartUi();
}

void UiFixture::StartUi() {
    Utils::ResetScreenMatch();
    engine::Settings::Set(engine::Settings::kDataDir, dataDir().string());
    SaveDataManager::Init();
    RootManager::Instance().SetManagerTable(ScreenManagerSlots());
    input = &engine::ScriptedInput::Install(app());
    engine::EventSystem::current();
    // Installed before GameCore is added, so that sounds started during the two startup frames are
    // recorded too.
    engine::AudioSystem::Get()->SetPlayListener(
        [this](const engine::AudioSource& source, const engine::AudioClip& clip, bool oneShot) {
            sounds.push_back({clip.name, oneShot, source.bus == engine::AudioBus::Music});
        });
    engine::GameObject::Create("GameRoot")->AddComponent<GameCore>();
    // The first frame initialises the managers (building the Dialog tree); the second starts
    // what they built.
    StepFrame(2);
}

void UiFixture::TearDown() {
    EngineFixture::TearDown();
    // Settings and the safe-area override are static, so values left here would carry over into
    // the next test of the process.
    engine::Settings::Clear();
    engine::Screen::SetSafeAreaOverride(std::nullopt);
}

void UiFixture::RestartUi() {
    sounds.clear();
    RestartEngine();
    StartUi();
}

engine::GameObject* UiFixture::At(std::string_view path) {
    engine::GameObject* object = engine::GameObject::FindGlobal(path);
    // ADD_FAILURE does not stop the test, so a caller that uses the result has to check it for
    // null.
    if (!object) ADD_FAILURE() << "no object at \"" << path << "\"";
    return object;
}

engine::Vec2 UiFixture::ScreenCentre(engine::GameObject& object) {
    engine::UiSystem::UpdateNow();
    const engine::RectTransform* rt = object.rectTransform();
    if (!rt) return object.transform().position();
    return engine::RectLayout::ScreenRect(*rt, nullptr).center();
}

void UiFixture::Tap(engine::GameObject& object) {
    input->Tap(ScreenCentre(object));
    PlayInput();
}

void UiFixture::PlayInput() {
    while (input->pendingFrames() > 0) StepFrame();
}

std::vector<std::string> UiFixture::SoundNames() const {
    std::vector<std::string> names;
    for (const auto& s : sounds) {
        if (s.music) continue;
        std::string n = s.clip;
        // rfind from position 0 matches just a leading prefix: "Sound/button" loses six characters
        // and becomes "button", while other names pass unchanged.
        if (n.rfind("Sound/", 0) == 0) n.erase(0, 6);
        names.push_back(n);
    }
    return names;
}
