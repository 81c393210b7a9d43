// Layout arithmetic against rectangles worked out by hand: anchors and pivots, edge insets,
// the canvas scaler at two phone sizes, grid and stacked groups, content size fitting.
#include <gtest/gtest.h>

#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "support/ScreenFixture.h"

using namespace engine;

namespace {

// The four sides are checked one by one with non-fatal checks, so a wrong rect reports each side
// that is off, tagged with `what`. World units are compared, which takes in every parent's
// placement and scale.
void ExpectRect(const RectTransform& rt, Rect world, const char* what) {
    const Rect r = RectLayout::WorldRect(rt);
    EXPECT_NEAR(r.x, world.x, 0.01f) << what;
    EXPECT_NEAR(r.y, world.y, 0.01f) << what;
    EXPECT_NEAR(r.width, world.width, 0.01f) << what;
    EXPECT_NEAR(r.height, world.height, 0.01f) << what;
}

struct AnchorCase {
    const char* name;
    // `size` is a size delta, added to the span between the anchors, and `pos` runs from the
    // anchors' reference point to the pivot. For "stretched with inset" the span is 400 x 300, so
    // the size is 360 x 280; the pivot lies at (300 + 5, 350), and half the size back from it
    // gives the corner (125, 210).
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // world, in a 400 x 300 parent whose lower-left corner is at (100, 200)
};

class LayoutTest : public ScreenFixture {};

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsPlaceTheRect) {
    const AnchorCase cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}},
        {"pivot at a corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {10, -20}, {100, 50}, {310, 280, 100, 50}},
        {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-40, -20}, {125, 210, 360, 280}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {100, 430, 400, 60}},
        {"quarter anchors", {0.25f, 0.5f}, {0.75f, 1}, {0, 1}, {5, -5}, {-20, 10}, {205, 335, 180, 160}},
    };
    GameObject& parent = SpawnUI("Parent");
    RectTransform* prt = parent.rectTransform();
    // With anchors and pivot at zero, the anchored position is the lower-left corner itself, so
    // the parent covers 100..500 by 200..500 in world units.
    prt->SetAnchorMin({0, 0});
    prt->SetAnchorMax({0, 0});
    prt->SetPivot({0, 0});
    prt->SetSizeDelta({400, 300});
    prt->SetAnchoredPosition({100, 200});
    for (const AnchorCase& c : cases) {
        // Each case gets a fresh child, so no anchor or pivot carries over from the case before.
        // Earlier children stay, but the parent has no layout group and they cannot push the new
        // one.
        GameObject& child = SpawnUI(c.name, &parent);
        RectTransform* rt = child.rectTransform();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.size);
        rt->SetAnchoredPosition(c.pos);
        ExpectRect(*rt, c.expected, c.name);
    }
}

TEST_F(LayoutTest, InsetFromParentEdgeAndOffsets) {
    GameObject& parent = SpawnUI("Parent");
    parent.rectTransform()->SetSizeDelta({400, 300});  // centred on the origin: -200..200, -150..150
    GameObject& child = SpawnUI("Bar", &parent);
    RectTransform* rt = child.rectTransform();
    rt->SetSizeDelta({120, 80});
    RectLayout::SetInsetAndSizeFromParentEdge(*rt, RectEdge::Top, 40, 100);
    // Top edge 40 below the parent's top (150): 110; 100 high: down to 10. Width kept.
    ExpectRect(*rt, {-60, 10, 120, 100}, "top inset");
    // Left edge 15 inside the parent's left (-200): -185, and 50 wide. The vertical placement set
    // by the previous call must survive, since an inset touches one axis only.
    RectLayout::SetInsetAndSizeFromParentEdge(*rt, RectEdge::Left, 15, 50);
    ExpectRect(*rt, {-185, 10, 50, 100}, "left inset");

    // Offsets are measured from the anchors, so the ones left by the inset calls must first be
    // spread to the parent's corners. Then the lower-left corner is (-200 + 10, -150 + 20) and the
    // upper-right (200 - 30, 150 - 40), which makes 360 x 240.
    RectLayout::Stretch(*rt);
    RectLayout::SetOffsetMin(*rt, {10, 20});
    RectLayout::SetOffsetMax(*rt, {-30, -40});
    ExpectRect(*rt, {-190, -130, 360, 240}, "offsets");
    // Setting the upper-right offset must leave the lower-left one as it was, so both are read
    // back after both were set.
    EXPECT_EQ(RectLayout::offsetMin(*rt), (Vec2{10, 20}));
    EXPECT_EQ(RectLayout::offsetMax(*rt), (Vec2{-30, -40}));
}

// One screen and the canvas expected on it. A `match` of 0 scales by width against 750, 1 by
// height against 1334; the canvas size is the screen divided by the scale.
struct ScalerCase {
    Vec2i screen;
    float match;
    float scale;
    Vec2 canvasSize;
};

class ScalerTest : public ScreenFixture, public ::testing::WithParamInterface<ScalerCase> {
public:
    // The parameter can be read in the constructor already, and that runs before SetUp, so the
    // screen size is in place by then.
    ScalerTest() { screenSize = GetParam().screen; }
};

TEST_P(ScalerTest, CanvasFitsTheScreenByWidthOrHeight) {
    const ScalerCase& c = GetParam();
    GameObject& canvas = MakeCanvas("Canvas", c.match);
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4f);
    // rect() is in canvas units, while the world rect below is in screen pixels: 750 units at
    // scale 1.44 make the 1080 pixels of the first case.
    const Rect r = canvas.rectTransform()->rect();
    EXPECT_NEAR(r.width, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(r.height, c.canvasSize.y, 0.05f);
    // The canvas covers the screen exactly.
    ExpectRect(*canvas.rectTransform(), {0, 0, float(c.screen.x), float(c.screen.y)}, "canvas on screen");

    // A 100 x 100 box pinned to the top-left corner lands at the scaled corner.
    GameObject& box = MakeImage("Box", canvas, {0, 0}, {100, 100});
    RectTransform* rt = box.rectTransform();
    // Anchor and pivot both move to the top-left corner, so the zero anchored position puts corner
    // on corner.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    // At scale 1.44 the box is 144 pixels a side, so on a screen 1920 high its lower edge lies at
    // 1776.
    const float side = 100 * c.scale;
    ExpectRect(*rt, {0, c.screen.y - side, side, side}, "top-left box");
}

// Each screen is tried with both matches. 1080 x 1920 is nearly the shape of 750 x 1334, so its
// two canvases hardly differ; 1536 x 2048 is wider for its height and tells them apart: 750 x 1000
// by width, but 1536 x 1334 / 2048 = 1000.5 wide by height.
INSTANTIATE_TEST_SUITE_P(Phones, ScalerTest,
                         ::testing::Values(ScalerCase{{1080, 1920}, 0.0f, 1.44f, {750, 1333.333f}},
                                           ScalerCase{{1080, 1920}, 1.0f, 1920.0f / 1334.0f, {750.375f, 1334}},
                                           ScalerCase{{1536, 2048}, 0.0f, 2.048f, {750, 1000}},
                                           ScalerCase{{1536, 2048}, 1.0f, 2048.0f / 1334.0f, {1000.5f, 1334}}));

TEST_F(LayoutTest, GridWithFixedColumnsPlacesCellsRowByRow) {
    GameObject& canvas = MakeCanvas();
    GameObject& grid = SpawnUI("Grid", &canvas);
    RectTransform* grt = grid.rectTransform();
    grt->SetSizeDelta({400, 300});
    grt->SetPivot({0, 1});
    auto* g = grid.AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 80});
    g->SetSpacing({10, 5});
    // The order is left, right, top, bottom, as the positions and the height below show.
    g->SetPadding({20, 0, 15, 10});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(3);
    // Seven cells in three columns leave one cell alone in the third row, which must still count
    // as a whole row in the fitted height.
    for (int i = 0; i < 7; ++i) SpawnUI("cell" + std::to_string(i), &grid);
    auto* fitter = grid.AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grt);

    for (int i = 0; i < 7; ++i) {
        const RectTransform* c = grid.GetChild(static_cast<std::size_t>(i))->rectTransform();
        // The step is cell plus spacing: 110 across, 85 down. Cell 4 is in column 1, row 1, so its
        // left is 130 and its top 100, and its centre is at (180, -140).
        const float left = 20 + 110.0f * (i % 3), top = 15 + 85.0f * (i / 3);
        EXPECT_EQ(c->sizeDelta(), (Vec2{100, 80})) << i;
        // Pinned to the grid's top-left corner; the pivot is the cell's centre.
        EXPECT_NEAR(c->anchoredPosition().x, left + 50, 1e-3f) << i;
        // Negative because y grows upwards and the cells hang from the top edge.
        EXPECT_NEAR(c->anchoredPosition().y, -(top + 40), 1e-3f) << i;
    }
    // Three rows: 15 + 3 x 80 + 2 x 5 + 10.
    EXPECT_NEAR(grt->rect().height, 275.0f, 1e-3f);
    // Only the vertical fit was set, so the width stays as given.
    EXPECT_NEAR(grt->rect().width, 400.0f, 1e-3f);
}

TEST_F(LayoutTest, HorizontalGroupWithFitterWrapsItsChildren) {
    GameObject& canvas = MakeCanvas();
    GameObject& row = SpawnUI("Row", &canvas);
    auto* h = row.AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(10);
    h->SetPadding({5, 7, 3, 3});
    h->SetChildAlignment(TextAnchor::MiddleLeft);
    const float widths[] = {50, 70, 30};
    // The group leaves these sizes alone: the widths add up in the row, and the height of 40 plus
    // 3 of padding above and below gives 46.
    for (float w : widths) SpawnUI("item", &row).rectTransform()->SetSizeDelta({w, 40});
    auto* fitter = row.AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    StepFrame();  // rebuilt by the frame, not by hand

    const RectTransform* rrt = row.rectTransform();
    EXPECT_NEAR(rrt->rect().width, 5 + 50 + 10 + 70 + 10 + 30 + 7.0f, 1e-3f);
    EXPECT_NEAR(rrt->rect().height, 46.0f, 1e-3f);
    // Each left edge is the previous one plus that item's width and the spacing: 5, then 5 + 50 +
    // 10, then 65 + 70 + 10.
    const float lefts[] = {5, 65, 145};
    for (int i = 0; i < 3; ++i) {
        const RectTransform* c = row.GetChild(static_cast<std::size_t>(i))->rectTransform();
        EXPECT_NEAR(c->anchoredPosition().x, lefts[i] + widths[i] * 0.5f, 1e-3f) << i;
        EXPECT_NEAR(c->anchoredPosition().y, -(3 + 20.0f), 1e-3f) << i;
    }

    // Hiding a child shrinks the row at the next frame.
    row.GetChild(1)->SetActive(false);
    StepFrame();
    // The hidden item takes one spacing with it: 182 - 70 - 10 = 102.
    EXPECT_NEAR(rrt->rect().width, 5 + 50 + 10 + 30 + 7.0f, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupControlsAndExpandsChildWidths) {
    GameObject& canvas = MakeCanvas();
    GameObject& column = SpawnUI("Column", &canvas);
    column.rectTransform()->SetSizeDelta({300, 500});
    auto* v = column.AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(4);
    v->SetChildControlWidth(true);
    v->SetChildForceExpandWidth(true);
    v->SetPadding({10, 10, 0, 0});
    v->SetChildAlignment(TextAnchor::LowerCenter);
    // The width of 20 is there to be overridden by the group; the height of 100 is kept.
    for (int i = 0; i < 2; ++i) SpawnUI("row", &column).rectTransform()->SetSizeDelta({20, 100});
    LayoutRebuilder::ForceRebuildLayoutImmediate(column.rectTransform());
    for (int i = 0; i < 2; ++i) {
        const RectTransform* c = column.GetChild(static_cast<std::size_t>(i))->rectTransform();
        // The column's 300 less 10 of padding on either side.
        EXPECT_NEAR(c->rect().width, 280.0f, 1e-3f);
        // Aligned to the bottom: 500 - 204 = 296 of free space above the rows.
        EXPECT_NEAR(c->anchoredPosition().y, -(296 + 104.0f * i + 50), 1e-3f) << i;
    }
}

TEST_F(LayoutTest, NotchSettingCutsTheSafeAreaFromTheTop) {
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 750, 1334}));
    // Settings hold text, and the safe area follows a new value at once, with no frame in between.
    // Only the height shrinks: the origin is at the bottom left, so y stays 0.
    Settings::Set(Screen::kNotchHeightSetting, "81");
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 750, 1334 - 81}));
    Settings::Set(Screen::kNotchHeightSetting, "5000");
    EXPECT_EQ(Screen::safeArea().height, 667.0f) << "at most half the screen";
    // Without the setting the whole screen is safe again, and no notch is left behind for later
    // tests.
    Settings::Clear();
    EXPECT_EQ(Screen::safeArea().height, 1334.0f);
}

}  // namespace
