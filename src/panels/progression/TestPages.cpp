// The demonstration pages.
#include "panels/progression/TestPages.h"

#include <vector>

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"
#include "ui/widgets/Tabs.h"

using Quick::UI::Page;
using Quick::UI::Tab;
using Quick::UI::TabGroup;

namespace {

// Drives two demonstration pages: tabs that write a line of text into their pages, and a scroll
// view filled with numbered records. In TabTest the opening of the home tab and later clicks both
// end in a Show method, which writes to the text on the page's Content child. A missing page,
// child or text component gives null and the write is skipped. MyTest builds the records, and
// TestItem shows the index of the one it is loaded with.
engine::Text* ContentOf(Page* page) {
    engine::GameObject* content = page ? page->gameObject()->Find("Content") : nullptr;
    return content ? content->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// --- TabTest ---

TabTest::HomePage::HomePage(Page* p) : page(p), content(ContentOf(p)) {}

void TabTest::HomePage::SetData(const std::string& text) {
    if (engine::Text* t = content.Get()) t->SetText(text);
}

void TabTest::Start() {
    // Has to come first: OpenHomeTab does nothing while tabGroup is empty.
    InitTabGroup();
    OpenHomeTab();
}

void TabTest::InitTabGroup() {
    engine::GameObject* group = gameObject()->Find("TabGroup");
    tabGroup = engine::Ref<TabGroup>(group ? group->GetComponent<TabGroup>() : nullptr);
    if (TabGroup* g = tabGroup.Get()) g->AddTabsClickEvent(this, &TabTest::OnTabClick);
}

void TabTest::OpenHomeTab() {
    if (TabGroup* g = tabGroup.Get())
        g->TurnTabOn("TabHome", [self = engine::Ref<TabTest>(this)](Tab* tab) {
            if (TabTest* test = self.Get()) test->OnHomeTabOn(tab);
        });
}

void TabTest::OnHomeTabOn(Tab* tab) {
    if (tab) ShowHomePage(tab->page());
}

void TabTest::OnTabClick(Tab* tab, engine::PointerEventData&) {
    // The group makes the pressed tab current only after this handler.
    TabGroup* g = tabGroup.Get();
    // curTab is therefore still the old tab here, and a match means the current tab was pressed
    // again, which needs no new text.
    if (!tab || (g && g->curTab() == tab)) return;
    engine::Log::Info(tab->tag());
    if (tab->tag() == "TabShop") ShowShopPage(tab->page());
    else if (tab->tag() == "TabHome") ShowHomePage(tab->page());
    else if (tab->tag() == "TabBackpack") ShowBackpackPage(tab->page());
}

void TabTest::ShowHomePage(Page* page) {
    // Later calls reuse this view and its text, whatever page they pass.
    if (!homePage) homePage = std::make_unique<HomePage>(page);
    homePage->SetData("这是主页界面");
}

void TabTest::ShowShopPage(Page* page) {
    if (engine::Text* t = ContentOf(page)) t->SetText("这是商店界面");
}

void TabTest::ShowBackpackPage(Page* page) {
    if (engine::Text* t = ContentOf(page)) t->SetText("这是背包界面");
}

// --- TestItem ---

void TestItem::Describe(engine::ComponentDescriptor& d) { d.Ref("text", &TestItem::text); }

void TestItem::Load(std::shared_ptr<InfiniteScrollViewData> record, int row) {
    index = row;
    // TestItem has a data member of its own that hides the base class's, so the qualified name is
    // needed to store the untyped record there.
    InfiniteScrollViewItem::data = record;
    // A null record or one of another type fails the cast, and the typed data and the text keep
    // their earlier values.
    if (auto shown = std::dynamic_pointer_cast<TestData>(record)) {
        data = shown;
        if (engine::Text* t = text.Get()) t->SetText(std::to_string(shown->index));
    }
}

// --- MyTest ---

namespace Test {

void MyTest::Describe(engine::ComponentDescriptor& d) { d.Ref("infiniteScrollView", &MyTest::infiniteScrollView); }

void MyTest::Start() {
    std::vector<std::shared_ptr<TestData>> rows;
    rows.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        auto row = std::make_shared<TestData>();
        // Rows are numbered 0 to 99, and this number is what an item displays.
        row->index = i;
        rows.push_back(std::move(row));
    }
    if (InfiniteScrollView* view = infiniteScrollView.Get()) view->LoadScrollViewList(rows, 0);
}

}  // namespace Test
