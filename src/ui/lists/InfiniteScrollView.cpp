// InfiniteScrollView: building, placing and recycling the rows.
#include "ui/lists/InfiniteScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

// Shows a long list of records through a small pool of row objects. LoadScrollViewList drops the
// old rows, stores the data and runs Init, which measures the pool, sets up the grid and content
// and creates the first rows; JumpTo then moves the content. From there each scroll event reaches
// OnScroll, which moves rows from one end of the pool to the other and reloads them. The shared
// state is items in display order, standing for the data rows headIndex to tailIndex, so these
// three have to change together.
void InfiniteScrollView::Describe(engine::ComponentDescriptor& d) {
    d.Field("scrollType", &InfiniteScrollView::scrollType)
        .Field("poolSize", &InfiniteScrollView::poolSize)
        .Ref("itemTemplate", &InfiniteScrollView::itemTemplate);
}

engine::RectTransform* InfiniteScrollView::ContentRect() const {
    engine::GameObject* c = content.Get();
    return c ? c->rectTransform() : nullptr;
}

// The distance from one column's start to the next: cell plus gap, or 0 without a grid. StepY does
// the same for rows, and sizing, placing and recycling all build on these two.
float InfiniteScrollView::StepX() const {
    const auto* g = grid.Get();
    return g ? g->cellSize().x + g->spacing().x : 0.0f;
}

float InfiniteScrollView::StepY() const {
    const auto* g = grid.Get();
    return g ? g->cellSize().y + g->spacing().y : 0.0f;
}

int InfiniteScrollView::MarginLeft() const { return grid ? grid->padding().left : 0; }
int InfiniteScrollView::MarginTop() const { return grid ? grid->padding().top : 0; }

void InfiniteScrollView::LoadScrollViewList(std::vector<std::shared_ptr<InfiniteScrollViewData>> rows, int startRow) {
    DestoryAll();
    dataArray = std::move(rows);
    // Count and head are set before Init, because sizing the content and creating the rows read
    // the count, and the new rows start at data row 0.
    totalCount = static_cast<int>(dataArray.size());
    headIndex = 0;
    Init();
    JumpTo(static_cast<float>(startRow));
    // The last row a full pool covers: a pool of 6 with head 4 ends at 9, while 3 records in that
    // pool end at 2.
    tailIndex = std::min(poolSize + headIndex - 1, totalCount - 1);
}

void InfiniteScrollView::DestoryAll() {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (InfiniteScrollViewItem* item = it->Get()) engine::Destroy(item->gameObject());
    items.clear();
}

void InfiniteScrollView::Init() {
    scrollRect = engine::Ref(GetComponent<engine::ScrollRect>());
    engine::RectTransform* c = scrollRect ? scrollRect->content() : nullptr;
    content = engine::Ref(c ? c->gameObject() : nullptr);
    grid = engine::Ref(c ? c->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr);
    // Returning here leaves items empty, as DestoryAll left it, so no row is created from an
    // incomplete setup.
    if (!scrollRect || !content || !grid || !itemTemplate) {
        engine::Log::Error("InfiniteScrollView: " + gameObject()->Path() +
                           " needs a scroll view, its content with a grid layout, and a row template");
        return;
    }
    // One subscription however often the list is loaded: a second call would find nothing
    // left to move anyway.
    scrollRect->onValueChanged.RemoveListener(this, &InfiniteScrollView::OnScroll);
    scrollRect->onValueChanged.AddListener(this, &InfiniteScrollView::OnScroll);
    // The order matters: SetupGrid gives the grid the template's cell size, which SetContentSize
    // and CalcStartPos read, and CreateItems needs the pool size and the start position.
    CalcPoolSize();
    SetupGrid();
    SetContentSize();
    CalcStartPos();
    CreateItems();
}

void InfiniteScrollView::CalcPoolSize() {
    const engine::RectTransform* own = rectTransform();
    const engine::RectTransform* row = itemTemplate ? itemTemplate->rectTransform() : nullptr;
    if (!own || !row) return;
    const bool vertical = scrollType == ScrollType::Vertical;
    const float view = vertical ? own->rect().height : own->rect().width;
    const float cell = vertical ? row->rect().height : row->rect().width;
    // Keeps the earlier poolSize when the template has no extent, which also avoids dividing by
    // zero.
    if (cell <= 0.0f) return;
    // One row more than fits, because both ends can be cut. A view of 500 with rows of 120 gives 5
    // + 1 = 6: scrolled by 119, it shows a sliver of the first row, four whole rows and part of a
    // sixth.
    poolSize = static_cast<int>(std::ceil(view / cell)) + 1;
}

void InfiniteScrollView::SetupGrid() {
    engine::GridLayoutGroup* g = grid.Get();
    engine::ScrollRect* s = scrollRect.Get();
    const engine::RectTransform* row = itemTemplate ? itemTemplate->rectTransform() : nullptr;
    if (!g || !s || !row) return;
    // Still read through the grid after it is disabled: StepX, StepY and CalcStartPos take the
    // cell size from there.
    g->SetCellSize(row->rect().size());
    g->SetConstraintCount(1);
    const bool vertical = scrollType == ScrollType::Vertical;
    s->SetVertical(vertical);
    s->SetHorizontal(!vertical);
    g->SetConstraint(vertical ? engine::GridLayoutGroup::Constraint::FixedColumnCount
                              : engine::GridLayoutGroup::Constraint::FixedRowCount);
    // The rows are placed by this list; a grid pass would put them back in their first slots.
    g->SetEnabled(false);
}

void InfiniteScrollView::SetContentSize() {
    engine::RectTransform* c = ContentRect();
    const engine::GridLayoutGroup* g = grid.Get();
    if (!c || !g) return;
    const engine::RectOffset m = g->padding();
    const engine::Vec2 size = c->sizeDelta();
    if (scrollType == ScrollType::Vertical) {
        // Each step includes a gap, and the last row has none after it, so one spacing comes off.
        // With margins of 10 and 10, cells of 120, a spacing of 8 and 10 rows: 20 + 1280 - 8 =
        // 1292. The width is kept.
        c->SetSizeDelta({size.x, static_cast<float>(m.top + m.bottom) + StepY() * totalCount - g->spacing().y});
    } else {
        SetHorizontalContentSize();
    }
}

void InfiniteScrollView::SetHorizontalContentSize() {
    engine::RectTransform* c = ContentRect();
    const engine::GridLayoutGroup* g = grid.Get();
    if (!c || !g || scrollType != ScrollType::Horizontal) return;
    const engine::RectOffset m = g->padding();
    c->SetSizeDelta({static_cast<float>(m.left + m.right) + StepX() * totalCount - g->spacing().x - c->rect().width,
                     c->sizeDelta().y});
}

void InfiniteScrollView::CalcStartPos() {
    const engine::GridLayoutGroup* g = grid.Get();
    if (!g) return;
    // The centre of the first cell, measured from the content's top-left corner with y negative
    // downwards. Padding 10 and a cell of 300 by 120 give (160, -70).
    startPos = {g->padding().left + g->cellSize().x * 0.5f, -g->padding().top - g->cellSize().y * 0.5f};
}

void InfiniteScrollView::CreateItems() {
    // With no rows created the tail stays at -1, one before head 0.
    tailIndex = -1;
    if (!itemTemplate || !content) return;
    // Short lists get only as many objects as they have records.
    const int count = std::min(totalCount, poolSize);
    for (int row = 0; row < count; ++row) {
        engine::GameObject* copy = engine::Instantiate(*itemTemplate->gameObject(), content.Get());
        auto* item = copy ? copy->GetComponent<InfiniteScrollViewItem>() : nullptr;
        if (!item) {
            engine::Log::Error("InfiniteScrollView: the row template of " + gameObject()->Path() + " could not be copied");
            // A copy without the row component is of no use to the list and would otherwise stay
            // behind in the content. Rows made so far are kept, and tailIndex names the last of
            // them.
            if (copy) engine::Destroy(copy);
            break;
        }
        // Makes the copy visible even when the template is kept inactive.
        copy->SetActive(true);
        // Where the grid would put a cell: pinned to the content's top-left corner.
        if (engine::RectTransform* rt = copy->rectTransform()) {
            rt->SetAnchorMin({0.0f, 1.0f});
            rt->SetAnchorMax({0.0f, 1.0f});
            rt->SetSizeDelta(grid->cellSize());
            // Must come before PlaceItem, which changes only the coordinate along the scroll
            // direction and takes the other one from here.
            rt->SetAnchoredPosition(startPos);
        }
        items.emplace_back(item);
        LoadItem(*item, row);
        PlaceItem(*item, row);
        tailIndex = row;
    }
}

void InfiniteScrollView::LoadItem(InfiniteScrollViewItem& item, int row) {
    // A row outside the data is ignored, and the object keeps showing what it had.
    if (row < 0 || row >= static_cast<int>(dataArray.size())) return;
    item.Load(dataArray[static_cast<std::size_t>(row)], row);
}

void InfiniteScrollView::PlaceItem(InfiniteScrollViewItem& item, int row) {
    engine::RectTransform* rt = item.rectTransform();
    if (!rt) return;
    const engine::Vec2 p = rt->anchoredPosition();
    // With startPos.y -70, a top margin of 10 and a step of 128, row 3 stands at -70 - 10 - 384 =
    // -464.
    if (scrollType == ScrollType::Vertical)
        rt->SetAnchoredPosition({p.x, startPos.y - MarginTop() - StepY() * row});
    else
        rt->SetAnchoredPosition({startPos.x + MarginLeft() + StepX() * row, p.y});
}

void InfiniteScrollView::JumpTo(float row) {
    // With so few rows there is nothing to scroll to, so neither the content nor the rows are
    // touched.
    if (static_cast<int>(items.size()) < poolSize - 2) return;
    // The last row that may be asked to stand at the top. With 20 records and a pool of 6 this is
    // 16, so a jump to 18 goes to the end instead.
    const int last = totalCount - poolSize + 2;
    if (row > static_cast<float>(last)) {
        ScrollToEnd();
    } else if (scrollType == ScrollType::Vertical) {
        // A negative row becomes 0 and a fraction is cut off. The inner max keeps the upper bound
        // from falling below 0, which std::clamp does not allow.
        const int target = static_cast<int>(std::clamp(row, 0.0f, static_cast<float>(std::max(last, 0))));
        // The same offset OnScroll compares against, so the target counts as the first row shown.
        // With margin 10 and step 128, row 3 gives 394.
        if (engine::RectTransform* c = ContentRect()) c->SetAnchoredPosition({0.0f, MarginTop() + StepY() * target});
    }
    // Recycles at once for the new offset rather than relying on a scroll event; when the rows
    // already fit, the loops do nothing.
    OnScroll({});
}

void InfiniteScrollView::ScrollToEnd() {
    if (scrollType != ScrollType::Vertical) return;
    engine::RectTransform* c = ContentRect();
    if (!c) return;
    const engine::GameObject* parent = c->gameObject()->parent();
    const float parentHeight = parent && parent->rectTransform() ? parent->rectTransform()->rect().height : 0.0f;
    // Brings the content's lower edge to that of its parent: a height of 1292 in a parent of 500
    // gives an offset of 792.
    c->SetAnchoredPosition({0.0f, c->rect().height - parentHeight});
}

void InfiniteScrollView::OnScroll(engine::Vec2) {
    if (items.empty()) {
        engine::Log::Warning("先调用SetTotalCount方法设置数据总数量再调用Init方法进行初始化");
        return;
    }
    const engine::RectTransform* c = ContentRect();
    if (!c) return;
    // Takes the first row to the slot after the tail. The indexes move only after placing and
    // loading, which use tailIndex + 1, and they move even if the object is gone, so that items
    // and indexes stay in step.
    auto moveFirstToEnd = [this] {
        engine::Ref<InfiniteScrollViewItem> first = items.front();
        items.erase(items.begin());
        items.push_back(first);
        if (InfiniteScrollViewItem* item = first.Get()) {
            PlaceItem(*item, tailIndex + 1);
            LoadItem(*item, tailIndex + 1);
        }
        ++headIndex;
        ++tailIndex;
    };
    // The reverse move, into the slot before the head. The loops below call it only while
    // headIndex is above 0, so the row is never negative.
    auto moveLastToFront = [this] {
        engine::Ref<InfiniteScrollViewItem> last = items.back();
        items.pop_back();
        items.insert(items.begin(), last);
        if (InfiniteScrollViewItem* item = last.Get()) {
            PlaceItem(*item, headIndex - 1);
            LoadItem(*item, headIndex - 1);
        }
        --headIndex;
        --tailIndex;
    };
    if (scrollType == ScrollType::Vertical) {
        // With margin 10, step 128 and head 0, the first row goes to the end once y reaches 138. A
        // jump to y = 400 moves three rows in one call, leaving head 3, whose top is at 394. The
        // tail test stops the loop at the last record.
        const float y = c->anchoredPosition().y;
        while (y >= MarginTop() + StepY() * (headIndex + 1) && tailIndex < totalCount - 1) moveFirstToEnd();
        // Strictly below the head row's top: at exactly that offset the head row is the
        // first one shown, so a row that has just moved down is not pulled straight back.
        while (y < MarginTop() + StepY() * headIndex && headIndex >= 1) moveLastToFront();
    } else {
        // The same logic mirrored: x falls as the list advances, so margins and steps are negated
        // and the comparisons reversed.
        const float x = c->anchoredPosition().x;
        while (x <= -MarginLeft() - StepX() * (headIndex + 1) && tailIndex + 1 != totalCount) moveFirstToEnd();
        while (x > -MarginLeft() - StepX() * headIndex && headIndex != 0) moveLastToFront();
    }
}
