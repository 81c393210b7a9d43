// InfiniteScrollView: a scroll list that shows many data rows through a few row objects,
// moving the row that leaves the view to the other end and loading it with the next row.
#pragma once

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"

namespace engine {
class ComponentDescriptor;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}

enum class ScrollType : int {
    Horizontal = 0,
    Vertical = 1,
};

// The base of a row's data; each screen derives its row records from it.
class InfiniteScrollViewData {
public:
    virtual ~InfiniteScrollViewData() = default;
};

// The base component of a row object; each screen's row class shows one record in Load.
class InfiniteScrollViewItem : public engine::Component {
public:
    int index = 0;
    std::shared_ptr<InfiniteScrollViewData> data;

    // Shows the record (the subclass keeps it, as `data` and `index` here do).
    virtual void Load(std::shared_ptr<InfiniteScrollViewData> record, int row) = 0;
};

// On an object with a ScrollRect whose content carries a GridLayoutGroup: the grid gives the
// margins, cell size and spacing; the list places its rows itself, so the grid is switched
// off once it has been read. Rows have one size, the row template's.
//
//   list->LoadScrollViewList(rows, startRow);   // rows: vector<shared_ptr<MyRowData>>
//
// For a vertical list the content's y grows as the list is scrolled down; for a horizontal
// one its x grows more negative towards the end. Rows are placed with the top margin counted
// twice (once in startPos), as the screens' row templates are laid out for.
class InfiniteScrollView : public engine::Component {
public:
    ScrollType scrollType = ScrollType::Vertical;
    engine::Ref<InfiniteScrollViewItem> itemTemplate;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GridLayoutGroup> grid;
    int poolSize = 5;
    int totalCount = 0;
    std::vector<engine::Ref<InfiniteScrollViewItem>> items;  // display order
    int headIndex = 0;
    int tailIndex = -1;
    engine::Vec2 startPos{};
    std::vector<std::shared_ptr<InfiniteScrollViewData>> dataArray;

    // (Re)builds the list from row 0 of the data, then scrolls so that `startRow` is first.
    template <class T>
    void LoadScrollViewList(const std::vector<std::shared_ptr<T>>& rows, int startRow) {
        LoadScrollViewList(std::vector<std::shared_ptr<InfiniteScrollViewData>>(rows.begin(), rows.end()), startRow);
    }
    void LoadScrollViewList(std::vector<std::shared_ptr<InfiniteScrollViewData>> rows, int startRow);
    void DestoryAll();
    void Init();
    // Recycles rows after a scroll (the value is not used); catches up any distance at once.
    void OnScroll(engine::Vec2 value);
    void JumpTo(float row);
    void ScrollToEnd();
    void LoadItem(InfiniteScrollViewItem& item, int row);
    void PlaceItem(InfiniteScrollViewItem& item, int row);
    void SetTotalCount(int count) { totalCount = count; }
    int GetTailIndex() const { return tailIndex; }
    void SetHorizontalContentSize();

    void CalcPoolSize();
    void SetupGrid();
    void SetContentSize();
    void CalcStartPos();
    void CreateItems();

    static void Describe(engine::ComponentDescriptor& d);

private:
    engine::RectTransform* ContentRect() const;
    float StepX() const;
    float StepY() const;
    int MarginLeft() const;
    int MarginTop() const;
};
