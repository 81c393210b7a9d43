// The utilities that read the object tree and the screen: a fresh engine run per test.
#include <memory>

#include <gtest/gtest.h>

#include "core/CommonMethod.h"
#include "core/Utils.h"
#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"

namespace {

using engine::GameObject;

class EngineRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ApplicationConfig config;
        config.renderer = std::make_unique<engine::NullRenderer>(engine::Vec2i{1080, 1920});
        m_app = std::make_unique<engine::Application>(std::move(config));
        Utils::ResetScreenMatch();
    }
    void TearDown() override {
        m_app.reset();
        Utils::ResetScreenMatch();
    }

    engine::NullRenderer& Screen() { return static_cast<engine::NullRenderer&>(m_app->renderer()); }
    void StepFrame() { m_app->Step(1.0 / 60.0); }

private:
    std::unique_ptr<engine::Application> m_app;
};

TEST_F(EngineRunTest, FindChildByNameSearchesBreadthFirstFromTheRootItself) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject* deep = GameObject::Create("target", GameObject::Create("B", a));
    GameObject* c = GameObject::Create("C", root);
    GameObject* shallow = GameObject::Create("target", c);
    // Depth first would meet A/B/target first; breadth first meets C/target a level higher.
    EXPECT_EQ(CommonMethod::FindChildByName(root, "target"), shallow);
    EXPECT_EQ(CommonMethod::FindChildByName(a, "target"), deep);
    EXPECT_EQ(CommonMethod::FindChildByName(root, "Root"), root);
    EXPECT_EQ(CommonMethod::FindChildByName(root, "Targe"), nullptr);
    EXPECT_EQ(CommonMethod::FindChildByName(root, ""), nullptr);
    // Inactive objects are found below a given root.
    c->SetActive(false);
    EXPECT_EQ(CommonMethod::FindChildByName(root, "target"), shallow);
    // An object destroyed this frame is no longer found, though it waits for the frame's end.
    engine::Destroy(c);
    EXPECT_EQ(CommonMethod::FindChildByName(root, "target"), deep);
    StepFrame();
    EXPECT_EQ(CommonMethod::FindChildByName(root, "target"), deep);
}

TEST_F(EngineRunTest, FindChildByNameWithoutARootFindsActiveObjectsOfLoadedScenes) {
    GameObject* first = GameObject::Create("First");
    GameObject* hidden = GameObject::Create("Panel", first);
    hidden->SetActive(false);
    GameObject* second = GameObject::Create("Second");
    GameObject* shown = GameObject::Create("Panel", GameObject::Create("Holder", second));
    EXPECT_EQ(CommonMethod::FindChildByName(nullptr, "Panel"), shown);
    EXPECT_EQ(CommonMethod::FindChildByName(nullptr, "Second"), second);
    second->SetActive(false);
    EXPECT_EQ(CommonMethod::FindChildByName(nullptr, "Panel"), nullptr);
    EXPECT_EQ(CommonMethod::FindChildByName(nullptr, ""), nullptr);
}

TEST_F(EngineRunTest, ScreenMatchIsComputedOnceFromTheScreenSize) {
    EXPECT_EQ(Utils::GetScreenMatch(), 0.0f);  // 1080 × 1920: fit the width
    Screen().SetScreenSize({1536, 2048});
    EXPECT_EQ(Utils::GetScreenMatch(), 0.0f) << "a later resize keeps the first answer";
    Utils::ResetScreenMatch();
    EXPECT_EQ(Utils::GetScreenMatch(), 1.0f);  // 1536 × 2048: fit the height
}

}  // namespace
