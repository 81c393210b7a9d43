// FrameWork.ScrollListView: a scroll list whose rows may differ in size; a delegate gives
// the row count, the sizes and the row objects, and gets back the rows that leave the view.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class ScrollRect;
}

namespace FrameWork {

// Supplied by the screen that shows the list.
class ListViewDelegate {
public:
    virtual ~ListViewDelegate() = default;
    // The row's size: a vertical list reads the height, a horizontal one the width.
    virtual engine::Vec2 GetItemSize(int index) = 0;
    virtual int GetItemCount() = 0;
    // The row object to show for the row, filled with its data: `reusable` (a row that left
    // the view, or nullptr) or another object; nullptr leaves the row unshown.
    virtual engine::GameObject* GetCell(engine::GameObject* reusable, int index) = 0;
    // Once per refresh, after rows that left the view were taken away, before new ones come.
    virtual void OnRefresh() = 0;
};

// On an object with a ScrollRect. Rows are shown (visibleCells), waiting for reuse
// (reuseCells, inactive) or out with the delegate.
class ScrollListView : public engine::Component {
public:
    engine::Ref<engine::GameObject> content;  // found at "Viewport/Content" when not set
    int maxItemCount = 20;
    bool IsReuser = true;
    bool isVertical = true;
    engine::Vec2 viewSize{};
    engine::Ref<engine::ScrollRect> scrollRect;
    int itemCount = 0;
    // Vertical: (start, end) per row; horizontal: (start, -end).
    std::vector<std::pair<float, float>> itemRanges;
    std::map<int, engine::Ref<engine::GameObject>> visibleCells;
    std::vector<engine::Ref<engine::GameObject>> reuseCells;

    // Warning: the delegate must outlive the list, unless it is itself a component or
    // object of the engine (then the list stops asking it once it is destroyed).
    void SetViewDelegate(ListViewDelegate* viewDelegate);
    void ReloadData();
    engine::Vec2 GetContentSize() const;
    bool IsVertical() const { return isVertical; }
    // Shows the rows in the window and takes away those that left it; also on every scroll.
    void Refresh();
    // The row at a position along the list (see the ranges above).
    int IndexAt(float position) const;

    void Clear();
    void Layout();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;

private:
    ListViewDelegate* Delegate() const;
    void OnScrollChanged(engine::Vec2) { Refresh(); }

    ListViewDelegate* m_delegate = nullptr;
    engine::Ref<engine::Object> m_delegateObject;
    bool m_delegateIsObject = false;
};

}  // namespace FrameWork
