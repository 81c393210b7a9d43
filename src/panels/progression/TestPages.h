// Two demonstration pages of the screen framework's widgets: TabTest drives a tab group of
// three pages; Test::MyTest fills a recycling scroll view with 100 numbered items (TestItem).
#pragma once

#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"
#include "ui/lists/InfiniteScrollView.h"

namespace engine {
class ComponentDescriptor;
class Text;
}  // namespace engine
namespace Quick::UI {
class Page;
class Tab;
class TabGroup;
}  // namespace Quick::UI

class TabTest : public engine::Component {
public:
    // Tabs are told apart by their tag, the value's name ("TabShop", "TabHome", "TabBackpack").
    enum class TabType : int { TabShop = 0, TabHome = 1, TabBackpack = 2 };

    // A plain view over one page: its text at the child "Content".
    class HomePage {
    public:
        explicit HomePage(Quick::UI::Page* page);
        void SetData(const std::string& text);

        engine::Ref<Quick::UI::Page> page;
        engine::Ref<engine::Text> content;
    };

    engine::Ref<Quick::UI::TabGroup> tabGroup;
    std::unique_ptr<HomePage> homePage;  // made over the first page ShowHomePage gets

    void InitTabGroup();
    void OpenHomeTab();
    void OnHomeTabOn(Quick::UI::Tab* tab);
    void OnTabClick(Quick::UI::Tab* tab, engine::PointerEventData& data);
    void ShowHomePage(Quick::UI::Page* page);
    void ShowShopPage(Quick::UI::Page* page);
    void ShowBackpackPage(Quick::UI::Page* page);

    static void Describe(engine::ComponentDescriptor& d) {}

protected:
    void Start() override;
};

// One record of the demonstration list; only the index is shown.
class TestData : public InfiniteScrollViewData {
public:
    int index = 0;
    std::string name;
    float value = 0.0f;
    bool flag = false;
};

class TestItem : public InfiniteScrollViewItem {
public:
    engine::Ref<engine::Text> text;
    std::shared_ptr<TestData> data;

    void Load(std::shared_ptr<InfiniteScrollViewData> record, int row) override;

    static void Describe(engine::ComponentDescriptor& d);
};

namespace Test {

class MyTest : public engine::Component {
public:
    static constexpr int kCount = 100;
    engine::Ref<InfiniteScrollView> infiniteScrollView;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
};

}  // namespace Test
