// Layout groups (horizontal, vertical, grid), the content size fitter and the layout
// element: the UI's automatic sizing and placing of children.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/runtime/Math.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiInterfaces.h"

namespace engine {

class ComponentDescriptor;
class RectTransform;

// The sums tell how much of an axis the padding takes: left 10 and right 20 use 30 of the width.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Base of the components that drive layouts (groups, fitters): known to the rebuilder while
// enabled; a change of a setting marks the layout for the next rebuild.
class LayoutController : public Component, public ILayoutController {
public:
    // The setters call this without comparing old and new values, so setting the same value again
    // also marks the layout.
    void SetDirty();

protected:
    // A derived class that overrides these two has to call the base versions, or the rebuilder
    // would not learn that it came or went.
    void OnEnable() override;
    void OnDisable() override;
};

// Base of the groups: the children it lays out (active, not ignoring layout), padding and
// alignment. A group places a child by pinning it to the group's top-left corner.
class LayoutGroup : public LayoutController, public ILayoutElement {
public:
    RectOffset padding() const { return m_padding; }
    void SetPadding(RectOffset p) { m_padding = p; SetDirty(); }
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a) { m_childAlignment = a; SetDirty(); }

    // The first layout call a group gets in a rebuild, made after its children have had theirs.
    // Widths are then set before heights are asked.
    void CalculateLayoutInputHorizontal() override;
    // These six only read totals stored per axis, so they are current once the calculation for
    // that axis has run. The rebuilder calculates children first, which is why a nested group has
    // fresh totals when the outer one asks.
    float minWidth() const override { return m_totalMin[0]; }
    float preferredWidth() const override { return m_totalPreferred[0]; }
    float flexibleWidth() const override { return m_totalFlexible[0]; }
    float minHeight() const override { return m_totalMin[1]; }
    float preferredHeight() const override { return m_totalPreferred[1]; }
    float flexibleHeight() const override { return m_totalFlexible[1]; }

    // The children laid out in the last pass.
    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }
    // What the rebuilder compares between frames to notice added, removed or resized children.
    std::uint64_t Signature() const;

protected:
    static void DescribeGroup(ComponentDescriptor& d);

    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    static void SetChildAlongAxis(RectTransform& rt, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& rt, int axis, float pos, float size);
    Rect ownRect() const;

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    // Pointers the group does not own, left from the last pass: they do not follow children added
    // or destroyed since, so read them right after a layout.
    std::vector<RectTransform*> m_rectChildren;
    // Index 0 is width, 1 is height. Zero is a real answer here, not a missing one: the size
    // lookup skips only negative values.
    float m_totalMin[2] = {0, 0};
    float m_totalPreferred[2] = {0, 0};
    float m_totalFlexible[2] = {0, 0};
};

// Rows and columns share this code. axis picks width (0) or height (1), while isVertical says
// which way the group runs, so the same two methods cover both directions in both passes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void SetSpacing(float s) { m_spacing = s; SetDirty(); }
    bool childControlWidth() const { return m_childControlWidth; }
    bool childControlHeight() const { return m_childControlHeight; }
    bool childForceExpandWidth() const { return m_childForceExpandWidth; }
    bool childForceExpandHeight() const { return m_childForceExpandHeight; }
    void SetChildControlWidth(bool v) { m_childControlWidth = v; SetDirty(); }
    void SetChildControlHeight(bool v) { m_childControlHeight = v; SetDirty(); }
    void SetChildForceExpandWidth(bool v) { m_childForceExpandWidth = v; SetDirty(); }
    void SetChildForceExpandHeight(bool v) { m_childForceExpandHeight = v; SetDirty(); }

protected:
    static void DescribeHV(ComponentDescriptor& d);
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;

    float m_spacing = 0.0f;
    // Children keep their own sizes unless a group is told to control them.
    bool m_childControlWidth = false;
    bool m_childControlHeight = false;
    bool m_childForceExpandWidth = false;
    bool m_childForceExpandHeight = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    // A rebuild calls these as width asked, width set, height asked, height set, finishing one
    // step over the tree before the next. The vertical calls can rely on final widths; the
    // horizontal ones must not count on new heights.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    static void Describe(ComponentDescriptor& d);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    static void Describe(ComponentDescriptor& d);
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 s) { m_cellSize = s; SetDirty(); }
    Vec2 spacing() const { return m_spacing; }
    void SetSpacing(Vec2 s) { m_spacing = s; SetDirty(); }
    Corner startCorner() const { return m_startCorner; }
    void SetStartCorner(Corner c) { m_startCorner = c; SetDirty(); }
    Axis startAxis() const { return m_startAxis; }
    void SetStartAxis(Axis a) { m_startAxis = a; SetDirty(); }
    Constraint constraint() const { return m_constraint; }
    void SetConstraint(Constraint c) { m_constraint = c; SetDirty(); }
    int constraintCount() const { return m_constraintCount; }
    // Counts below 1 are raised to 1: passing 0 or -3 stores 1, so this setter cannot leave a grid
    // without columns or rows.
    void SetConstraintCount(int n) { m_constraintCount = n < 1 ? 1 : n; SetDirty(); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    static void Describe(ComponentDescriptor& d);

private:
    void SetCellsAlongAxis(int axis);

    Vec2 m_cellSize{100.0f, 100.0f};
    Vec2 m_spacing;
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

// Sizes its own rect to what its content asks for (its layout group, or its text/image).
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return m_horizontalFit; }
    FitMode verticalFit() const { return m_verticalFit; }
    void SetHorizontalFit(FitMode m) { m_horizontalFit = m; SetDirty(); }
    void SetVerticalFit(FitMode m) { m_verticalFit = m; SetDirty(); }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    // Makes the rebuilder run the fitter before the controllers on the same object that do not
    // size themselves. A group beside it then places its children in the rect already fitted, not
    // in the old one.
    bool controlsSelf() const override { return true; }
    static void Describe(ComponentDescriptor& d);

private:
    // Runs after the calculation for the same axis, so the sizes asked for are current; for axis 1
    // the widths are already set.
    void Fit(int axis);
    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

// Overrides what its object asks of a layout group; ignoreLayout takes it out of the group.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool v) { m_ignoreLayout = v; SetDirty(); }
    // The getters return the settings as they are, with no calculation step. A negative value
    // means no opinion: with a preferred width of 120 and the minimum left at -1, the minimum
    // still comes from other elements on the object.
    float minWidth() const override { return m_minWidth; }
    float minHeight() const override { return m_minHeight; }
    float preferredWidth() const override { return m_preferredWidth; }
    float preferredHeight() const override { return m_preferredHeight; }
    float flexibleWidth() const override { return m_flexibleWidth; }
    float flexibleHeight() const override { return m_flexibleHeight; }
    // The highest priority wins whatever the sizes: 50 asked here at priority 1 beats 200 asked by
    // an element at 0.
    int layoutPriority() const override { return m_layoutPriority; }
    void SetMinWidth(float v) { m_minWidth = v; SetDirty(); }
    void SetMinHeight(float v) { m_minHeight = v; SetDirty(); }
    void SetPreferredWidth(float v) { m_preferredWidth = v; SetDirty(); }
    void SetPreferredHeight(float v) { m_preferredHeight = v; SetDirty(); }
    void SetFlexibleWidth(float v) { m_flexibleWidth = v; SetDirty(); }
    void SetFlexibleHeight(float v) { m_flexibleHeight = v; SetDirty(); }
    static void Describe(ComponentDescriptor& d);

private:
    // Declared anew because this class is a plain component, not a LayoutController: it does not
    // count as a controller when the rebuilder looks for a root.
    void SetDirty();
    bool m_ignoreLayout = false;
    float m_minWidth = -1, m_minHeight = -1, m_preferredWidth = -1, m_preferredHeight = -1;
    float m_flexibleWidth = -1, m_flexibleHeight = -1;
    int m_layoutPriority = 1;
};

}  // namespace engine
