// ScrollListView: ranges, the visible window and row reuse.
#include "ui/lists/ScrollListView.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace FrameWork {

// Lays out rows of differing size and creates objects only for those in the visible window.
// ReloadData clears everything, has Layout turn the delegate's sizes into itemRanges, and calls
// Refresh; scroll events call Refresh alone. Refresh maps both window edges to rows through
// IndexAt, moves cells that left into reuseCells and asks the delegate for those newly needed.
// Awake has to run before the first reload, since it supplies the content, the direction and the
// view size.
void ScrollListView::Describe(engine::ComponentDescriptor& d) {
    d.Ref("content", &ScrollListView::content)
        .Field("maxItemCount", &ScrollListView::maxItemCount)
        .Field("IsReuser", &ScrollListView::IsReuser);
}

void ScrollListView::Awake() {
    if (!content) content = engine::Ref(gameObject()->Find("Viewport/Content"));
    visibleCells.clear();
    itemRanges.clear();
    // A negative count would turn into a huge unsigned size in the cast, hence the max.
    itemRanges.reserve(static_cast<std::size_t>(std::max(maxItemCount, 0)));
    reuseCells.clear();
    reuseCells.reserve(5);
    if (const engine::RectTransform* rt = rectTransform()) viewSize = rt->sizeDelta();
    scrollRect = engine::Ref(GetComponent<engine::ScrollRect>());
    if (engine::ScrollRect* s = scrollRect.Get()) {
        s->onValueChanged.AddListener(this, &ScrollListView::OnScrollChanged);
        // Layout, IndexAt and Refresh must agree on the direction, because it decides how
        // itemRanges is written and read.
        isVertical = s->vertical();
    }
}

void ScrollListView::SetViewDelegate(ListViewDelegate* viewDelegate) {
    m_delegate = viewDelegate;
    auto* object = dynamic_cast<engine::Object*>(viewDelegate);
    // Records that the delegate was an engine object. An empty reference alone could not tell a
    // destroyed one from a delegate that never was one.
    m_delegateIsObject = object != nullptr;
    m_delegateObject = engine::Ref<engine::Object>(object);
}

ListViewDelegate* ScrollListView::Delegate() const {
    // Once an engine-object delegate is gone, m_delegate would dangle, so callers get nullptr and
    // must check for it.
    if (m_delegateIsObject && !m_delegateObject) return nullptr;
    return m_delegate;
}

void ScrollListView::ReloadData() {
    // Layout appends to itemRanges, so the old ranges have to go first; Refresh then needs the new
    // ones.
    Clear();
    Layout();
    Refresh();
}

engine::Vec2 ScrollListView::GetContentSize() const {
    const engine::GameObject* c = content.Get();
    return c && c->rectTransform() ? c->rectTransform()->sizeDelta() : engine::Vec2{};
}

void ScrollListView::Clear() {
    for (auto& [index, cell] : visibleCells) engine::Destroy(cell.Get());
    for (auto& cell : reuseCells) engine::Destroy(cell.Get());
    reuseCells.clear();
    visibleCells.clear();
    itemRanges.clear();
}

void ScrollListView::Layout() {
    ListViewDelegate* d = Delegate();
    if (d) itemCount = d->GetItemCount();
    float total = 0.0f;
    for (int i = 0; i < itemCount; ++i) {
        const engine::Vec2 size = d ? d->GetItemSize(i) : engine::Vec2{};
        if (isVertical) {
            // Sizes 100 and 60 give the ranges (0, 100) and (100, 160).
            itemRanges.emplace_back(total, total + size.y);
            total += size.y;
        } else {
            // The same sizes give (0, -100) and (100, -160) here. The end is negated because the
            // content's x falls as the list advances, and IndexAt compares it with that x.
            itemRanges.emplace_back(total, -(total + size.x));
            total += size.x;
        }
    }
    if (engine::GameObject* c = content.Get(); c && c->rectTransform())
        c->rectTransform()->SetSizeDelta(isVertical ? engine::Vec2{0.0f, total} : engine::Vec2{total, 0.0f});
}

// Positions before the first row give row 0 and those past the end give the last one. An empty
// list also gives 0, so callers must still check the index against itemRanges.
int ScrollListView::IndexAt(float position) const {
    if (itemRanges.empty()) return 0;
    const int last = static_cast<int>(itemRanges.size()) - 1;
    if (isVertical) {
        if (position > itemRanges.back().second) return last;
        if (position > itemRanges.front().first) {
            for (int i = 0; i <= last; ++i) {
                const auto [start, end] = itemRanges[static_cast<std::size_t>(i)];
                // Both ends are inclusive and the first match wins: at 100, between rows of 100
                // and 60, the answer is row 0.
                if (start <= position && position <= end) return i;
            }
        }
        return 0;
    }
    if (position < itemRanges.back().second) return last;
    if (position < itemRanges.front().first) {
        for (int i = 0; i <= last; ++i) {
            const auto [start, negEnd] = itemRanges[static_cast<std::size_t>(i)];
            // For widths 100 and 60, position -120 fails row 0's end of -100 and matches row 1's
            // end of -160. Searching upwards matters, because later rows' ends lie below the
            // position too.
            if (negEnd <= position && position <= start) return i;
        }
    }
    return 0;
}

void ScrollListView::Refresh() {
    engine::GameObject* c = content.Get();
    if (!c) return;
    const engine::Vec2 local = c->transform().localPosition();
    const float a = isVertical ? local.y : local.x;
    // The far edge of the window. With heights 100, 60 and 80, a view of 150 and an offset of 120,
    // the edges 120 and 270 select rows 1 and 2.
    const float b = isVertical ? a + viewSize.y : a - viewSize.x;
    const int first = IndexAt(a);
    const int last = IndexAt(b);

    // Runs before new rows are fetched, so a cell that just left can be reused in the same pass.
    // With IsReuser off, cells stay in visibleCells until Clear.
    if (IsReuser) {
        for (auto it = visibleCells.begin(); it != visibleCells.end();) {
            if (it->first < first || it->first > last) {
                if (engine::GameObject* cell = it->second.Get()) {
                    cell->SetActive(false);
                    reuseCells.push_back(it->second);
                }
                it = visibleCells.erase(it);
            } else {
                ++it;
            }
        }
    }
    ListViewDelegate* d = Delegate();
    if (d) d->OnRefresh();

    for (int index = first; index <= last; ++index) {
        // Rows already shown are skipped and not filled again, so changed data appears in them
        // only after ReloadData.
        if (index < 0 || index >= static_cast<int>(itemRanges.size()) || visibleCells.contains(index)) continue;
        engine::GameObject* reusable = nullptr;
        // Takes waiting cells from the front and drops those whose object is gone, until one is
        // usable or none remain.
        while (!reuseCells.empty() && !reusable) {
            reusable = reuseCells.front().Get();
            reuseCells.erase(reuseCells.begin());
        }
        // The list has already let go of reusable here; if the delegate returns something else,
        // only the returned object is tracked.
        engine::GameObject* cell = d ? d->GetCell(reusable, index) : reusable;
        if (!cell) continue;
        cell->SetParent(c, false);
        cell->SetActive(true);
        visibleCells[index] = engine::Ref(cell);
        // Vertical rows run downwards, so a start of 100 becomes y = -100; horizontal rows use it
        // as it is.
        const float start = itemRanges[static_cast<std::size_t>(index)].first;
        if (engine::RectTransform* rt = cell->rectTransform())
            rt->SetAnchoredPosition(isVertical ? engine::Vec2{0.0f, -start} : engine::Vec2{start, 0.0f});
    }
}

}  // namespace FrameWork
