// Every shipped screen template, built in the running game on the reference screen and on a
// tall phone with a notch, is checked as a player reads it: nothing outside its frame or
// under the notch, no text over text, readable contrast, no label under its own pictures.
// The start screen's pages are checked in its middle, where they are shown. New templates
// under assets/ui_prefab and assets/prefab are picked up as they land.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Settings.h"
#include "panels/progression/StartPanel.h"
#include "startup/startAnimePanel.h"
#include "support/LayoutCheck.h"
#include "ui/PrefabManager.h"
#include "ui/UIManager.h"

namespace {

using Shape = ScreenShape;

// Resource paths ("ui_prefab/panel/MainPanel") of every template in the repository's assets.
std::vector<std::string> ShippedTemplates() {
    std::vector<std::string> out;
    const std::filesystem::path assets = engine::Resources::roots().back();
    for (const char* folder : {"ui_prefab", "prefab"}) {
        if (!std::filesystem::exists(assets / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::string path = std::filesystem::relative(entry.path(), assets).replace_extension().generic_string();
            out.push_back(std::move(path));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Resource paths of the start screen's pages, which it shows in its middle, below its header.
std::vector<std::string> StartScreenPages() {
    std::vector<std::string> out;
    for (const auto& [name, path] : PrefabManager::templatePaths())
        if (std::find(StartPanel::PageNames.begin(), StartPanel::PageNames.end(), name) != StartPanel::PageNames.end())
            out.push_back(path);
    return out;
}

class LayoutCheckTest : public BattleScreenFixture, public testing::WithParamInterface<Shape> {
protected:
    LayoutCheckTest() { screenSize = GetParam().size; }

    void SetUp() override {
        BattleScreenFixture::SetUp();
        engine::Settings::Set(engine::Screen::kNotchHeightSetting, std::to_string(GetParam().notch));
        StartGame();
        StepFrame(3);
    }
};

TEST_P(LayoutCheckTest, EveryShippedTemplateReadsCleanly) {
    const std::vector<std::string> templates = ShippedTemplates();
    ASSERT_GT(templates.size(), 50u) << "the repository's templates were not found";
    engine::GameObject* layer = engine::GameObject::FindGlobal(UIManager::kNormalRootPath);
    ASSERT_TRUE(layer);
    engine::GameObject* middle = engine::GameObject::FindGlobal(std::string(UIManager::kNormalRootPath) + "/StartPanel/middle");
    ASSERT_TRUE(middle) << "the start screen is not open";
    const std::vector<std::string> pages = StartScreenPages();
    ASSERT_EQ(pages.size(), StartPanel::PageNames.size()) << "a page of the start screen has no template";
    std::string report;
    for (const std::string& path : templates) {
        auto original = engine::Resources::Load<engine::Template>(path);
        if (!original) {
            report += path + ": does not load\n";
            continue;
        }
        // Alone on the screen's dialog layer, over the start screen as a player meets it; a
        // page of the start screen in its middle instead of the page shown there.
        const bool page = std::find(pages.begin(), pages.end(), path) != pages.end();
        std::vector<engine::GameObject*> hidden;
        if (page)
            for (std::size_t i = 0; i < middle->childCount(); ++i)
                if (engine::GameObject* shown = middle->GetChild(i); shown->activeSelf()) {
                    shown->SetActive(false);
                    hidden.push_back(shown);
                }
        engine::GameObject* made = engine::Instantiate(original, page ? middle : layer);
        if (!made) {
            report += path + ": does not build\n";
            continue;
        }
        StepFrame(2);
        // Built bare: what the opening code fills in (pictures, listeners) is checked on the
        // screens opened as the game opens them.
        LayoutCheckOptions bare;
        bare.bare = true;
        if (!made->IsDestroyed()) report += DescribeFindings(path, CheckLayout(*made, bare));
        engine::Destroy(made);
        for (engine::GameObject* shown : hidden) shown->SetActive(true);
        StepFrame();
    }
    if (!report.empty()) ADD_FAILURE() << "on the " << GetParam().name << " screen:\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheckTest, testing::ValuesIn(kScreenShapes),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
