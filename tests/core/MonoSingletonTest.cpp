// Component singletons: found or created on first read, kept across scene changes, and a
// second copy removing itself.
#include "core/MonoSingleton.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

// Test singleton that records how often Init ran and which instance it saw. The records are static
// so that they can be read without calling Instance(), which might create the object.
class Keeper : public MonoSingleton<Keeper> {
public:
    void Init() override {
        ++inits;
        // Reading Instance here needs the pointer to be set before Init is called; otherwise this
        // read would start making another one.
        seenInInit = &Instance();
    }
    void Dispose() override {}

    static inline int inits = 0;
    static inline Keeper* seenInInit = nullptr;
};

class MonoSingletonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Statics outlive a test, so the counts start afresh each time.
        Keeper::inits = 0;
        Keeper::seenInInit = nullptr;
    }
};

TEST_F(MonoSingletonTest, FirstReadMakesAnObjectNamedAfterTheClassAndRunsInit) {
    Keeper& keeper = Keeper::Instance();
    EXPECT_EQ(keeper.gameObject()->name(), "Keeper");
    EXPECT_EQ(Keeper::inits, 1);
    EXPECT_EQ(Keeper::seenInInit, &keeper);  // Init reading Instance gets the one being made
    EXPECT_EQ(&Keeper::Instance(), &keeper);
    EXPECT_EQ(Keeper::inits, 1);
    EXPECT_EQ(keeper.gameObject()->scene(), &app().scenes().persistentScene());
}

TEST_F(MonoSingletonTest, ComponentPlacedInASceneBecomesTheInstance) {
    engine::GameObject* placed = engine::GameObject::Create("Clock");
    Keeper* keeper = placed->AddComponent<Keeper>();
    // Instance() must adopt the placed component instead of making a second object; the count of 1
    // shows that it was initialised just once.
    EXPECT_EQ(&Keeper::Instance(), keeper);
    EXPECT_EQ(Keeper::inits, 1);
}

TEST_F(MonoSingletonTest, SecondCopyDestroysItsOwnObject) {
    Keeper& first = Keeper::Instance();
    engine::GameObject* later = engine::GameObject::Create("LaterScene");
    // A Ref can still be asked after its object is destroyed, which the raw pointer does not
    // allow.
    engine::Ref<engine::GameObject> laterRef(later);
    later->AddComponent<Keeper>();
    EXPECT_FALSE(laterRef.Get());
    EXPECT_EQ(&Keeper::Instance(), &first);
    // The second copy removed itself without running Init, and the first stays the instance.
    EXPECT_EQ(Keeper::inits, 1);
    StepFrame();
}

TEST_F(MonoSingletonTest, InstanceSurvivesASceneSwitch) {
    app().scenes().Register("BattleScene", [] { engine::GameObject::Create("BattleRoot"); });
    engine::Ref<Keeper> keeper(&Keeper::Instance());
    app().scenes().LoadScene("BattleScene");
    // The switch needs frames to complete. The assertion below confirms that it happened, since
    // otherwise survival would prove nothing.
    StepFrame(2);
    ASSERT_EQ(app().scenes().activeSceneName(), "BattleScene");
    EXPECT_TRUE(keeper.Get());
    EXPECT_EQ(&Keeper::Instance(), keeper.Get());
}

}  // namespace
