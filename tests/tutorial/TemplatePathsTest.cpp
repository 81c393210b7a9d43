// The objects the chains point at are looked up by name in the screens' templates; these
// names must stay as the chains expect them, and the overlay's template must hold every
// child its code looks up.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Every object path of a template, relative to its root ("BattleRoot/gridBg").
std::set<std::string> PathsOf(const std::string& file) {
    std::ifstream in("assets/" + file + ".json");
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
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

bool HasNameBelow(const std::set<std::string>& paths, const std::string& below, const std::string& name) {
    for (const std::string& p : paths)
        if (p.rfind(below + "/", 0) == 0 && (p.size() >= name.size() + 1) &&
            p.compare(p.size() - name.size() - 1, std::string::npos, "/" + name) == 0)
            return true;
    return false;
}

}  // namespace

TEST(TutorialTemplates, ScreensKeepTheNamesTheChainsPointAt) {
    struct Case {
        const char* file;
        const char* path;
    };
    for (Case c : {Case{"ui_prefab/panel/MainPanel", "BOSS形象/倒计时/Image"},
                   Case{"ui_prefab/panel/MainPanel", "BattleRoot/gridBg"},
                   Case{"ui_prefab/panel/MainPanel", " 界面功能/gridBg (2)/石头/矩形_9_拷贝_144"},
                   Case{"ui_prefab/panel/mainpanel/SkillSelectDialog", "Panel/dialog/CardLayout"},
                   Case{"ui_prefab/panel/startpanel/xueyuan/hechengPanel", "sv/tutorialRect"},
                   Case{"ui_prefab/panel/startpanel/xueyuan/hechengPanel", "Image/stratBtn"},
                   Case{"ui_prefab/panel/StartPanel", "bottom/toggle"},
                   Case{"ui_prefab/panel/StartPanel", "bottom/toggle (1)"},
                   Case{"ui_prefab/panel/StartPanel", "bottom/toggle (3)/Button"},
                   Case{"ui_prefab/panel/StartPanel", "middle"},
                   Case{"ui_prefab/panel/mainpanel/endlessOverPanel", "bg/panel/saveBtn"}})
        EXPECT_TRUE(PathsOf(c.file).count(c.path)) << c.file << ": " << c.path;
    EXPECT_TRUE(HasNameBelow(PathsOf("ui_prefab/panel/MainPanel"), "BattleRoot", "jinengBtnCom"));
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
