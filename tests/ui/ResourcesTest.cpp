// Loading by path and type, the preloaded templates, and scene entry.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "ui/PrefabManager.h"
#include "ui/ResourceManager.h"
#include "ui/dialogs/DamageText.h"

namespace {

// Checks that assets are found by path and type together, that PrefabManager builds objects only
// for names in its table, and that ResourceManager refuses scene changes that make no sense. The
// tests work on the managers' shared instances on top of the fixture's screen tree.
class ResourcesTest : public UiFixture {};

TEST_F(ResourcesTest, ATemplatePathAskedAsASpriteGivesNothing) {
    auto& resources = ResourceManager::Instance();
    EXPECT_TRUE(resources.Load<engine::Template>("ui_prefab/panel/MainPanel"));
    // The path exists but holds another type, so the answer is null and not a wrongly cast asset.
    EXPECT_FALSE(resources.Load<engine::Sprite>("ui_prefab/panel/MainPanel"));
    EXPECT_TRUE(resources.Load<engine::Sprite>("image/tower/05"));
    EXPECT_FALSE(resources.Load<engine::Template>("ui_prefab/panel/Nothing"));
    // The same stored asset each time.
    EXPECT_EQ(resources.Load<engine::Sprite>("image/tower/05"), resources.Load<engine::Sprite>("image/tower/05"));
}

TEST_F(ResourcesTest, DamageTextTwiceGivesTwoIndependentObjects) {
    engine::GameObject& monster = SpawnUI("Monster");
    engine::GameObject* a = PrefabManager::Instance().Create("DamageText", &monster);
    engine::GameObject* b = PrefabManager::Instance().Create("DamageText", &monster);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), &monster);
    // Each copy's text reference must lead to its own label; a shared one would let one hit
    // overwrite another's number.
    EXPECT_NE(a->GetComponent<DamageText>()->text.Get(), b->GetComponent<DamageText>()->text.Get());
    EXPECT_EQ(monster.childCount(), 2u);
}

TEST_F(ResourcesTest, ANameOutsideTheTableCreatesNothing) {
    // This template does load by path, as the first test shows, but its name is not in the table.
    EXPECT_EQ(PrefabManager::Instance().Create("MainPanel", nullptr), nullptr);
    EXPECT_EQ(PrefabManager::templatePaths().size(), 14u);
    // A table entry whose template is missing stays empty.
    EXPECT_EQ(PrefabManager::Instance().Create("Card", nullptr), nullptr);
}

TEST_F(ResourcesTest, EnteringTheCurrentOrLoadingSceneAnswersFalse) {
    // The scene's content is made by this function, so no scene asset is needed.
    app().scenes().Register("BattleScene", [] { engine::GameObject::Create("Battle"); });
    auto& resources = ResourceManager::Instance();
    EXPECT_TRUE(resources.EnterScene("BattleScene"));
    EXPECT_FALSE(resources.EnterScene("BattleScene"));  // still loading
    // Entering is not immediate; the scene becomes active within these two frames.
    StepFrame(2);
    EXPECT_EQ(app().scenes().activeSceneName(), "BattleScene");
    EXPECT_FALSE(resources.EnterScene("BattleScene"));  // the current one
    EXPECT_FALSE(resources.EnterScene("NoSuchScene"));
    // The persistent screen tree survives the switch.
    EXPECT_NE(engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI"), nullptr);
}

}  // namespace
