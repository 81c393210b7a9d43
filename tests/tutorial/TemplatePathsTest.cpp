// The objects the three chains point at are looked up by path among the screens the game
// builds from its shipped templates; every one of them must be in those templates, under
// exactly the names the chains use, and the overlay's template must hold every child its
// code looks up.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "tutorial/TutorialNode_1.h"
#include "tutorial/TutorialNode_2.h"
#include "tutorial/TutorialNode_3.h"

namespace {

// The shipped template, found the way the game finds its assets (whatever folder the test
// runs from).
nlohmann::json Load(const std::string& file) {
    for (const auto& root : engine::Resources::DefaultRoots()) {
        std::ifstream in(root / (file + ".json"));
        if (in) return nlohmann::json::parse(in, nullptr, false);
    }
    return nlohmann::json::value_t::discarded;
}

// Every object path of a template, relative to its root ("BattleRoot/gridBg").
std::set<std::string> PathsOf(const std::string& file) {
    const nlohmann::json root = Load(file);
    std::set<std::string> paths;
    auto walk = [&](auto&& self, const nlohmann::json& node, const std::string& prefix) -> void {
        for (const auto& child : node.value("children", nlohmann::json::array())) {
            const std::string path = prefix + child.value("name", std::string());
            paths.insert(path);
            self(self, child, path + "/");
        }
    };
    if (!root.is_discarded()) walk(walk, root, "");
    return paths;
}

bool TemplateExists(const std::string& file) { return !Load(file).is_discarded(); }

// An object of that name somewhere below `below` ("" for the template's root), as the
// chains' search by name finds it.
bool HasNameBelow(const std::set<std::string>& paths, const std::string& below, const std::string& name) {
    const std::string prefix = below.empty() ? "" : below + "/";
    for (const std::string& p : paths) {
        if (p.rfind(prefix, 0) != 0) continue;
        const std::string leaf = p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1);
        if (leaf == name) return true;
    }
    return false;
}

// The reference path a component of the template's root binds (`"refs": {field: path}`).
std::string RootRef(const std::string& file, const std::string& component, const std::string& field) {
    const nlohmann::json root = Load(file);
    if (root.is_discarded()) return "";
    for (const auto& c : root.value("components", nlohmann::json::array()))
        if (c.value("type", std::string()) == component) return c.value("refs", nlohmann::json::object()).value(field, "");
    return "";
}

constexpr const char* kMainPanel = "ui_prefab/panel/MainPanel";
constexpr const char* kStartPanel = "ui_prefab/panel/StartPanel";
constexpr const char* kFightPanel = "ui_prefab/panel/startpanel/FightPanel";
constexpr const char* kMilestones = "ui_prefab/panel/startpanel/LiChengBeiPanel/LiChengBeiPanel";
constexpr const char* kSynthesis = "ui_prefab/panel/startpanel/xueyuan/hechengPanel";
constexpr const char* kEndlessOver = "ui_prefab/panel/mainpanel/endlessOverPanel";
constexpr const char* kAcademy = "ui_prefab/panel/startpanel/xueyuan/xueYuanPanel";
constexpr const char* kAdvancementRow = "ui_prefab/panel/startpanel/xueyuan/jinjieData";
constexpr const char* kMiningPanel = "ui_prefab/panel/startpanel/WorkShop/MiningPanel";
constexpr const char* kSelectWorker = "ui_prefab/panel/startpanel/WorkShop/SelectWorkerDialog";

// Screens built on another branch: until they are merged their rows are reported as pending
// instead of failing. None are pending now.
const std::set<std::string> kPendingTemplates = {};

// How a chain reaches the object: the exact path inside the template, or a search by name
// below a path of the template ("" for its root).
enum class Reach { Path, NameBelow };

struct Target {
    int chain;
    int step;
    const char* file;
    Reach reach;
    const char* below;  // NameBelow only
    const char* path;   // the path, or the name searched for
};

// Scene path "Dialog/DialogRoot/NormalUI/<Panel>/<path in the panel's template>"; objects the
// screens create at run time ("(Clone)") are reached through the templates they are made from.
const Target kTargets[] = {
    // chain 1: the first chapter battle
    {1, 1, kMainPanel, Reach::Path, "", "BOSS形象/倒计时/Image"},
    {1, 2, kMainPanel, Reach::Path, "", "BattleRoot/gridBg"},
    {1, 3, kMainPanel, Reach::Path, "", " 界面功能/gridBg (2)/石头/矩形_9_拷贝_144"},
    {1, 4, kMainPanel, Reach::NameBelow, "BattleRoot", "jinengBtnCom"},
    {1, 6, "ui_prefab/panel/mainpanel/SkillSelectDialog", Reach::Path, "", "Panel/dialog/CardLayout"},
    // chain 2: milestones, synthesis, the first endless trial
    {2, 1, kStartPanel, Reach::Path, "", "middle"},
    {2, 1, kFightPanel, Reach::Path, "", "FightPanel/top/LichenBtn"},
    {2, 2, kFightPanel, Reach::Path, "", "DialogRoot"},
    {2, 2, kMilestones, Reach::NameBelow, "", "Content"},
    {2, 2, kMilestones, Reach::NameBelow, "LichenbeiData", "getBtn"},  // the entries' template
    {2, 3, kStartPanel, Reach::Path, "", "bottom/toggle"},
    {2, 4, kSynthesis, Reach::Path, "", "sv/tutorialRect"},
    {2, 5, kSynthesis, Reach::Path, "", "Image"},
    {2, 6, kSynthesis, Reach::NameBelow, "Image", "stratBtn"},
    {2, 7, kMainPanel, Reach::NameBelow, "", "矩形_9_拷贝_144"},
    {2, 9, kEndlessOver, Reach::Path, "", "anime/Panel/saveBtn"},
    // chain 3: the academy's first advancement, the mine and its first worker
    {3, 1, kStartPanel, Reach::Path, "", "bottom/toggle (1)"},
    {3, 2, kAcademy, Reach::Path, "", "JinjiePanel/UpgradePanel/Viewport/Content"},
    {3, 2, kAdvancementRow, Reach::NameBelow, "", "Button"},
    {3, 4, kStartPanel, Reach::Path, "", "bottom/toggle (3)"},
    {3, 4, kStartPanel, Reach::Path, "", "bottom/toggle (3)/Button"},
    {3, 5, kMiningPanel, Reach::Path, "", "Mining/Mine/tapButton"},
    {3, 7, kMiningPanel, Reach::NameBelow, "", "factoriesRoot"},
    {3, 8, kSelectWorker, Reach::Path, "", "bg/middle/Scroll View/Viewport/Content"},
};

}  // namespace

TEST(TutorialTemplates, EveryObjectTheChainsPointAtIsInTheShippedTemplates) {
    for (const Target& t : kTargets) {
        const std::string where = "chain " + std::to_string(t.chain) + " step " + std::to_string(t.step) + ": " +
                                  t.file + " \"" + (t.reach == Reach::NameBelow ? std::string(t.below) + " ... " : "") +
                                  t.path + "\"";
        if (kPendingTemplates.count(t.file) && !TemplateExists(t.file)) {
            std::cout << "[ PENDING  ] " << where << " (its screen is not merged yet)\n";
            continue;
        }
        const std::set<std::string> paths = PathsOf(t.file);
        const bool found = t.reach == Reach::Path ? paths.count(t.path) > 0 : HasNameBelow(paths, t.below, t.path);
        EXPECT_TRUE(found) << where;
    }
}

TEST(TutorialTemplates, TheChainsScenePathsRunThroughTheTemplatesTheTableNames) {
    // The sub-screens of the fight page are made under its middle area, which the chain
    // reaches as "DialogRoot"; the start screen makes its pages under "middle".
    EXPECT_EQ(RootRef(kFightPanel, "FightPanel", "middleRoot"), "DialogRoot");
    EXPECT_EQ(RootRef(kStartPanel, "StartPanel", "middleRoot"), "middle");
    EXPECT_EQ(RootRef(kMilestones, "LiChengBeiPanel", "pfItem"), "LichenbeiData");
    for (std::string_view path : {std::string_view(TutorialNode_2::kMilestoneBtnPath), std::string_view(TutorialNode_2::kMilestonePanelPath)})
        EXPECT_EQ(path.rfind("Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/", 0), 0u) << path;
    EXPECT_EQ(std::string(TutorialNode_2::kMilestoneBtnPath).substr(63), "FightPanel/top/LichenBtn");
    EXPECT_EQ(std::string(TutorialNode_2::kSaveBtnPath), "Dialog/DialogRoot/NormalUI/endlessOverPanel/anime/Panel/saveBtn");
    EXPECT_EQ(std::string(TutorialNode_1::kStonePath).substr(37), " 界面功能/gridBg (2)/石头/矩形_9_拷贝_144");
    EXPECT_EQ(std::string(TutorialNode_3::kMineTapPath).substr(45), "MiningPanel(Clone)/Mining/Mine/tapButton");
}

TEST(TutorialTemplates, OverlayHoldsEveryChildItsCodeLooksUp) {
    const std::set<std::string> paths = PathsOf("ui_prefab/common/TutorialPanel");
    for (const char* p : {"steps/Step1", "steps/Step2", "steps/Step3", "msgBox/msg", "msgBox/continue", "btn", "mask",
                          "rect_mask", "circle_mask", "finger", "arrowObj", "arrow", "highLightObjRoot"})
        EXPECT_TRUE(paths.count(p)) << p;
    // A click passed on through the button skips the overlay's own images by their names.
    for (const std::string& p : paths) {
        const std::string leaf = p.substr(p.rfind('/') + 1);
        if (leaf == "mask" || leaf == "rect_mask" || leaf == "circle_mask") continue;
        EXPECT_EQ(leaf.find("mask"), std::string::npos) << p;
    }
}
