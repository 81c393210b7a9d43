// Object pools: the named pools of PoolManager and the plain list pool.
#include "core/Pool.h"
#include "core/PoolManager.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/object/GameObject.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Gives each test its own inactive SoundPlayer template, created after the base SetUp has run. The
// tests read PoolManager through its singleton, while Pool is built locally where it is needed.
class PoolTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        prefab = GameObject::Create("SoundPlayer");
        // Because the template is inactive, an active copy proves that GetObject switched it on.
        prefab->SetActive(false);
    }
    PoolManager& pools() { return PoolManager::Instance(); }

    GameObject* prefab = nullptr;
};

// The exact name matters because ReuseObject gets only the object, so its name is what leads back
// to the right pool.
TEST_F(PoolTest, FreshCopyCarriesTheTemplatesExactNameUnderThePoolRoot) {
    GameObject* got = pools().GetObject(prefab, {3.0f, -2.0f});
    ASSERT_NE(got, nullptr);
    EXPECT_NE(got, prefab);
    EXPECT_EQ(got->name(), "SoundPlayer");
    EXPECT_TRUE(got->activeSelf());
    ASSERT_NE(pools().PoolRoot(), nullptr);
    EXPECT_EQ(pools().PoolRoot()->name(), "PoolGo");
    EXPECT_EQ(got->parent(), pools().PoolRoot());
    EXPECT_EQ(got->transform().localPosition(), (engine::Vec2{3.0f, -2.0f}));
}

// Waiting objects form a queue: a goes in before b, so a comes out first, where a stack would give
// b. The third take finds nothing waiting and makes a new copy.
TEST_F(PoolTest, GivenBackObjectsComeOutInTheOrderTheyWentIn) {
    GameObject* a = pools().GetObject(prefab, {});
    GameObject* b = pools().GetObject(prefab, {});
    pools().ReuseObject(a);
    pools().ReuseObject(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), pools().PoolRoot());
    EXPECT_EQ(pools().Waiting("SoundPlayer"), 2u);

    // A reused object moves from the pool root to the parent given with the take, and gets the new
    // position.
    GameObject* parent = GameObject::Create("HUD");
    GameObject* first = pools().GetObject(prefab, {1.0f, 1.0f}, parent);
    GameObject* second = pools().GetObject(prefab, {}, parent);
    GameObject* third = pools().GetObject(prefab, {}, parent);
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);
    EXPECT_NE(third, a);
    EXPECT_NE(third, b);
    EXPECT_EQ(first->parent(), parent);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().localPosition(), (engine::Vec2{1.0f, 1.0f}));
}

// Giving back needs no earlier take: the object's own name picks the pool, here "Loose". A null is
// accepted, and the last call passes simply by returning.
TEST_F(PoolTest, ObjectNeverTakenCanBeGivenBack) {
    GameObject* loose = GameObject::Create("Loose");
    pools().ReuseObject(loose);
    EXPECT_EQ(pools().Waiting("Loose"), 1u);
    EXPECT_FALSE(loose->activeSelf());
    pools().ReuseObject(nullptr);
}

TEST_F(PoolTest, WaitingObjectDestroyedElsewhereIsNeverHandedOut) {
    GameObject* a = pools().GetObject(prefab, {});
    pools().ReuseObject(a);
    engine::Destroy(a);
    // The step lets the destruction finish while the pool's entry for the object still stands, so
    // the next take has to pass over a dead entry.
    StepFrame();
    GameObject* got = pools().GetObject(prefab, {});
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->activeSelf());
    EXPECT_FALSE(got->IsDestroyed());
}

TEST_F(PoolTest, ClearPoolDestroysWhatWaitsAndKeepsThePool) {
    // A Ref reads as null once its object is destroyed, so the checks below need neither a raw
    // pointer nor a frame step.
    Ref<GameObject> a(pools().GetObject(prefab, {}));
    pools().ReuseObject(a.Get());
    pools().ClearPool("");
    pools().ClearPool("Unknown");
    EXPECT_TRUE(a.Get());
    pools().ClearPool("SoundPlayer");
    EXPECT_FALSE(a.Get());
    EXPECT_EQ(pools().Waiting("SoundPlayer"), 0u);
    // The emptied pool still works: a new copy is made, given back and counted.
    pools().ReuseObject(pools().GetObject(prefab, {}));
    EXPECT_EQ(pools().Waiting("SoundPlayer"), 1u);
}

// Clear takes the root along with the waiting objects, so code must not keep a PoolRoot pointer
// across it. The root comes back under the same name with the next take.
TEST_F(PoolTest, ClearDestroysTheRootAndTheNextTakeMakesANewOne) {
    Ref<GameObject> a(pools().GetObject(prefab, {}));
    pools().ReuseObject(a.Get());
    Ref<GameObject> oldRoot(pools().PoolRoot());
    pools().Clear();
    EXPECT_FALSE(a.Get());
    EXPECT_FALSE(oldRoot.Get());
    EXPECT_EQ(pools().Waiting("SoundPlayer"), 0u);
    StepFrame();
    GameObject* got = pools().GetObject(prefab, {});
    ASSERT_NE(pools().PoolRoot(), nullptr);
    EXPECT_EQ(pools().PoolRoot()->name(), "PoolGo");
    EXPECT_EQ(got->parent(), pools().PoolRoot());
}

// Taking by Template and giving back by object meet in one pool, since the copy bears the name
// written in the template. The second take therefore returns the same object.
TEST_F(PoolTest, CopyOfALoadedTemplateGoesBackIntoItsPool) {
    auto tpl = engine::Template::Parse(R"({"name": "SoundPlayer", "active": false})", "test/SoundPlayer");
    ASSERT_TRUE(tpl);
    GameObject* got = pools().GetObject(tpl, {});
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name(), "SoundPlayer");
    EXPECT_TRUE(got->activeSelf());
    pools().ReuseObject(got);
    EXPECT_EQ(pools().GetObject(tpl, {}), got);
}

// Each null is typed, so both overloads of GetObject are reached.
TEST_F(PoolTest, NoTemplateGivesNothing) {
    EXPECT_EQ(pools().GetObject(static_cast<const GameObject*>(nullptr), {}), nullptr);
    EXPECT_EQ(pools().GetObject(std::shared_ptr<const engine::Template>(), {}), nullptr);
}

TEST_F(PoolTest, ListPoolHandsOutTheFirstInactiveObject) {
    Pool pool;
    GameObject* objs[3];
    for (int i = 0; i < 3; ++i) {
        objs[i] = GameObject::Create("DamageText");
        objs[i]->SetActive(false);
        pool.Add(objs[i]);
        EXPECT_TRUE(objs[i]->activeSelf());
    }
    // All three are in use, and this pool makes no copies of its own, so the answer is null.
    EXPECT_EQ(pool.GetInactive(), nullptr);
    // The order of recycling doesn't count: 2 goes back before 0, yet 0 comes out first because
    // the search follows the order of Add. Objects handed out stay in the list, hence the final
    // count of 3.
    pool.Recycle(objs[2]);
    pool.Recycle(objs[0]);
    EXPECT_EQ(pool.GetInactive(), objs[0]);
    EXPECT_TRUE(objs[0]->activeSelf());
    EXPECT_EQ(pool.GetInactive(), objs[2]);
    EXPECT_EQ(pool.GetInactive(), nullptr);
    EXPECT_EQ(pool.Count(), 3u);
}

// Clear only drops the list's pointers. The recycled object lives on, and whoever holds it must
// still see to its end.
TEST_F(PoolTest, ListPoolClearForgetsWithoutDestroying) {
    Pool pool;
    GameObject* text = GameObject::Create("DamageText");
    pool.Add(text);
    pool.Recycle(text);
    pool.Clear();
    EXPECT_EQ(pool.GetInactive(), nullptr);
    EXPECT_FALSE(text->IsDestroyed());
}

TEST_F(PoolTest, ListPoolSkipsObjectsDestroyedMeanwhile) {
    Pool pool;
    GameObject* gone = GameObject::Create("Bullet");
    GameObject* kept = GameObject::Create("Bullet");
    pool.Add(gone);
    pool.Add(kept);
    pool.Recycle(gone);
    pool.Recycle(kept);
    // No frame step follows, so the object is only marked as destroyed. The search must skip it
    // already, and its entry goes too: the count falls from 2 to 1.
    engine::Destroy(gone);
    EXPECT_EQ(pool.GetInactive(), kept);
    EXPECT_EQ(pool.Count(), 1u);
}

}  // namespace
