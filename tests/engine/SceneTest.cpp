/*
 * Drives the scene manager through registered builders and stepped frames, covering switches, the
 * first scene, held-back loads and refused requests. Each builder creates one root with a
 * HookRecorder, whose journal shows the order in which objects are torn down and built.
 */
#include <gtest/gtest.h>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/AsyncOperation.h"
#include "support/EngineFixture.h"
#include "HookRecorder.h"

using engine::GameObject;
using engine::Ref;

class Scenes : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The journal is reached through a free function and not owned by the fixture, so entries
        // from an earlier test are dropped here.
        Journal().clear();
        app().scenes().Register("Loading", [] { GameObject::Create("LoadingRoot")->AddComponent<HookRecorder>(); });
        app().scenes().Register("GameRoot", [] { GameObject::Create("GameRoot")->AddComponent<HookRecorder>(); });
    }
};

TEST_F(Scenes, SwitchReplacesTheSceneButKeepsPersistentObjects) {
    app().scenes().LoadScene("Loading");
    StepFrame();
    EXPECT_EQ(app().scenes().activeSceneName(), "Loading");
    GameObject& keep = Spawn("Dialog");
    engine::DontDestroyOnLoad(&keep);
    // The Ref is taken while the object lives and tests false once it is destroyed, which the
    // check after the switch relies on.
    Ref<GameObject> loadingRoot = GameObject::FindGlobal("LoadingRoot");
    ASSERT_TRUE(loadingRoot);

    app().scenes().LoadScene("GameRoot");
    // Cleared between the request and the frame that carries it out, so the journal holds the
    // switch alone.
    Journal().clear();
    StepFrame();
    EXPECT_EQ(app().scenes().activeSceneName(), "GameRoot");
    EXPECT_FALSE(loadingRoot);
    EXPECT_EQ(GameObject::FindGlobal("Dialog"), &keep);
    EXPECT_NE(GameObject::FindGlobal("GameRoot"), nullptr);
    EXPECT_EQ(keep.scene(), &app().scenes().persistentScene());
    // The old scene's objects are torn down before the new scene is built.
    EXPECT_EQ(JournalWithout({"Update", "LateUpdate", "Start"}),
              (std::vector<std::string>{"LoadingRoot.OnDisable", "LoadingRoot.OnDestroy", "GameRoot.Awake", "GameRoot.OnEnable"}));
}

// The start-up's first scene is built at once, so that the first frame draws it; an unknown
// name changes nothing.
TEST_F(Scenes, TheFirstSceneIsBuiltBeforeTheFirstFrame) {
    app().scenes().OpenFirstScene("Nowhere");
    EXPECT_EQ(app().scenes().activeSceneName(), "");
    app().scenes().OpenFirstScene("Loading");
    EXPECT_EQ(app().scenes().activeSceneName(), "Loading");
    EXPECT_NE(GameObject::FindGlobal("LoadingRoot"), nullptr);
    // No StepFrame has run here, so the scene was built inside OpenFirstScene itself.
    EXPECT_FALSE(app().scenes().isLoading());
}

TEST_F(Scenes, HeldBackLoadWaitsAtNinetyPercent) {
    auto op = app().scenes().LoadSceneAsync("GameRoot");
    ASSERT_TRUE(op);
    // Set before any frame runs, since the load could otherwise activate during the first step.
    op->allowSceneActivation = false;
    EXPECT_TRUE(app().scenes().isLoading());
    EXPECT_EQ(app().scenes().loadingSceneName(), "GameRoot");
    StepFrame(60);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    int completions = 0;
    // Registered while the load is still held, so the count of 1 shows that completion is reported
    // once, on activation.
    op->OnCompleted([&](engine::AsyncOperation&) { ++completions; });
    op->allowSceneActivation = true;
    StepFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(app().scenes().isLoading());
}

TEST_F(Scenes, UnknownSceneIsRefusedAndLogged) {
    EXPECT_EQ(app().scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(logs().Count(engine::LogLevel::Error, "Nowhere"), 1u);
}

TEST_F(Scenes, OnlyRootsArePersistent) {
    GameObject& root = Spawn("Root");
    GameObject& child = Spawn("Child", &root);
    // A child is refused with one warning and stays under its parent.
    engine::DontDestroyOnLoad(&child);
    EXPECT_EQ(child.parent(), &root);
    EXPECT_EQ(logs().Count(engine::LogLevel::Warning), 1u);
}
