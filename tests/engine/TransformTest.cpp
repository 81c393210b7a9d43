#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vec2;

namespace {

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
    ExpectNear(child.transform().position(), {10, 2});
    EXPECT_FLOAT_EQ(child.transform().rotation(), 90.0f);
    ExpectNear(child.transform().lossyScale(), {2, 2});
    child.transform().SetPosition({10, 4});
    ExpectNear(child.transform().localPosition(), {2, 0});
    ExpectNear(parent.transform().InverseTransformPoint({10, 4}), {2, 0});
}

TEST_F(Transforms, SetParentKeepsLocalOrWorldValues) {
    GameObject& a = Spawn("A");
    a.transform().SetLocalPosition({100, 0});
    GameObject& b = Spawn("B");
    b.transform().SetLocalPosition({5, 5});
    b.SetParent(&a);
    ExpectNear(b.transform().position(), {105, 5});
    b.SetParent(nullptr, true);
    ExpectNear(b.transform().position(), {105, 5});
    b.SetParent(&a, true);
    ExpectNear(b.transform().localPosition(), {5, 5});
}

TEST_F(Transforms, RectSizeAndPlaceFollowAnchorsInTheParentRect) {
    GameObject& canvas = SpawnUI("Canvas");
    canvas.rectTransform()->SetSizeDelta({750, 1334});
    GameObject& panel = SpawnUI("Panel", &canvas);
    auto* r = panel.rectTransform();
    struct Case {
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
    ExpectNear(r->anchoredPosition(), {0, 67});
    Vec2 corners[4];
    r->GetWorldCorners(corners);
    ExpectNear(corners[0], {-375, -600});
    ExpectNear(corners[2], {375, -480});
}

TEST_F(Transforms, PlainTransformBecomesRectKeepingPlace) {
    GameObject& o = Spawn("O");
    o.transform().SetLocalPosition({3, 4});
    o.transform().SetLocalScale({2, 1});
    auto& rect = o.EnsureRectTransform();
    EXPECT_EQ(&rect, o.rectTransform());
    ExpectNear(rect.localPosition(), {3, 4});
    ExpectNear(rect.localScale(), {2, 1});
}
