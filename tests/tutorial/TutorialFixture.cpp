/*
 * Boots the headless game with the tutorial manager registered, builds the scene objects the
 * tutorial chains look up, and reads back the tips on screen. Start-up runs in a fixed order: the
 * data folder setting, then the save store, then the keys a test plants, then the managers that
 * read them. A restart repeats that order on the same folder but plants nothing, so what the
 * earlier run stored is what the next one finds.
 */
#include "TutorialFixture.h"

#include "core/EventManager.h"
#include "core/RootManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/battle/MainPanel.h"
#include "startup/GameCore.h"
#include "support/ScreenManagers.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"
#include "ui/InputManager.h"
#include "ui/PrefabManager.h"
#include "ui/ResourceManager.h"
#include "ui/ScreenMatchManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

void TutorialFixture::SetUp() {
    ScreenFixture::SetUp();
    engine::Settings::Set(engine::Settings::kDataDir, dataDir().string());
    SaveDataManager::Init();
    BeforeStart();
    StartGame();
}

// Shared by the first start and by each restart, so whatever must exist in both runs is set up
// here.
void TutorialFixture::StartGame() {
    Utils::ResetScreenMatch();
    auto slots = ScreenManagerSlots();
    // Appended to the screen framework's own slots, and the table must be set before GameCore is
    // added and the frames run.
    slots.push_back(ManagerSlot::Of<TutorialManager>("TutorialManager"));
    RootManager::Instance().SetManagerTable(std::move(slots));
    engine::EventSystem::current();
    engine::GameObject::Create("GameRoot")->AddComponent<GameCore>();
    StepFrame(2);
    auto& bus = EventManager::Instance();
    // Added after the two start-up frames, so a hold raised during start-up is not recorded. Both
    // events go into one list, which keeps their order relative to each other, e.g. "count on"
    // then "next off".
    bus.AddListener(EventType::Battle_CountDownStop, [this](bool v) { holds.push_back(std::string("count ") + (v ? "on" : "off")); });
    bus.AddListener(EventType::Battle_ToggleNextGameStop, [this](bool v) { holds.push_back(std::string("next ") + (v ? "on" : "off")); });
}

void TutorialFixture::TearDown() {
    ScreenFixture::TearDown();
    engine::Settings::Clear();
}

void TutorialFixture::Restart() {
    // Must come before the engine restart: the new run reads its progress from the data folder.
    SaveDataManager::Flush();
    holds.clear();
    RestartEngine();
    engine::Settings::Set(engine::Settings::kDataDir, dataDir().string());
    SaveDataManager::Init();
    StartGame();
}

TutorialManager& TutorialFixture::tutorial() { return TutorialManager::Instance(); }
TutorialPanel* TutorialFixture::overlay() { return TutorialManager::Instance().panel(); }

void TutorialFixture::Raise(int eventType) { EventManager::Instance().Dispatch(static_cast<EventType>(eventType)); }

// Walks the path one name at a time, reusing children that exist. The path must start with
// "Dialog/", whose length is cut off unchecked, and that root must already exist. For
// "Dialog/DialogRoot/box" it finds or makes "DialogRoot", then "box", and returns "box". If the
// last object already exists, `pos` and `size` are ignored.
engine::GameObject& TutorialFixture::Place(std::string_view path, engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* parent = engine::GameObject::FindGlobal("Dialog");
    std::string_view rest = path.substr(std::string_view("Dialog/").size());
    while (true) {
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        engine::GameObject* child = parent->Find(name);
        if (!child) {
            child = engine::GameObject::CreateUI(name, parent);
            engine::RectTransform* rt = child->rectTransform();
            if (slash == std::string_view::npos) {
                rt->SetAnchorMin({0.5f, 0.5f});
                rt->SetAnchorMax({0.5f, 0.5f});
                rt->SetAnchoredPosition(pos);
                rt->SetSizeDelta(size);
            } else {
                // A missing parent is stretched over its own parent, so `pos` is measured from the
                // centre of that whole area.
                rt->SetAnchorMin({0.0f, 0.0f});
                rt->SetAnchorMax({1.0f, 1.0f});
                rt->SetSizeDelta({0.0f, 0.0f});
            }
        }
        parent = child;
        if (slash == std::string_view::npos) return *child;
        rest = rest.substr(slash + 1);
    }
}

// `clicks` is kept by the listener, so the counter must outlive the button.
engine::GameObject& TutorialFixture::PlaceButton(std::string_view path, engine::Vec2 pos, engine::Vec2 size, int* clicks) {
    engine::GameObject& object = Place(path, pos, size);
    object.AddComponent<engine::Image>();
    auto* button = object.AddComponent<engine::Button>();
    button->onClick.AddListener([clicks] { ++*clicks; });
    return object;
}

std::vector<std::string> TutorialFixture::Tips() const {
    std::vector<std::string> texts;
    engine::GameObject* layer = engine::GameObject::FindGlobal(UIManager::kTipsRootPath);
    // A missing tips layer gives an empty list. A tip with several texts adds one entry for each.
    for (std::size_t i = 0; layer && i < layer->childCount(); ++i) {
        engine::GameObject* tip = layer->GetChild(i);
        if (!tip || tip->IsDestroyed()) continue;
        for (engine::Text* t : tip->GetComponentsInChildren<engine::Text>(true)) texts.push_back(t->text());
    }
    return texts;
}
