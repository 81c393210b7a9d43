// Every sprite name the shipped templates and the tables name has a picture a player can
// read: an icon of the set, or a drawn stand-in that shows at most a number, never letters of
// its own name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpritePlaceholders.h"
#include "engine/render/Texture.h"
#include "panels/quests/QuestDialogs.h"
#include "support/EngineFixture.h"
#include "support/IconSetSwitch.h"
#include "support/PictureMeanings.h"
#include "tables/Table_MiningFighting_bossData.h"
#include "tables/Table_RankEndlessTechniqueData.h"
#include "tables/Table_artifact.h"
#include "tables/Table_bossData.h"
#include "tables/Table_chapterData.h"
#include "tables/Table_endless_skill.h"
#include "tables/Table_icon.h"
#include "tables/Table_mining_skill.h"
#include "tables/Table_normalChapter1.h"
#include "tables/Table_normalChapter2.h"
#include "tables/Table_skill.h"
#include "tables/Table_technique.h"
#include "ui/dialogs/Reward.h"

namespace {

// Every "sprite" value in the templates under the shipped assets folder.
void TemplateSprites(std::set<std::string>& names) {
    const std::filesystem::path assets = engine::Resources::DefaultRoots().back();
    for (const char* folder : {"ui_prefab", "prefab"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const auto j = nlohmann::json::parse(in, nullptr, false);
            std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& v) {
                if (v.is_object()) {
                    if (auto s = v.find("sprite"); s != v.end() && s->is_string() && !s->get<std::string>().empty())
                        names.insert(s->get<std::string>());
                    for (const auto& [key, child] : v.items()) walk(child);
                } else if (v.is_array()) {
                    for (const auto& child : v) walk(child);
                }
            };
            walk(j);
        }
}

// The names the tables and the game's code build.
void TableSprites(std::set<std::string>& names) {
    for (const auto& [code, row] : Table_bossData::Rows()) names.insert("image/monster/" + row.code);
    for (const auto& [id, row] : Table_MiningFighting_bossData::Rows()) {
        for (const auto& monster : row.monsterIds) names.insert("image/monster/" + monster);
        for (const auto& bg : row.bgIds) names.insert("image/bg/" + bg);
    }
    for (const auto* rows : {&Table_normalChapter1::Rows(), &Table_normalChapter2::Rows()})
        for (const auto& [key, row] : *rows) {
            names.insert("image/monster/" + row.monster);
            names.insert("image/bg/" + row.bg);
        }
    for (const auto& [id, row] : Table_icon::Rows()) names.insert("image/tx/" + row.name);
    for (const auto& [id, row] : Table_chapterData::Rows()) names.insert("image/chapter/" + row.image);
    for (const auto* rows : {&Table_skill::Rows(), &Table_endless_skill::Rows(), &Table_mining_skill::Rows()})
        for (const auto& [id, row] : *rows) {
            names.insert("image/buffUI/" + row.icon);
            if (row.duration > 0) names.insert("image/buffUI/" + std::to_string(row.id));  // auras show their skill's id
            names.insert("image/skillLevel/" + std::to_string(row.level));
        }
    for (const auto& [key, row] : Table_technique::Rows()) names.insert("image/kejiUI/" + row.icon);
    for (const auto& [key, row] : Table_RankEndlessTechniqueData::Rows()) names.insert("image/kejiUI/" + row.iconName);
    for (const auto& [id, row] : Table_artifact::Rows()) {
        names.insert("image/ArtifactIcon/" + std::to_string(row.level));
        names.insert("image/godQi/" + std::to_string(row.level));
    }
    for (const auto& [type, path] : Reward::IconPathDic())
        if (type != RewardType::ZORBIT_TYPE) names.insert(path);
    for (const char* kind : {"tupo", "coin", "fs"}) names.insert(FinishQuestDialog::KindIcon(kind));
    // Built in code from fixed parts: the ranking gifts, milestones, workshop, doors, results.
    for (int i = 1; i <= 3; ++i) names.insert("image/RankGift/礼盒" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) names.insert("image/workshop/factory" + std::to_string(i));
    for (const char* name : {"image/workshop/mine", "image/workshop/zorbitGift", "image/workshop/fingerLeft",
                             "image/workshop/fingerRight", "image/res_pop1", "image/quality_green", "image/quality_blue",
                             "image/quality_purple", "image/lichengbei/shurukuang", "image/lichengbei/shurukuang1", "image/门1",
                             "image/门2", "image/门3", "image/门bian3", "image/chengg", "image/失败", "image/石头", "image/buffUI/7"})
        names.insert(name);
}

bool AllDigits(const std::string& s) { return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); }

class SpriteNamesTest : public EngineFixture {};

TEST_F(SpriteNamesTest, EveryNameOfTheTemplatesAndTablesShowsAPictureAndNoCodeName) {
    std::set<std::string> names;
    TemplateSprites(names);
    TableSprites(names);
    ASSERT_GT(names.size(), 150u) << "the templates and tables were read";
    ASSERT_TRUE(IconSetInstalled()) << "the icon set is not installed: run scripts/setup";
    // Result banners carry the game's own word on them, as the screens around them expect.
    const std::set<std::string> bannerWords{"失败", "成功"};
    std::set<std::string> monsterIcons;
    int icons = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        if (name.back() == '/') continue;  // a row without a picture (an unused technique) shows none
        const auto look = engine::SpritePlaceholders::Describe(name);
        ASSERT_TRUE(look.matched);
        EXPECT_NE(look.kind, "missing") << "no rule draws it";
        if (!look.icon.empty()) {
            EXPECT_TRUE(look.iconDrawn) << "the set has no icon " << look.icon;
            ++icons;
        }
        EXPECT_TRUE(look.label.empty() || AllDigits(look.label) || bannerWords.count(look.label))
            << "draws the letters \"" << look.label << "\"";
        EXPECT_TRUE(look.badge.empty() || AllDigits(look.badge)) << "badge \"" << look.badge << "\"";
        EXPECT_TRUE(engine::Sprite::Load(name)) << "no picture";
        if (name.rfind("image/monster/", 0) == 0) {
            EXPECT_TRUE(look.iconDrawn) << "monsters are creatures of the set";
            EXPECT_TRUE(monsterIcons.insert(look.icon).second) << look.icon << " stands for two monsters";
        }
    }
    EXPECT_GT(icons, 100) << "most pictures come from the set";
    // Zorbit tiles keep their numbered faces.
    for (const char* tile : {"image/tower/01", "image/tower/12", "image/tx/TX-Z03"}) {
        const auto look = engine::SpritePlaceholders::Describe(tile);
        EXPECT_EQ(look.kind, "tile") << tile;
        EXPECT_TRUE(look.icon.empty()) << tile;
        EXPECT_TRUE(AllDigits(look.label)) << tile;
    }
    EXPECT_EQ(logs().CountContaining("no picture for the sprite"), 0u);
}

// The picture of the icon set a name shows ("" none).
std::string IconOf(const std::string& name) {
    const auto look = engine::SpritePlaceholders::Describe(name);
    return look.iconDrawn ? look.icon : "";
}

std::set<std::string> ShippedNames() {
    std::set<std::string> names;
    TemplateSprites(names);
    TableSprites(names);
    return names;
}

TEST_F(SpriteNamesTest, NoPictureMeansTwoThings) {
    ASSERT_TRUE(IconSetInstalled()) << "the icon set is not installed: run scripts/setup";
    const std::set<std::string> names = ShippedNames();
    std::set<std::string> pictures;
    for (const std::string& name : names) pictures.insert(IconOf(name));
    ASSERT_GT(pictures.size(), 50u) << "the pictures were read";
    EXPECT_EQ(DescribeSharedPictures(PicturesWithTwoMeanings(names, IconOf)), "");
}

// The check on the shipped names with one name drawn as another's picture: it reports the
// picture exactly when the two names mean different things.
TEST_F(SpriteNamesTest, ThePictureCheckFindsAPictureGivenASecondMeaning) {
    ASSERT_TRUE(IconSetInstalled()) << "the icon set is not installed: run scripts/setup";
    struct Plant {
        const char* name;
        const char* drawnAs;
        bool reported;
    };
    const Plant plants[] = {
        {"image/道具-突破石", "image/fushi", true},           // break stones as rune stones
        {"ui/icon/recommended", "ui/icon/star", true},       // the quest's mark as the academy's star
        {"image/monster/A02", "image/monster/A01", true},    // two monsters alike
        {"image/workshop/zorbitGift", "image/RankGift/礼盒1", false},  // both gift boxes
        {"image/tx/TX-A01", "image/monster/A01", false},     // a monster's avatar is that monster
    };
    const std::set<std::string> names = ShippedNames();
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.name);
        ASSERT_TRUE(names.count(plant.name) && names.count(plant.drawnAs)) << "both names are shown by the game";
        const auto planted = [&](const std::string& name) { return IconOf(name == plant.name ? plant.drawnAs : name); };
        const auto found = PicturesWithTwoMeanings(names, planted);
        const std::string icon = IconOf(plant.drawnAs);
        const bool reported = std::any_of(found.begin(), found.end(), [&](const SharedPicture& shared) {
            return shared.picture == icon && std::any_of(shared.nameByMeaning.begin(), shared.nameByMeaning.end(),
                                                         [&](const auto& entry) { return entry.second == plant.name; });
        });
        EXPECT_EQ(reported, plant.reported) << DescribeSharedPictures(found);
    }
}

// The tutorial's pointers are placed by their pivots on what they point at: each of the
// shipped template, drawn at its size, has its tip (its topmost or lowest pixels) there.
TEST_F(SpriteNamesTest, TheTutorialPointersHaveTheirTipsAtTheirPivots) {
    ASSERT_TRUE(IconSetInstalled()) << "the icon set is not installed: run scripts/setup";
    std::ifstream in(engine::Resources::DefaultRoots().back() / "ui_prefab/common/TutorialPanel.json");
    const auto panel = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(panel.is_object());
    struct Case {
        const char* name;
        bool pointsUp;
    };
    for (const Case& c : {Case{"finger", true}, Case{"arrowObj", false}}) {
        SCOPED_TRACE(c.name);
        nlohmann::json pointer;
        for (const auto& child : panel.value("children", nlohmann::json::array()))
            if (child.value("name", "") == c.name) pointer = child;
        ASSERT_TRUE(pointer.is_object()) << "the tutorial screen has it";
        const auto& rect = pointer.at("rect");
        const float width = rect.at("size")[0].get<float>(), height = rect.at("size")[1].get<float>();
        const float pivotX = rect.at("pivot")[0].get<float>(), pivotY = rect.at("pivot")[1].get<float>();
        const std::string name = pointer.at("components")[0].at("sprite").get<std::string>();
        EXPECT_TRUE(engine::SpritePlaceholders::Describe(name).iconDrawn) << name;
        auto sprite = engine::Sprite::Load(name);
        ASSERT_TRUE(sprite);
        auto drawn = sprite->TextureFor({width, height});
        ASSERT_TRUE(drawn);
        int tipX = -1, tipY = -1;
        for (int i = 0; i < drawn->height() && tipY < 0; ++i) {
            const int y = c.pointsUp ? i : drawn->height() - 1 - i;
            int first = -1, last = -1;
            for (int x = 0; x < drawn->width(); ++x)
                if (engine::PixelA(drawn->At(x, y)) > 128) {
                    if (first < 0) first = x;
                    last = x;
                }
            if (first >= 0) tipX = (first + last) / 2, tipY = y;
        }
        ASSERT_GE(tipY, 0) << "it is drawn";
        // In shares of the picture, which is stretched over the rect; texture rows run down
        // from the top, the pivot counts up from the bottom.
        EXPECT_NEAR((tipX + 0.5f) / drawn->width(), pivotX, 0.12f) << "across";
        EXPECT_NEAR((tipY + 0.5f) / drawn->height(), 1.0f - pivotY, 0.1f) << "down";
    }
}

}  // namespace
