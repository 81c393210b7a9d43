// The developer panel, its command runner and the command registry.
#include "panels/progression/GMPanel.h"

#include <charconv>
#include <exception>

#include "core/TimerManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ProgressionUi.h"

using namespace ProgressionUi;

// --- GMFunc ---

const std::map<std::string, GMFunc::Command>& GMFunc::Operations() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Wrappers fit functions of different shapes to the one Command signature: Test ignores
    // its arguments, and Test1 takes the first one or an empty string.
    static const std::map<std::string, Command> operations = {
        {"Test", [](const std::vector<std::string>&) { Test(); }},
        {"Test1", [](const std::vector<std::string>& args) { Test1(args.empty() ? std::string() : args.front()); }},
    };
    return operations;
}

// --- GM ---

void GM::Describe(engine::ComponentDescriptor& d) { d.Field("GMStr", &GM::GMStr).Field("GMParams", &GM::GMParams); }

// Copies the registry entries whose names start with "GM"; rfind with position 0 tests just the
// prefix. "Test" and "Test1" are left out. ExecGM looks in this copy, so a command run before
// Start is unknown.
void GM::Start() {
    for (const auto& [name, command] : GMFunc::Operations())
        if (name.rfind("GM", 0) == 0) commands[name] = command;
}

// The name selects the command, while the arguments come from the GMParams field, whoever the
// caller is.
void GM::ExecGM(const std::string& name) {
    auto it = commands.find(name);
    if (it == commands.end()) return;
    std::vector<std::string> args;
    // Splits at commas and keeps empty pieces: "a,,b" gives "a", "" and "b", and "a," gives "a"
    // and "". An empty GMParams gives no arguments at all, not one empty argument.
    if (!GMParams.empty()) {
        std::size_t from = 0;
        for (std::size_t comma; (comma = GMParams.find(',', from)) != std::string::npos; from = comma + 1)
            args.push_back(GMParams.substr(from, comma - from));
        // The piece after the last comma, or the whole text when there is no comma.
        args.push_back(GMParams.substr(from));
    }
    // A throwing command must not take its caller down, so the error is logged with the object's
    // and the command's name. The second handler covers thrown values that do not derive from
    // std::exception.
    try {
        it->second(args);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, DebugName() + " " + name);
    } catch (...) {
        engine::Log::Exception("unknown exception", DebugName() + " " + name);
    }
}

// Runs after edits, so the trailing "#" separates a finished name from one still being typed:
// "GMFoo" waits, and "GMFoo#" runs "GMFoo".
void GM::OnValidate() {
    if (GMStr.empty() || GMStr.back() != '#') return;
    ExecGM(GMStr.substr(0, GMStr.size() - 1));
    // Clearing the name keeps the next edit from running the same command again. It has to follow
    // ExecGM, which still reads GMParams.
    GMStr.clear();
    GMParams.clear();
}

// --- GMPanel ---

void GMPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("gmBtn", &GMPanel::gmBtn)
        .Ref("upTiliBtn", &GMPanel::upTiliBtn)
        .Ref("addSDBtn", &GMPanel::addSDBtn)
        .Ref("addAdcardBtn", &GMPanel::addAdcardBtn)
        .Ref("uprenKoBtn", &GMPanel::uprenKoBtn)
        .Ref("addTowerBtn", &GMPanel::addTowerBtn)
        .Ref("addCoinBtn", &GMPanel::addCoinBtn)
        .Ref("addDiamondBtn", &GMPanel::addDiamondBtn)
        .Ref("clearDataBtn", &GMPanel::clearDataBtn)
        .Ref("jumpLevelBtn", &GMPanel::jumpLevelBtn)
        .Ref("gmInputBtn", &GMPanel::gmInputBtn);
}

void GMPanel::OnUICreate() {
    BindClick(gmBtn, this, &GMPanel::OnGMBtnClk);
    BindClick(upTiliBtn, this, &GMPanel::upTili);
    BindClick(addSDBtn, this, &GMPanel::addSD);
    BindClick(addAdcardBtn, this, &GMPanel::addAdcard);
    BindClick(uprenKoBtn, this, &GMPanel::UprenKo);
    BindClick(addTowerBtn, this, &GMPanel::OnAddTowerBtnClk);
    BindClick(addCoinBtn, this, &GMPanel::OnAddCoinBtnClk);
    BindClick(addDiamondBtn, this, &GMPanel::OnAddDiamondClk);
    BindClick(clearDataBtn, this, &GMPanel::OnClearDataClk);
    BindClick(jumpLevelBtn, this, &GMPanel::OnJumpLevelBtnClk);
    BindClick(gmInputBtn, this, &GMPanel::OnGMInputClk);
}

// Finds the "Bg" object by name and hides it. OnGMBtnClk and BoxText depend on this reference;
// while it is empty the toggle does nothing and box texts read as empty.
void GMPanel::Start() {
    bg = engine::Ref<engine::GameObject>(gameObject()->Find("Bg"));
    SetActive(bg, false);
}

void GMPanel::OnGMBtnClk() {
    if (engine::GameObject* b = bg.Get()) b->SetActive(!b->activeSelf());
}

// Overwrites the stamina before adding one point, so a player at 50 drops to 19 first and the
// former amount is lost.
void GMPanel::upTili() {
    PlayerData& player = PlayerData::Instance();
    player.ActCnt = 19;
    player.AddStamina(1);
}

void GMPanel::addSD() { PlayerData::Instance().AddMopUpCard(10); }

// Hands out break stones, the currency spent on breakthroughs.
void GMPanel::addAdcard() { PlayerData::Instance().AddBreakStone(100000); }

void GMPanel::UprenKo() { PlayerData::Instance().AddPopulation(10000, 18, false); }

void GMPanel::OnAddTowerBtnClk() { TowerData::Instance().AddBaseTowerCount(20); }

void GMPanel::OnAddCoinBtnClk() { PlayerData::Instance().AddCoin(kCoins); }

void GMPanel::OnAddDiamondClk() { PlayerData::Instance().AddTechCoin(BigInteger(10000)); }

// Asks the running application to quit; no saved data is touched here.
void GMPanel::OnClearDataClk() {
    if (engine::Application* app = engine::Application::Current()) app->Quit();
}

// Reads the box one frame after the click, not during it. The callback holds a Ref and checks it,
// because the panel may be gone by then.
void GMPanel::OnJumpLevelBtnClk() {
    TimerManager::Instance().DelayExecByFrame(1, [self = engine::Ref<GMPanel>(this)](TimerArgs&) {
        if (GMPanel* panel = self.Get()) panel->ApplyJumpLevel();
    });
}

void GMPanel::OnGMInputClk() {
    TimerManager::Instance().DelayExecByFrame(1, [self = engine::Ref<GMPanel>(this)](TimerArgs&) {
        if (GMPanel* panel = self.Get()) panel->ApplyGMInput();
    });
}

// Reads the text at a path below "Bg". A missing background, object or text component gives an
// empty string, which ApplyJumpLevel rejects and ExecGM treats as an ordinary name to look up.
std::string GMPanel::BoxText(const char* path) const {
    engine::GameObject* box = bg.Get() ? bg.Get()->Find(path) : nullptr;
    const engine::Text* text = box ? box->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

void GMPanel::ApplyJumpLevel() {
    const std::string text = BoxText("JumpLevelBtn/InputField/Text");
    int chapter = 0;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, chapter);
    // The whole text must be a number that fits an int. "12" passes; "12a" stops early so end
    // differs from last, " 12" fails at the space, and an overflowing number sets ec.
    if (text.empty() || ec != std::errc() || end != last) {
        engine::Log::Error("GMPanel: \"" + text + "\" is not a chapter number");
        return;
    }
    // Sets the value in memory and in the store together, so that the running game and the saved
    // value agree.
    PlayerData::Instance().MaxChapter = chapter;
    SaveDataManager::SaveInt(SaveKeys::MaxChapter, chapter);
}

void GMPanel::ApplyGMInput() {
    engine::GameObject* root = engine::GameObject::FindGlobal("GameRoot");
    GM* runner = root ? root->GetComponent<GM>() : nullptr;
    if (!runner) {
        engine::Log::Error("GMPanel: no GM on \"GameRoot\"; the command is dropped");
        return;
    }
    // The whole box text is taken as the command name. Arguments typed here are not split off;
    // they come from the runner's GMParams.
    runner->ExecGM(BoxText("GMInputBtn/InputField/Text"));
}
