// The recycling scroll list (fixed rows) and the delegate-driven list (rows of any size).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiFixture.h"
#include "engine/object/ComponentType.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/lists/InfiniteScrollView.h"
#include "ui/lists/ScrollListView.h"

namespace {

// Builds two kinds of scroll list from bare UI objects and checks which rows each shows at a given
// scroll offset. For the fixed-row list, a test hands over numbered records, the list passes them
// to its row objects through Load, and the numbers those objects then hold tell which records are
// on screen. For the other list, a delegate supplies row sizes and cells and counts the cells it
// had to create. Tests that scroll place the content and call the list's own method directly,
// except one that goes through the ScrollRect and therefore needs frames.
struct RowData : InfiniteScrollViewData {
    explicit RowData(int v) : value(v) {}
    int value;
};

// Remembers the value of the record it was last given, so a test can tell which data a recycled
// object shows; -1 until the first load.
class RowItem : public InfiniteScrollViewItem {
public:
    static inline int loads = 0;
    int shown = -1;
    void Load(std::shared_ptr<InfiniteScrollViewData> record, int row) override {
        data = std::move(record);
        index = row;
        // The cast is unchecked, so a list using this row type must be given RowData records. It
        // reads data because record has already been moved from.
        shown = static_cast<RowData&>(*data).value;
        ++loads;
    }
};

// Record i holds i + offset, so an offset tells one data set from another: Rows(50, 1000) holds
// 1000 to 1049.
std::vector<std::shared_ptr<RowData>> Rows(int n, int offset = 0) {
    std::vector<std::shared_ptr<RowData>> rows;
    for (int i = 0; i < n; ++i) rows.push_back(std::make_shared<RowData>(i + offset));
    return rows;
}

class InfiniteScrollViewTest : public UiFixture {
protected:
    static constexpr int kTop = 20, kBottom = 20, kSpacing = 10;
    // Distance from the top of one row to the top of the next: 130 of row height plus 10 of
    // spacing, 140.
    static constexpr float kStepY = 130.0f + kSpacing;

    void SetUp() override {
        engine::RegisterComponent<RowItem>("TestRowItem");
        UiFixture::SetUp();
        engine::GameObject& view = SpawnUI("List");
        view.rectTransform()->SetSizeDelta({600, 600});
        engine::GameObject& content = SpawnUI("Content", &view);
        // Anchored and pivoted at its top edge, the content grows downwards, and a larger y offset
        // brings later rows into view.
        content.rectTransform()->SetAnchorMin({0, 1});
        content.rectTransform()->SetAnchorMax({1, 1});
        content.rectTransform()->SetPivot({0.5f, 1});
        content.rectTransform()->SetSizeDelta({0, 0});
        auto* grid = content.AddComponent<engine::GridLayoutGroup>();
        grid->SetPadding({10, 10, kTop, kBottom});
        grid->SetSpacing({0, static_cast<float>(kSpacing)});
        auto* scroll = view.AddComponent<engine::ScrollRect>();
        scroll->SetContent(&content);
        // The template hangs beside the content, not inside it, and is inactive, so it is neither
        // drawn nor counted among the content's children.
        engine::GameObject& row = SpawnUI("Row", &view);
        row.rectTransform()->SetSizeDelta({580, 130});
        row.SetActive(false);
        list = view.AddComponent<InfiniteScrollView>();
        list->itemTemplate = engine::Ref<InfiniteScrollViewItem>(row.AddComponent<RowItem>());
        RowItem::loads = 0;
    }
    // The cast holds because the template given to the list in SetUp carries a RowItem.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (const auto& item : list->items) out.push_back(static_cast<RowItem*>(item.Get())->shown);
        return out;
    }
    // Calls OnScroll itself, so a test can check the rows right away without stepping a frame.
    void ScrollTo(float y) {
        list->content->rectTransform()->SetAnchoredPosition({0, y});
        list->OnScroll({});
    }
    InfiniteScrollView* list = nullptr;
};

TEST_F(InfiniteScrollViewTest, AShortListMakesOneRowPerRecordAndDoesNotJump) {
    // Start row 2 has no effect: with margins the three rows take 450 units, less than the 600 of
    // the view, so there is nothing to scroll.
    list->LoadScrollViewList(Rows(3), 2);
    EXPECT_EQ(list->poolSize, 6);  // ceil(600 / 130) + 1
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->content->rectTransform()->anchoredPosition().y, 0.0f);
    EXPECT_EQ(list->tailIndex, 2);
    // Content: margins plus three steps less one spacing.
    EXPECT_FLOAT_EQ(list->content->rectTransform()->sizeDelta().y, kTop + kBottom + 3 * kStepY - kSpacing);
}

TEST_F(InfiniteScrollViewTest, StartingAtRowFiftyShowsFiftyToFiftyFive) {
    list->LoadScrollViewList(Rows(100), 50);
    // 20 + 140 * 50 = 7020.
    EXPECT_FLOAT_EQ(list->content->rectTransform()->anchoredPosition().y, kTop + kStepY * 50);
    EXPECT_EQ(Shown(), (std::vector<int>{50, 51, 52, 53, 54, 55}));
    EXPECT_EQ(list->headIndex, 50);
    EXPECT_EQ(list->tailIndex, 55);
    // Each row object sits at its row (the top margin counted twice).
    for (const auto& item : list->items) {
        const int row = item->index;
        // 65 is half the row height, down to the row's centre. Row 50 gives -20 - 65 - 20 - 7000 =
        // -7105.
        EXPECT_FLOAT_EQ(item->rectTransform()->anchoredPosition().y, -kTop - 65.0f - kTop - kStepY * row);
    }
    EXPECT_EQ(list->content->childCount(), 6u);
}

TEST_F(InfiniteScrollViewTest, AStartRowPastTheLastPageScrollsToTheEnd) {
    list->LoadScrollViewList(Rows(100), 97);  // last = 100 - 6 + 2 = 96
    engine::RectTransform* content = list->content->rectTransform();
    // The content is 20 + 20 + 100 * 140 - 10 = 14030 high, so the largest offset that keeps the
    // view filled is 13430.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, content->rect().height - 600.0f);
    EXPECT_EQ(list->tailIndex, 99);
    EXPECT_EQ(Shown().back(), 99);
}

TEST_F(InfiniteScrollViewTest, ScrollingBackToTheTopReturnsEveryRowObject) {
    list->LoadScrollViewList(Rows(100), 0);
    // A copy of the references, to compare with the list's own items once it has scrolled.
    const auto firstObjects = list->items;
    // Offset 4225 lies five units past the start of row 30: (4225 - 20) / 140 is just above 30.
    ScrollTo(kTop + kStepY * 30 + 5);
    EXPECT_EQ(list->headIndex, 30);
    EXPECT_EQ(Shown().front(), 30);
    // Offset 0 is above the top margin, where (0 - 20) / 140 is negative; the head must still be
    // row 0.
    ScrollTo(0);
    EXPECT_EQ(list->headIndex, 0);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The same six objects throughout: rows are recycled, never made while scrolling.
    for (const auto& item : firstObjects)
        EXPECT_NE(std::find(list->items.begin(), list->items.end(), item), list->items.end());
}

TEST_F(InfiniteScrollViewTest, LoadingNewDataShowsItFromItsStartRow) {
    list->LoadScrollViewList(Rows(100), 0);
    ScrollTo(kTop + kStepY * 40);
    // Loaded while the list stands at row 40 of the old data. Values from 1010 up prove that the
    // rows hold new records, and the offset must move to row 10 of the new list.
    list->LoadScrollViewList(Rows(50, 1000), 10);
    EXPECT_EQ(Shown(), (std::vector<int>{1010, 1011, 1012, 1013, 1014, 1015}));
    EXPECT_FLOAT_EQ(list->content->rectTransform()->anchoredPosition().y, kTop + kStepY * 10);
}

TEST_F(InfiniteScrollViewTest, AScrollBeforeAnyRowIsOnlyWarnedAbout) {
    list->OnScroll({});
    EXPECT_TRUE(logs().Contains("先调用SetTotalCount方法设置数据总数量再调用Init方法进行初始化"));
    list->LoadScrollViewList(Rows(0), 0);
    // With no records the last index is -1, one before the first row.
    EXPECT_EQ(list->tailIndex, -1);
    EXPECT_TRUE(list->items.empty());
    // One spacing is taken off even with no rows: 20 + 20 - 10 = 30.
    EXPECT_FLOAT_EQ(list->content->rectTransform()->sizeDelta().y, kTop + kBottom - kSpacing);
}

TEST_F(InfiniteScrollViewTest, DraggingTheListRecyclesRows) {
    list->LoadScrollViewList(Rows(100), 0);
    StepFrame();  // the scroll view takes its first measure
    engine::RectTransform* content = list->content->rectTransform();
    // Only the content is moved here, unlike in ScrollTo, so the head can change only if the
    // ScrollRect passes the move on to the list. Offset 441 is one unit past the start of row 3.
    content->SetAnchoredPosition({0, kTop + kStepY * 3 + 1});
    StepFrame();  // the scroll view reports the move to its listeners
    EXPECT_EQ(list->headIndex, 3);
}

// --- the delegate-driven list ---

class Heights : public FrameWork::ListViewDelegate {
public:
    std::vector<float> heights{100, 50, 200};
    int refreshes = 0;
    int made = 0;
    engine::Vec2 GetItemSize(int i) override { return {300, heights[static_cast<std::size_t>(i)]}; }
    int GetItemCount() override { return static_cast<int>(heights.size()); }
    // Hands an offered cell back unchanged, whatever row it served before, and creates one only
    // when none is offered. A steady made therefore means that cells were reused.
    engine::GameObject* GetCell(engine::GameObject* reusable, int index) override {
        if (reusable) return reusable;
        ++made;
        return engine::GameObject::CreateUI("Cell" + std::to_string(index));
    }
    void OnRefresh() override { ++refreshes; }
};

class ScrollListViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject& view = SpawnUI("Variable");
        view.rectTransform()->SetSizeDelta({300, 120});
        engine::GameObject& viewport = SpawnUI("Viewport", &view);
        SpawnUI("Content", &viewport);
        view.AddComponent<engine::ScrollRect>()->SetContent(viewport.Find("Content"));
        list = view.AddComponent<FrameWork::ScrollListView>();
    }
    FrameWork::ScrollListView* list = nullptr;
    // The list is given a pointer to this object and calls it while refreshing, so it must outlive
    // the list's last refresh.
    Heights rows;
};

TEST_F(ScrollListViewTest, RangesFollowTheRowSizes) {
    list->SetViewDelegate(&rows);
    list->ReloadData();
    ASSERT_EQ(list->itemRanges.size(), 3u);
    EXPECT_EQ(list->itemRanges[0], (std::pair<float, float>{0, 100}));
    EXPECT_EQ(list->itemRanges[1], (std::pair<float, float>{100, 150}));
    EXPECT_EQ(list->itemRanges[2], (std::pair<float, float>{150, 350}));
    // Only heights are added up: the width stays 0 although each row is 300 wide.
    EXPECT_EQ(list->GetContentSize(), (engine::Vec2{0, 350}));
    EXPECT_EQ(list->visibleCells.size(), 2u);  // window 0..120: rows 0 and 1
}

TEST_F(ScrollListViewTest, AWindowScrolledToNinetyShowsRowsZeroToTwo) {
    list->SetViewDelegate(&rows);
    list->ReloadData();
    // The window is now 90 to 210: the last 10 units of row 0, all of row 1 and the first 60 of
    // row 2.
    list->content->transform().SetLocalPosition({0, 90});
    list->Refresh();
    EXPECT_EQ(list->IndexAt(90), 0);
    EXPECT_EQ(list->IndexAt(210), 2);
    EXPECT_EQ(list->visibleCells.size(), 3u);
    // Row 2 starts at 150, and y counts upwards, hence -150.
    EXPECT_EQ(list->visibleCells.at(2)->rectTransform()->anchoredPosition(), (engine::Vec2{0, -150}));
    // Scrolled past row 0 and 1: they wait for reuse and the delegate gets them back.
    list->content->transform().SetLocalPosition({0, 200});
    // The window 200 to 320 lies wholly inside row 2, which spans 150 to 350.
    list->Refresh();
    EXPECT_EQ(list->visibleCells.size(), 1u);
    EXPECT_EQ(list->reuseCells.size(), 2u);
    const int made = rows.made;
    // Rows 0 and 1 are needed again, and exactly two cells are waiting for them.
    list->content->transform().SetLocalPosition({0, 0});
    list->Refresh();
    EXPECT_EQ(rows.made, made);  // reused, not made
    // One from ReloadData and one from each of the three Refresh calls.
    EXPECT_EQ(rows.refreshes, 4);
}

TEST_F(ScrollListViewTest, WithoutADelegateNothingIsShown) {
    list->ReloadData();
    EXPECT_TRUE(list->visibleCells.empty());
    EXPECT_EQ(list->GetContentSize(), (engine::Vec2{0, 0}));
}

TEST_F(ScrollListViewTest, WithoutReuseRowsStayShown) {
    // Set before the first load, so no cell is ever put aside for reuse.
    list->IsReuser = false;
    list->SetViewDelegate(&rows);
    list->ReloadData();
    list->content->transform().SetLocalPosition({0, 200});
    list->Refresh();
    // Rows 0 and 1 from the load stay, and row 2 joins them at offset 200.
    EXPECT_EQ(list->visibleCells.size(), 3u);
    EXPECT_TRUE(list->reuseCells.empty());
}

}  // namespace
