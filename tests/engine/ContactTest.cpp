/*
 * Runs small scenes through the engine and compares the trigger callbacks they cause with an
 * expected text log. Box and Circle build objects that carry a ContactRecorder, and each recorder
 * appends to the one log behind Heard(). A test places objects, steps frames and reads that log,
 * clearing it between phases so that each check sees only new events. The parameterized suite at
 * the end needs no scene: it builds WorldShape values by hand and calls engine::Overlaps on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TriggerListener.h"
#include "support/EngineFixture.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Vec2;
using engine::WorldShape;

namespace {

// The log lives in a function-local static, so it outlasts each test and SetUp has to empty it.
// Sharing one vector keeps the order of callbacks across different objects, which the order tests
// rely on.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Writes "self>other" for every enter and "self<other" for every exit.
class ContactRecorder : public engine::Component, public engine::ITriggerListener {
public:
    std::function<void(ContactRecorder&, Collider2D& other)> onEnter;

    void OnTriggerEnter2D(Collider2D& other) override {
        Heard().push_back(gameObject()->name() + ">" + other.gameObject()->name());
        // Runs after the entry is logged, so a hook that destroys an object cannot lose the
        // contact that triggered it. The test for an empty hook is needed because calling an empty
        // std::function throws.
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        Heard().push_back(gameObject()->name() + "<" + other.gameObject()->name());
    }
};

}  // namespace

class ContactTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Heard().clear();
    }

    // The size is the full extent around the centre: the default {10, 10} at {0, 0} covers -5 to 5
    // on both axes.
    GameObject& Box(const std::string& name, Vec2 at, Vec2 size = {10, 10}) {
        auto& o = Spawn(name);
        o.transform().SetLocalPosition(at);
        o.AddComponent<BoxCollider2D>()->size = size;
        o.AddComponent<ContactRecorder>();
        return o;
    }
    GameObject& Circle(const std::string& name, Vec2 at, float radius) {
        auto& o = Spawn(name);
        o.transform().SetLocalPosition(at);
        o.AddComponent<CircleCollider2D>()->radius = radius;
        o.AddComponent<ContactRecorder>();
        return o;
    }
    using Log = std::vector<std::string>;
};

// The circle reaches x = 4 and the box starts at x = 0, so they overlap from the first frame. A
// lasting overlap must be logged once per side, however many frames pass.
TEST_F(ContactTest, OverlappingPairEntersOnceAndAgainAfterParting) {
    auto& bullet = Circle("Bullet", {0, 0}, 4);
    Box("Monster", {5, 0});
    StepFrame(5);
    EXPECT_EQ(Heard(), (Log{"Bullet>Monster", "Monster>Bullet"}));

    Heard().clear();
    bullet.transform().SetLocalPosition({100, 0});
    StepFrame(3);
    EXPECT_EQ(Heard(), (Log{"Bullet<Monster", "Monster<Bullet"}));

    Heard().clear();
    bullet.transform().SetLocalPosition({3, 2});
    StepFrame(3);
    EXPECT_EQ(Heard(), (Log{"Bullet>Monster", "Monster>Bullet"}));
}

TEST_F(ContactTest, ContactsOfOneFrameComeInCreationOrder) {
    // Created out of spatial order, so only the creation order can explain the result.
    Box("C", {8, 0});
    // The width of 30 makes A span -23 to 7 and so reach C, which starts at 3; at the default 10
    // it would end at -3 and that pair would be missing.
    Box("A", {-8, 0}, {30, 10});
    Box("B", {0, 0});
    StepFrame();
    const Log first = Heard();
    // Pairs are ordered by their earlier-created member, then by the later one: C-A, C-B, A-B.
    // Within a pair the earlier-created object hears first.
    EXPECT_EQ(first, (Log{"C>A", "A>C", "C>B", "B>C", "A>B", "B>A"}));
}

// The bullet has no recorder, so no line starts with its name. Once Monster1's hook destroys it,
// the bullet's pair with Monster2 must stay unreported, while the pair of the two monsters still
// is.
TEST_F(ContactTest, AListenerThatDestroysTheBulletSparesItsOtherContacts) {
    auto& bullet = Spawn("Bullet");
    bullet.AddComponent<CircleCollider2D>()->radius = 2;
    auto& first = Box("Monster1", {1, 0});
    Box("Monster2", {-1, 0});
    first.GetComponent<ContactRecorder>()->onEnter = [](ContactRecorder&, Collider2D& other) {
        if (other.gameObject()->name() == "Bullet") engine::Destroy(other.gameObject());
    };
    StepFrame();
    EXPECT_EQ(Heard(), (Log{"Monster1>Bullet", "Monster1>Monster2", "Monster2>Monster1"}));
    // Further frames must add nothing: no exit for the destroyed bullet and no second enter for
    // the monsters.
    StepFrame(3);
    EXPECT_EQ(Heard().size(), 3u);
}

TEST_F(ContactTest, InactiveDisabledAndDestroyedCollidersReportNothing) {
    // Covers -50 to 50, so each of the other three boxes would be reported if it took part.
    Box("Probe", {0, 0}, {100, 100});
    auto& inactive = Box("Inactive", {1, 1});
    inactive.SetActive(false);
    auto& disabled = Box("Disabled", {2, 2});
    disabled.GetComponent<BoxCollider2D>()->SetEnabled(false);
    auto* doomed = &Box("Doomed", {3, 3});
    engine::Destroy(doomed);
    StepFrame(3);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(Heard().empty()) << Heard().front();

    inactive.SetActive(true);
    StepFrame();
    // Disabled also overlaps the box that has just been activated, so its absence here shows that
    // it is still left out.
    EXPECT_EQ(Heard(), (Log{"Probe>Inactive", "Inactive>Probe"}));
}

TEST_F(ContactTest, DeactivatingEndsAContactSilentlyAndReactivatingEntersAgain) {
    Box("A", {0, 0});
    auto& b = Box("B", {5, 0});
    StepFrame();
    Heard().clear();
    // No exit is logged for a contact that ends this way, yet it has to be forgotten, or the enter
    // expected after reactivation would not come.
    b.SetActive(false);
    StepFrame(2);
    EXPECT_TRUE(Heard().empty());
    b.SetActive(true);
    StepFrame();
    EXPECT_EQ(Heard(), (Log{"A>B", "B>A"}));
}

TEST_F(ContactTest, LayersThatDoNotCollideReportNothing) {
    auto& a = Box("A", {0, 0});
    auto& b = Box("B", {5, 0});
    // The boxes span -5 to 5 and 0 to 10 and would touch, so only the layer rule can keep the log
    // empty.
    a.GetComponent<BoxCollider2D>()->layer = 3;
    b.GetComponent<BoxCollider2D>()->layer = 4;
    engine::PhysicsSystem::Get()->SetLayerCollision(3, 4, false);
    StepFrame(2);
    EXPECT_TRUE(Heard().empty());
}

// Scenes of three layers (one kept from itself, one from another) with colliders in columns,
// as a battle's bullets fly, and scattered, some starting at the same x: the enters are every
// overlapping pair whose layers collide, found by trying every pair.
TEST_F(ContactTest, LayeredSweepFindsEveryPairThatEveryPairTried) {
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Get();
    // Of the six layer pairings, 0-0, 0-1, 1-2 and 2-2 are left to collide.
    physics->SetLayerCollision(1, 1, false);
    physics->SetLayerCollision(0, 2, false);
    std::uint32_t seed = 7;
    // A linear congruential generator on wrapping 32-bit arithmetic; with the fixed seed every run
    // builds the same scenes. The low eight bits are dropped because they repeat with short
    // periods. Results run from 0 to below - 1, so below must be positive.
    auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int scene = 0; scene < 12; ++scene) {
        std::vector<GameObject*> objects;
        for (int i = 0; i < 60; ++i) {
            const std::string name = "s" + std::to_string(scene) + "_" + std::to_string(i);
            const bool column = i % 3 != 0;
            // Two of three objects stand in columns at x = 0, 40 or 80, the rest at multiples of 4
            // up to 116, which makes equal x values common. Braces fix the order of the two draws;
            // as plain function arguments they could be drawn in either order.
            const Vec2 at = column ? Vec2{static_cast<float>(40 * next(3)), static_cast<float>(6 * next(40))}
                                   : Vec2{static_cast<float>(next(30) * 4), static_cast<float>(next(240))};
            GameObject& o = i % 2 ? Circle(name, at, 4.0f + next(8)) : Box(name, at, {8.0f + next(30), 8.0f + next(30)});
            o.GetComponent<Collider2D>()->layer = next(3);
            objects.push_back(&o);
        }
        Heard().clear();
        StepFrame(1);
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < objects.size(); ++i)
            for (std::size_t j = i + 1; j < objects.size(); ++j) {
                const Collider2D* a = objects[i]->GetComponent<Collider2D>();
                const Collider2D* b = objects[j]->GetComponent<Collider2D>();
                // The expected list uses the engine's own Overlaps, so this test is about which
                // pairs are found; the geometry itself is checked by ContactShapeTest.
                if (!physics->LayersCollide(a->layer, b->layer) || !engine::Overlaps(a->ComputeWorldShape(), b->ComputeWorldShape()))
                    continue;
                expected.push_back(objects[i]->name() + ">" + objects[j]->name());
                expected.push_back(objects[j]->name() + ">" + objects[i]->name());
            }
        std::vector<std::string> heard = Heard();
        // Sorting takes the order of callbacks out of the comparison, but a pair reported twice
        // still fails because the lengths differ.
        std::sort(heard.begin(), heard.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(heard, expected) << "scene " << scene;
        // Each pair adds two entries, so this demands at least 11 overlapping pairs.
        EXPECT_GT(expected.size(), 20u) << "scene " << scene << " has too few contacts to show anything";
        // Clears the scene before the next is built, since leftover colliders would touch the new
        // ones and add pairs the expected list lacks.
        for (GameObject* o : objects) engine::Destroy(o);
        StepFrame(1);
    }
}

TEST_F(ContactTest, ParentScaleAndRotationPlaceTheShape) {
    // The parent's scale applies to the child's offset as well as its size: 100 + 2 * 10 = 120.
    // Without it the box would span 108 to 112 and miss both circles. The circles are 6 apart in
    // y, too far to touch each other.
    auto& parent = Spawn("Parent");
    parent.transform().SetLocalPosition({100, 0});
    parent.transform().SetLocalScale({2, 2});
    auto& child = Spawn("Child", &parent);
    child.transform().SetLocalPosition({10, 0});  // world x = 120
    child.AddComponent<BoxCollider2D>()->size = {4, 4};  // world 8 x 8
    child.AddComponent<ContactRecorder>();
    Circle("Near", {125, 3}, 1.5f);  // reaches 0.5 past the box's edge at x = 124
    Circle("Far", {126, -3}, 1.5f);  // stops 0.5 short of it
    StepFrame();
    EXPECT_EQ(Heard(), (Log{"Child>Near", "Near>Child"}));
}

TEST_F(ContactTest, TemplatesSetTheColliderFields) {
    auto tpl = engine::Template::Parse(R"({"name": "Monster", "components": [
        {"type": "BoxCollider2D", "size": [20, 10], "offset": [1, 2], "layer": 3},
        {"type": "CircleCollider2D", "radius": 4}]})",
                                       "inline");
    ASSERT_TRUE(tpl) << logs().Dump();
    GameObject* monster = engine::Instantiate(tpl);
    ASSERT_TRUE(monster) << logs().Dump();
    auto* box = monster->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, (Vec2{20, 10}));
    EXPECT_EQ(box->offset, (Vec2{1, 2}));
    EXPECT_EQ(box->layer, 3);
    EXPECT_EQ(monster->GetComponent<CircleCollider2D>()->radius, 4.0f);
    // Both colliders sit on one object and are counted separately, before any frame has been
    // stepped.
    EXPECT_EQ(engine::PhysicsSystem::Get()->colliderCount(), 2u);
}

// The name becomes part of the generated test's name, so it must be unique and free of spaces and
// punctuation.
struct ShapeCase {
    const char* name;
    WorldShape a, b;
    bool overlap;
};

// halfX and halfY run from the centre to the middle of two sides, turned counterclockwise. For
// half {1, 1} at 45 degrees they are about (0.71, 0.71) and (-0.71, 0.71), and their sum is the
// corner (0, 1.41).
WorldShape BoxAt(Vec2 c, Vec2 half, float degrees = 0) {
    const float r = degrees * 3.14159265f / 180.0f;
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = c;
    s.halfX = {std::cos(r) * half.x, std::sin(r) * half.x};
    s.halfY = {-std::sin(r) * half.y, std::cos(r) * half.y};
    return s;
}

WorldShape CircleAt(Vec2 c, float radius) {
    WorldShape s;
    s.kind = WorldShape::Kind::Circle;
    s.center = c;
    s.radius = radius;
    return s;
}

class ContactShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ContactShapeTest, OverlapTest) {
    const auto& c = GetParam();
    EXPECT_EQ(engine::Overlaps(c.a, c.b), c.overlap);
    // Swapping the arguments must not change the answer, which matters most for the mixed box and
    // circle cases.
    EXPECT_EQ(engine::Overlaps(c.b, c.a), c.overlap);
}

// Shapes that merely touch count as apart. The turned box reaches 1.41 along x, past the other's
// edge at 1.3, so it overlaps there; towards the corner (1.3, 1.3), 1.84 away, it reaches only 1.
// The circle at (1.8, 1.8) is 1.13 from the box corner, more than its radius of 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ContactShapeTest,
    ::testing::Values(ShapeCase{"BoxesSharingAnEdgeDoNotOverlap", BoxAt({0, 0}, {1, 1}), BoxAt({2, 0}, {1, 1}), false},
                      ShapeCase{"BoxesOverlap", BoxAt({0, 0}, {1, 1}), BoxAt({1.9f, 0.5f}, {1, 1}), true},
                      // Their bounds overlap; a 45° turn keeps the corner clear.
                      ShapeCase{"RotatedBoxClearOfCorner", BoxAt({0, 0}, {1, 1}, 45), BoxAt({2.3f, 2.3f}, {1, 1}), false},
                      ShapeCase{"RotatedBoxReachesAlongItsDiagonal", BoxAt({0, 0}, {1, 1}, 45), BoxAt({2.3f, 0}, {1, 1}), true},
                      ShapeCase{"CirclesApart", CircleAt({0, 0}, 1), CircleAt({2, 0}, 1), false},
                      ShapeCase{"CirclesOverlap", CircleAt({0, 0}, 1), CircleAt({1.5f, 1}, 1), true},
                      ShapeCase{"CircleNearBoxCorner", BoxAt({0, 0}, {1, 1}), CircleAt({1.8f, 1.8f}, 1), false},
                      ShapeCase{"CircleInsideBox", BoxAt({0, 0}, {5, 5}), CircleAt({1, 1}, 0.5f), true},
                      ShapeCase{"FlatBoxHasNoArea", BoxAt({0, 0}, {0, 5}), BoxAt({0, 0}, {1, 1}), false}),
    [](const auto& info) { return std::string(info.param.name); });
