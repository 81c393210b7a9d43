// The developer panel: buttons that hand out large amounts of resources, set the highest
// chapter or quit, and a box that runs a named developer command (GM on "GameRoot", the
// commands of GMFunc).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
}  // namespace engine

// The developer commands: only entries whose names begin with "GM" become commands (none
// does yet). A command takes its arguments as texts.
class GMFunc {
public:
    using Command = std::function<void(const std::vector<std::string>&)>;

    static void Test() {}
    static void Test1(const std::string&) {}

    // Every public command operation by name, for the runner to pick from.
    static const std::map<std::string, Command>& Operations();
};

// The command runner, expected on the object named "GameRoot".
class GM : public engine::Component {
public:
    std::string GMStr;     // a command name typed in the development tool; a trailing "#" runs it
    std::string GMParams;  // its arguments, separated by ","
    std::map<std::string, GMFunc::Command> commands;

    // Runs a command (unknown names do nothing); a command that fails is logged.
    void ExecGM(const std::string& name);
    // What the development tool calls after editing the fields.
    void OnValidate();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
};

// Opened by name only ("GMPanel"); no screen of the game opens it.
class GMPanel : public BaseUI {
public:
    static constexpr std::int64_t kCoins = 100'000'000'000;

    engine::Ref<engine::GameObject> bg;  // "Bg": every button and text box; hidden at start
    // The panel's buttons, bound to the handlers below.
    engine::Ref<engine::Button> gmBtn;
    engine::Ref<engine::Button> upTiliBtn;
    engine::Ref<engine::Button> addSDBtn;
    engine::Ref<engine::Button> addAdcardBtn;
    engine::Ref<engine::Button> uprenKoBtn;
    engine::Ref<engine::Button> addTowerBtn;
    engine::Ref<engine::Button> addCoinBtn;
    engine::Ref<engine::Button> addDiamondBtn;
    engine::Ref<engine::Button> clearDataBtn;
    engine::Ref<engine::Button> jumpLevelBtn;
    engine::Ref<engine::Button> gmInputBtn;

    void OnGMBtnClk();
    void upTili();
    void addSD();
    void addAdcard();
    void UprenKo();
    void OnAddTowerBtnClk();
    void OnAddCoinBtnClk();
    void OnAddDiamondClk();
    void OnClearDataClk();
    void OnJumpLevelBtnClk();
    void OnGMInputClk();
    void ApplyJumpLevel();
    void ApplyGMInput();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void Start() override;

private:
    std::string BoxText(const char* path) const;
};
