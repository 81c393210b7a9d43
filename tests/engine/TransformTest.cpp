/*
 * Checks how positions, rotations, scales and anchored rects combine along a chain of parents. The
 * first tests use numbers worked out by hand. The last one changes a deep tree step by step and
 * compares each answer with a second calculation, the Fresh functions, which walks up the parents
 * and reads only their fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// The tolerance is absolute, to absorb the float rounding left by rotations and scales. A failure
// is reported at these lines and not at the caller's, so a SCOPED_TRACE helps when it is used in a
// loop.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

class Transforms : public EngineFixture {};

TEST_F(Transforms, WorldPositionComposesParentRotationScaleAndOffset) {
    GameObject& parent = Spawn("Parent");
    parent.transform().SetLocalPosition({10, 0});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2});
    GameObject& child = Spawn("Child", &parent);
    child.transform().SetLocalPosition({1, 0});
    // Scale comes first, then rotation, then the offset: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (10, 0) to (10, 2).
    ExpectNear(child.transform().position(), {10, 2});
    EXPECT_FLOAT_EQ(child.transform().rotation(), 90.0f);
    ExpectNear(child.transform().lossyScale(), {2, 2});
    child.transform().SetPosition({10, 4});
    // The same steps undone in reverse: (10, 4) less (10, 0) is (0, 4), turned back it is (4, 0),
    // and halved it is (2, 0).
    ExpectNear(child.transform().localPosition(), {2, 0});
    ExpectNear(parent.transform().InverseTransformPoint({10, 4}), {2, 0});
}

TEST_F(Transforms, SetParentKeepsLocalOrWorldValues) {
    GameObject& a = Spawn("A");
    a.transform().SetLocalPosition({100, 0});
    GameObject& b = Spawn("B");
    b.transform().SetLocalPosition({5, 5});
    // Without the second argument the local values stay, so the object moves in the world: (5, 5)
    // under a parent at (100, 0) lands at (105, 5). With true the world place stays and the local
    // values are recomputed.
    b.SetParent(&a);
    ExpectNear(b.transform().position(), {105, 5});
    b.SetParent(nullptr, true);
    ExpectNear(b.transform().position(), {105, 5});
    b.SetParent(&a, true);
    ExpectNear(b.transform().localPosition(), {5, 5});
}

// The canvas is 750 by 1334 around its centre, so its edges lie at ±375 and ±667, and the expected
// local positions are measured from that centre. For the corner case the anchor is at (-375, 667),
// and adding (10, -10) gives (-365, 657).
TEST_F(Transforms, RectSizeAndPlaceFollowAnchorsInTheParentRect) {
    GameObject& canvas = SpawnUI("Canvas");
    canvas.rectTransform()->SetSizeDelta({750, 1334});
    GameObject& panel = SpawnUI("Panel", &canvas);
    auto* r = panel.rectTransform();
    struct Case {
        // The first line holds what is set, the second what must come out of it.
        Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        Vec2 size, localPosition;
    };
    const Case cases[] = {
        // Stretched over the whole parent.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {750, 1334}, {0, 0}},
        // Stretched, inset by 20 on each side.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {710, 1294}, {0, 0}},
        // Pinned to the top-left corner, pivot at its own top-left.
        {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {100, 50}, {-365, 657}},
        // Centred, moved up.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {200, 80}, {200, 80}, {0, 100}},
        // Bottom strip, full width.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {750, 120}, {0, -667}},
    };
    for (const auto& c : cases) {
        // One rect serves all cases, so every input is set each time and nothing carries over from
        // the case before.
        r->SetAnchorMin(c.anchorMin);
        r->SetAnchorMax(c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetAnchoredPosition(c.pos);
        r->SetSizeDelta(c.sizeDelta);
        ExpectNear(r->rect().size(), c.size);
        ExpectNear(r->localPosition(), c.localPosition);
    }
    // The local position can be set back: it moves the anchored position.
    r->SetLocalPosition({0, -600});
    // The rect still has the bottom strip's settings. Its anchor lies at y = -667, so a local y of
    // -600 means an offset of 67.
    ExpectNear(r->anchoredPosition(), {0, 67});
    Vec2 corners[4];
    r->GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right. The pivot is at the middle of the
    // bottom edge, so the strip reaches 375 to either side and 120 upwards, from -600 to -480.
    ExpectNear(corners[0], {-375, -600});
    ExpectNear(corners[2], {375, -480});
}

TEST_F(Transforms, PlainTransformBecomesRectKeepingPlace) {
    GameObject& o = Spawn("O");
    o.transform().SetLocalPosition({3, 4});
    o.transform().SetLocalScale({2, 1});
    auto& rect = o.EnsureRectTransform();
    // The reference returned must be the object's own transform from now on, not a separate copy.
    EXPECT_EQ(&rect, o.rectTransform());
    ExpectNear(rect.localPosition(), {3, 4});
    ExpectNear(rect.localScale(), {2, 1});
}

namespace {

// World matrix and rect worked out from the fields alone, with nothing kept.
engine::Rect FreshRect(const engine::Transform& t);
// A plain transform stores its local position, while a rect's follows from its anchors: the two
// anchor points are found in the parent's rect, the pivot picks a point between them, and the
// anchored position is added. For the bottom strip they are (-375, -667) and (375, -667), and a
// pivot of 0.5 gives (0, -667).
engine::Vec2 FreshLocalPosition(const engine::Transform& t) {
    const engine::RectTransform* r = t.AsRect();
    if (!r) return t.localPosition();
    const engine::Transform* p = t.parent();
    // With no parent, or a plain one, the anchors work on an empty rect at the origin and so have
    // no effect.
    const engine::Rect pr = p && p->AsRect() ? FreshRect(*p) : engine::Rect{};
    const Vec2 lo = pr.min() + Vec2::Scale(r->anchorMin(), pr.size());
    const Vec2 hi = pr.min() + Vec2::Scale(r->anchorMax(), pr.size());
    return lo + Vec2::Scale(hi - lo, r->pivot()) + r->anchoredPosition();
}
// The size is the sizeDelta plus the part of the parent's size that the anchors span. The rect is
// given in its own space with the pivot at the origin, hence the negative corner: a strip of 750
// by 120 with pivot (0.5, 0) starts at (-375, 0).
engine::Rect FreshRect(const engine::Transform& t) {
    const engine::RectTransform* r = t.AsRect();
    if (!r) return {};
    const engine::Transform* p = t.parent();
    const engine::Rect pr = p && p->AsRect() ? FreshRect(*p) : engine::Rect{};
    const Vec2 s = r->sizeDelta() + Vec2::Scale(r->anchorMax() - r->anchorMin(), pr.size());
    return {-r->pivot().x * s.x, -r->pivot().y * s.y, s.x, s.y};
}
// The parent's matrix stands on the left, so a point passes through the local transform first and
// then through each ancestor up to the root.
engine::Affine2 FreshWorld(const engine::Transform& t) {
    const engine::Affine2 local = engine::Affine2::TRS(FreshLocalPosition(t), t.localRotation(), t.localScale());
    return t.parent() ? FreshWorld(*t.parent()) * local : local;
}

}  // namespace

// Each transform keeps its world matrix and rect between changes: whatever changes above it
// or in it, what it gives is what its fields give now.
TEST_F(Transforms, KeptMatricesAndRectsFollowEveryChangeAboveThem) {
    // The chain is canvas, panel, plain, item, leaf. The plain transform in the middle makes
    // changes pass through a parent that has no rect, and the turned object beside the panel
    // serves as another parent later.
    GameObject& canvas = SpawnUI("Canvas");
    canvas.rectTransform()->SetSizeDelta({750, 1334});
    GameObject& panel = SpawnUI("Panel", &canvas);
    panel.rectTransform()->SetAnchorMin({0, 0});
    panel.rectTransform()->SetAnchorMax({1, 0.5f});
    panel.rectTransform()->SetSizeDelta({-20, -20});
    GameObject& plain = Spawn("Plain", &panel);
    plain.transform().SetLocalPosition({5, 7});
    GameObject& item = SpawnUI("Item", &plain);
    item.rectTransform()->SetAnchorMin({0, 1});
    item.rectTransform()->SetAnchorMax({1, 1});
    GameObject& leaf = SpawnUI("Leaf", &item);
    leaf.rectTransform()->SetAnchorMin({0.25f, 0});
    leaf.rectTransform()->SetAnchorMax({0.75f, 1});
    leaf.rectTransform()->SetSizeDelta({4, 4});
    GameObject& other = SpawnUI("Other", &canvas);
    other.rectTransform()->SetSizeDelta({300, 200});
    other.transform().SetLocalRotation(30);

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The changes add up, as nothing is undone between them, so their order matters. The item
    // leaves the plain transform for the turned object and then goes to the panel, so from there
    // on the leaf hangs below the panel without the plain transform between.
    const Case cases[] = {
        {"the canvas resized", [&] { canvas.rectTransform()->SetSizeDelta({750, 1625}); }},
        {"the panel's anchors", [&] { panel.rectTransform()->SetAnchorMax({0.5f, 1}); }},
        {"the panel's pivot", [&] { panel.rectTransform()->SetPivot({0, 1}); }},
        {"the plain transform moved", [&] { plain.transform().SetLocalPosition({-30, 12}); }},
        {"the plain transform turned", [&] { plain.transform().SetLocalRotation(45); }},
        {"the plain transform scaled", [&] { plain.transform().SetLocalScale({2, 0.5f}); }},
        {"the item's size", [&] { item.rectTransform()->SetSizeDelta({0, 80}); }},
        {"the item under a turned parent", [&] { item.SetParent(&other, false); }},
        {"the item back, world place kept", [&] { item.SetParent(&panel, true); }},
        {"the plain transform made a rect", [&] { plain.EnsureRectTransform().SetSizeDelta({120, 60}); }},
        {"the panel copied from another", [&] { panel.transform().CopyFrom(other.transform()); }},
        {"the leaf itself moved", [&] { leaf.transform().SetPosition({100, 100}); }},
    };
    for (const Case& c : cases) {
        // Asked before the change, so that it is kept.
        (void)leaf.transform().localToWorldMatrix();
        (void)leaf.rectTransform()->rect();
        (void)item.transform().position();
        c.apply();
        SCOPED_TRACE(c.change);
        // Objects above, at and below the change are all compared, since a change must reach every
        // descendant and leave the others right.
        for (GameObject* o : {&panel, &plain, &item, &leaf}) {
            SCOPED_TRACE(o->name());
            const engine::Affine2 kept = o->transform().localToWorldMatrix(), fresh = FreshWorld(o->transform());
            // The first element names std::pair so that the bare braces after it can take its
            // type. These are the six numbers of the affine matrix.
            for (auto [k, f] : {std::pair{kept.a, fresh.a}, {kept.b, fresh.b}, {kept.c, fresh.c}, {kept.d, fresh.d},
                                {kept.tx, fresh.tx}, {kept.ty, fresh.ty}})
                EXPECT_NEAR(k, f, 1e-3f);
            // The plain transform has no rect until the case that turns it into one; from then on
            // it is compared here as well.
            if (const engine::RectTransform* r = o->rectTransform()) {
                const engine::Rect rect = r->rect(), expected = FreshRect(*r);
                EXPECT_NEAR(rect.x, expected.x, 1e-3f);
                EXPECT_NEAR(rect.y, expected.y, 1e-3f);
                EXPECT_NEAR(rect.width, expected.width, 1e-3f);
                EXPECT_NEAR(rect.height, expected.height, 1e-3f);
            }
        }
    }
}
