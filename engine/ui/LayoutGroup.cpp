/*
 * Measures and places the children of UI layout groups, and sizes rects to their content. A group
 * works one axis at a time: the calculate step stores minimum, preferred and flexible totals, and
 * the set step reads the group's rect and writes the children's anchors, sizes and positions.
 * CalculateLayoutInputHorizontal must come first, because it collects the child list that the
 * later steps share. The width should be settled before the vertical calculation, since a flexible
 * grid derives its row count from it. Horizontal and vertical groups share one algorithm, told
 * apart by a flag, while the grid uses fixed cells.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiJson.h"

namespace engine {
namespace {

// The order carries meaning: the index becomes the TextAnchor value, and GetAlignmentOnAxis takes
// the column from index % 3 and the row from index / 3.
const std::initializer_list<const char*> kAnchorNames = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                         "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

// Axis 0 is horizontal and 1 is vertical throughout; the per-axis arrays use the same index.
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Xor followed by a multiply makes the result depend on order, so swapping two children changes a
// signature. Unsigned overflow simply wraps.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }
// Takes the exact bit pattern, so even the smallest change of a size counts. memcpy avoids the
// undefined behaviour of reading a float through an integer pointer.
std::uint64_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// LayoutGroup
// ---------------------------------------------------------------------------------------

void LayoutGroup::DescribeGroup(ComponentDescriptor& d) {
    d.Custom("padding",
             [](Component& c, const nlohmann::json& j) {
                 // [left, right, top, bottom] or { "left": .., "right": .., "top": .., "bottom": .. }
                 RectOffset p;
                 // The array form needs four entries, as at() throws on a missing one; in the
                 // object form a missing key counts as 0.
                 if (j.is_array()) {
                     p = {j.at(0).get<int>(), j.at(1).get<int>(), j.at(2).get<int>(), j.at(3).get<int>()};
                 } else {
                     p = {j.value("left", 0), j.value("right", 0), j.value("top", 0), j.value("bottom", 0)};
                 }
                 static_cast<LayoutGroup&>(c).m_padding = p;
             },
             [](Component& to, const Component& from) {
                 static_cast<LayoutGroup&>(to).m_padding = static_cast<const LayoutGroup&>(from).m_padding;
             })
        .Custom("childAlignment",
                [](Component& c, const nlohmann::json& j) {
                    static_cast<LayoutGroup&>(c).m_childAlignment = static_cast<TextAnchor>(ReadEnumIndex(j, kAnchorNames));
                },
                [](Component& to, const Component& from) {
                    static_cast<LayoutGroup&>(to).m_childAlignment = static_cast<const LayoutGroup&>(from).m_childAlignment;
                });
}

void LayoutController::OnEnable() {
    LayoutRebuilder::Register(this);
    SetDirty();
}

// Leaves the rebuilder's list before asking for a rebuild, so the rect is marked once this
// controller is no longer registered.
void LayoutController::OnDisable() {
    LayoutRebuilder::Unregister(this);
    SetDirty();
}

void LayoutController::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

Rect LayoutGroup::ownRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

// Rebuilds the list of children that take part: those active in the hierarchy, with a
// RectTransform, and not opted out. The list holds plain pointers and stays as it is until the
// next call, so the later steps of a pass see the same children in the same order.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    GameObject* go = gameObject();
    for (std::size_t i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (!child || child->IsDestroyed() || !child->activeInHierarchy()) continue;
        RectTransform* rt = child->rectTransform();
        if (!rt) continue;
        bool ignore = false;
        // One enabled LayoutElement that asks to be ignored is enough, even if the child has
        // others; a disabled one has no say.
        for (LayoutElement* e : child->GetComponents<LayoutElement>())
            if (e->isActiveAndEnabled() && e->ignoreLayout()) ignore = true;
        if (!ignore) m_rectChildren.push_back(rt);
    }
}

// Hashes what the layout depends on, so that comparing two results shows a change: the group's
// size, then each child's identity, active flag and sizeDelta in order. Child positions are left
// out, so moving a child without resizing it gives the same value.
std::uint64_t LayoutGroup::Signature() const {
    std::uint64_t h = 1469598103934665603ull;
    const Rect r = ownRect();
    h = Mix(h, Bits(r.width));
    h = Mix(h, Bits(r.height));
    const GameObject* go = gameObject();
    for (std::size_t i = 0; i < go->childCount(); ++i) {
        const GameObject* child = go->GetChild(i);
        if (!child || child->IsDestroyed()) continue;
        // The generation is mixed in along with the index, so a new object that reuses an old
        // index still changes the hash.
        h = Mix(h, (std::uint64_t(child->id().index) << 32) | child->id().generation);
        h = Mix(h, child->activeSelf() ? 1 : 2);
        if (const RectTransform* rt = child->rectTransform()) {
            h = Mix(h, Bits(rt->sizeDelta().x));
            h = Mix(h, Bits(rt->sizeDelta().y));
        }
    }
    return h;
}

// Returns 0, 0.5 or 1 for left, centre, right or for top, middle, bottom. MiddleRight is index 5:
// 5 % 3 = 2 gives 1.0 across, and 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(m_childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Gives the distance from the left or top edge to the content. With width 200, padding 10 on both
// sides, content 100 and centre alignment, the surplus is 80 and the start is 10 + 40 = 50. The
// surplus may be negative: content of 220 gives -40 and a start of -10, so centred content
// overflows both sides evenly.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    const float available = Axis(ownRect().size(), axis);
    const float surplus = available - required;
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

// Moves the child and keeps its sizeDelta. Both anchors go to the parent's top-left corner, so pos
// counts from the left edge or downwards from the top, and the other axis of the anchored position
// is untouched.
void LayoutGroup::SetChildAlongAxis(RectTransform& rt, int axis, float pos) {
    rt.SetAnchorMin({0, 1});
    rt.SetAnchorMax({0, 1});
    Vec2 ap = rt.anchoredPosition();
    const Vec2 sd = rt.sizeDelta();
    // The anchored position refers to the pivot, not the edge, and y points up. With pos 10, size
    // 40 and pivot 0.5, x becomes 30 and y becomes -30.
    if (axis == 0) ap.x = pos + sd.x * rt.pivot().x;
    else ap.y = -pos - sd.y * (1.0f - rt.pivot().y);
    rt.SetAnchoredPosition(ap);
}

// As above, but it also imposes the size on this axis, and the pivot offset uses that new size.
void LayoutGroup::SetChildAlongAxis(RectTransform& rt, int axis, float pos, float size) {
    rt.SetAnchorMin({0, 1});
    rt.SetAnchorMax({0, 1});
    Vec2 sd = rt.sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    rt.SetSizeDelta(sd);
    Vec2 ap = rt.anchoredPosition();
    if (axis == 0) ap.x = pos + size * rt.pivot().x;
    else ap.y = -pos - size * (1.0f - rt.pivot().y);
    rt.SetAnchoredPosition(ap);
}

// ---------------------------------------------------------------------------------------
// Horizontal and vertical groups
// ---------------------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::DescribeHV(ComponentDescriptor& d) {
    DescribeGroup(d);
    d.Field("spacing", &HorizontalOrVerticalLayoutGroup::m_spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::m_childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::m_childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_childForceExpandHeight);
}

// A child whose size the group does not control reports its present size as both minimum and
// preferred. Force expand still raises its flexible share to at least 1, so its cell can grow
// larger than the child itself; SetChildrenAlongAxis then aligns it within the cell.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        min = Axis(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the stacking direction: the width of a vertical group or the
    // height of a horizontal one. Across it the largest child decides the totals; along it the
    // children add up.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : m_rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + m_spacing;
            totalPreferred += preferred + m_spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds one spacing per child, one too many. Three children of 50 with spacing 10 and
    // combined padding 20 reach 200, then 190. An empty group added none, so nothing may be taken
    // off.
    if (!alongOtherAxis && !m_rectChildren.empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // Keeps preferred at or above minimum, so the range used for interpolation in
    // SetChildrenAlongAxis is not negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals that CalcAlongAxis stored for the same axis. Across the stacking direction each
// child is fitted on its own; along it the group's size is shared out in sequence.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Axis(ownRect().size(), axis);
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    if (alongOtherAxis) {
        const float inner = size - (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
        for (RectTransform* child : m_rectChildren) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A flexible child fills the inner space, while others stop at their preferred size.
            // With size 200, inner 180, minimum 30 and preferred 60, the result is 60, or 180 if
            // flexible. The max with min keeps the upper bound from falling below the lower one,
            // which std::clamp requires.
            const float required = std::clamp(inner, min, flexible > 0 ? std::max(size, min) : std::max(preferred, min));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned in its cell: a child of 60 in a cell of
                // 180 at alignment 0.5 moves in by 60.
                const float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
    float flexMultiplier = 0;
    const float surplus = size - m_totalPreferred[axis];
    // Space beyond the preferred total goes one of two ways. With no flexible children the whole
    // block shifts by the alignment; otherwise the space is split by weight, so a surplus of 150
    // over a flexible total of 3 gives 50 per unit. Padding is subtracted in the first case
    // because GetStartOffset adds it again.
    if (surplus > 0) {
        if (m_totalFlexible[axis] == 0)
            pos = GetStartOffset(axis, m_totalPreferred[axis] - (axis == 0 ? m_padding.horizontal() : m_padding.vertical()));
        else if (m_totalFlexible[axis] > 0)
            flexMultiplier = surplus / m_totalFlexible[axis];
    }
    // Says how far children grow from minimum towards preferred: with totals of 100 and 200 and a
    // size of 150 it is 0.5. Below the minimum total it stays 0, and the children run past the
    // edge. Equal totals are skipped to avoid dividing by zero.
    float minMaxLerp = 0;
    if (m_totalMin[axis] != m_totalPreferred[axis])
        minMaxLerp = std::clamp((size - m_totalMin[axis]) / (m_totalPreferred[axis] - m_totalMin[axis]), 0.0f, 1.0f);
    for (RectTransform* child : m_rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child smaller than
        // its cell does not pull the next one closer.
        pos += childSize + m_spacing;
    }
}

void HorizontalLayoutGroup::Describe(ComponentDescriptor& d) { DescribeHV(d); }
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Collects the children before they are measured; the vertical calculation reuses this list
    // and does not collect again.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::Describe(ComponentDescriptor& d) { DescribeHV(d); }
// Same steps as the horizontal group; the true flag makes height the stacking axis.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---------------------------------------------------------------------------------------
// Grid
// ---------------------------------------------------------------------------------------

void GridLayoutGroup::Describe(ComponentDescriptor& d) {
    DescribeGroup(d);
    d.Field("cellSize", &GridLayoutGroup::m_cellSize)
        .Field("spacing", &GridLayoutGroup::m_spacing)
        .Field("constraintCount", &GridLayoutGroup::m_constraintCount)
        .Custom("startCorner",
                [](Component& c, const nlohmann::json& j) {
                    // SetCellsAlongAxis decodes the corner by arithmetic, so the names must stay
                    // in this order: an odd index means right, and 2 or above means lower.
                    static_cast<GridLayoutGroup&>(c).m_startCorner =
                        static_cast<Corner>(ReadEnumIndex(j, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}));
                },
                [](Component& to, const Component& from) {
                    static_cast<GridLayoutGroup&>(to).m_startCorner = static_cast<const GridLayoutGroup&>(from).m_startCorner;
                })
        .Custom("startAxis",
                [](Component& c, const nlohmann::json& j) {
                    static_cast<GridLayoutGroup&>(c).m_startAxis = static_cast<Axis>(ReadEnumIndex(j, {"Horizontal", "Vertical"}));
                },
                [](Component& to, const Component& from) {
                    static_cast<GridLayoutGroup&>(to).m_startAxis = static_cast<const GridLayoutGroup&>(from).m_startAxis;
                })
        .Custom("constraint",
                [](Component& c, const nlohmann::json& j) {
                    static_cast<GridLayoutGroup&>(c).m_constraint =
                        static_cast<Constraint>(ReadEnumIndex(j, {"Flexible", "FixedColumnCount", "FixedRowCount"}));
                },
                [](Component& to, const Component& from) {
                    static_cast<GridLayoutGroup&>(to).m_constraint = static_cast<const GridLayoutGroup&>(from).m_constraint;
                });
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(m_rectChildren.size());
    int minColumns, preferredColumns;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        // The small subtraction stops rounding error from adding a column when the division is
        // exact: 6 children in 3 rows give 2, while 7 give 3.
        minColumns = preferredColumns = static_cast<int>(std::ceil(n / static_cast<float>(m_constraintCount) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children have a root of about 3.16, so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // Each column counts a cell plus a spacing, and the last spacing is taken off: 3 columns of
    // 100 with spacing 10 need 320 plus padding.
    SetLayoutInputForAxis(m_padding.horizontal() + (m_cellSize.x + m_spacing.x) * minColumns - m_spacing.x,
                          m_padding.horizontal() + (m_cellSize.x + m_spacing.x) * preferredColumns - m_spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(m_rectChildren.size());
    int minRows;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(m_constraintCount) - 0.001f));
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        const float width = ownRect().width;
        // The spacing is added to the width because the last cell has none after it. Without
        // padding, a width of 330 with cells of 100 and spacing 10 gives 340 / 110, so 3 columns,
        // and 7 children then need 3 rows. The 0.001 keeps an exact fit from rounding down.
        const int cellCountX = std::max(1, static_cast<int>(std::floor((width - m_padding.horizontal() + m_spacing.x + 0.001f) / (m_cellSize.x + m_spacing.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
    }
    const float minSpace = m_padding.vertical() + (m_cellSize.y + m_spacing.y) * minRows - m_spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(m_rectChildren.size());
    if (axis == 0) {
        // Sizes first; positions are set in the vertical pass, when both are known.
        for (RectTransform* rt : m_rectChildren) {
            rt->SetAnchorMin({0, 1});
            rt->SetAnchorMax({0, 1});
            rt->SetSizeDelta(m_cellSize);
        }
        return;
    }
    const Rect own = ownRect();
    int cellCountX = 1, cellCountY = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        cellCountX = m_constraintCount;
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellCountY = m_constraintCount;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less would put no limit on the count and cannot be divided by, so
        // a huge count stands in; the clamps below bring it down to what the children need.
        cellCountX = m_cellSize.x + m_spacing.x <= 0
                         ? 1 << 30
                         : std::max(1, static_cast<int>(std::floor((own.width - m_padding.horizontal() + m_spacing.x + 0.001f) / (m_cellSize.x + m_spacing.x))));
        cellCountY = m_cellSize.y + m_spacing.y <= 0
                         ? 1 << 30
                         : std::max(1, static_cast<int>(std::floor((own.height - m_padding.vertical() + m_spacing.y + 0.001f) / (m_cellSize.y + m_spacing.y))));
    }
    // Splits the corner index into a horizontal and a vertical flip: LowerRight is 3, which sets
    // both.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (m_startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the columns and rows really used, so that alignment centres the occupied block
        // and not the empty capacity. With 2 children and room for 5 columns, actualX is 2. The
        // lower bound of 1 also covers an empty group.
        actualX = std::clamp(cellCountX, 1, std::max(n, 1));
        actualY = std::clamp(cellCountY, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis)))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(n, 1));
        actualX = std::clamp(cellCountX, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis)))));
    }
    const Vec2 required{actualX * m_cellSize.x + (actualX - 1) * m_spacing.x, actualY * m_cellSize.y + (actualY - 1) * m_spacing.y};
    const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    // Children fill the main axis first, then step along the other. At 3 per row, child 3 lands in
    // column 0 of row 1; starting from a right corner, with 3 columns in use, the column mirrors
    // to 3 - 1 - 0 = 2.
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (m_startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*m_rectChildren[static_cast<std::size_t>(i)], 0, start.x + (m_cellSize.x + m_spacing.x) * px, m_cellSize.x);
        SetChildAlongAxis(*m_rectChildren[static_cast<std::size_t>(i)], 1, start.y + (m_cellSize.y + m_spacing.y) * py, m_cellSize.y);
    }
}

// ---------------------------------------------------------------------------------------
// ContentSizeFitter and LayoutElement
// ---------------------------------------------------------------------------------------

void ContentSizeFitter::Describe(ComponentDescriptor& d) {
    // Builds the JSON reader for either axis. The inner lambda captures the flag by value because
    // it outlives the call that made it.
    auto reader = [](bool horizontal) {
        return [horizontal](Component& c, const nlohmann::json& j) {
            auto m = static_cast<FitMode>(ReadEnumIndex(j, {"Unconstrained", "MinSize", "PreferredSize"}));
            (horizontal ? static_cast<ContentSizeFitter&>(c).m_horizontalFit : static_cast<ContentSizeFitter&>(c).m_verticalFit) = m;
        };
    };
    d.Custom("horizontalFit", reader(true),
             [](Component& to, const Component& from) {
                 static_cast<ContentSizeFitter&>(to).m_horizontalFit = static_cast<const ContentSizeFitter&>(from).m_horizontalFit;
             })
        .Custom("verticalFit", reader(false), [](Component& to, const Component& from) {
            static_cast<ContentSizeFitter&>(to).m_verticalFit = static_cast<const ContentSizeFitter&>(from).m_verticalFit;
        });
}

// Resizes the fitter's own rect on one axis. Unconstrained leaves that axis alone, and the other
// axis is passed back with the size just read.
void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? m_horizontalFit : m_verticalFit;
    RectTransform* rt = rectTransform();
    if (mode == FitMode::Unconstrained || !rt) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    Vec2 s = rt->size();
    (axis == 0 ? s.x : s.y) = size;
    rt->SetSizeWithCurrentAnchors(s);
}

void LayoutElement::Describe(ComponentDescriptor& d) {
    // LayoutGroup consults ignoreLayout while collecting children, so an ignored child adds
    // nothing to the totals and is not moved by the group.
    d.Field("ignoreLayout", &LayoutElement::m_ignoreLayout)
        .Field("minWidth", &LayoutElement::m_minWidth)
        .Field("minHeight", &LayoutElement::m_minHeight)
        .Field("preferredWidth", &LayoutElement::m_preferredWidth)
        .Field("preferredHeight", &LayoutElement::m_preferredHeight)
        .Field("flexibleWidth", &LayoutElement::m_flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::m_flexibleHeight)
        .Field("layoutPriority", &LayoutElement::m_layoutPriority);
}

void LayoutElement::SetDirty() {
    // Without a RectTransform there is nothing to rebuild, so the call does nothing.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
