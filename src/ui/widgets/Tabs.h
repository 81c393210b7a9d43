// Tabs: a tab bar on the toolkit's toggles. A TabGroup holds Tabs of which at most one is
// on; each tab may own a Page that is shown while the tab is on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class ComponentDescriptor;
}

namespace Quick::UI {

class TabGroup;

// A screen area shown only through IsOn.
class Page : public engine::Component {
public:
    bool IsOn() const { return isOn; }
    // Stores the value, then shows or hides the page's object.
    void SetIsOn(bool on);

    static void Describe(engine::ComponentDescriptor& d);

private:
    bool isOn = false;
};

// A toggle with a page, a tag for lookups and click handlers that see the group's previous
// current tab: a click runs the toggle's own handling, then the handlers, then makes this
// tab the group's current one.
class Tab : public engine::Toggle {
public:
    // The handler kind: the clicked tab and the click's pointer event.
    using PointerTabFunc = engine::UiEvent<Tab*, engine::PointerEventData&>;

    Page* page() const { return m_Page.Get(); }
    void SetPage(Page* p) { m_Page = engine::Ref(p); }
    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string t) { m_Tag = std::move(t); }
    // The group it registered with when last enabled (nullptr before).
    TabGroup* tabGroup() const { return m_tabGroup.Get(); }
    void SetTabGroup(TabGroup* g) { m_tabGroup = engine::Ref(g); }

    // Handlers run in the order added; one added with an owner and a method can be removed
    // by the same pair (the most recently added equal one goes).
    template <class T>
    void AddTabClickEvent(T* owner, void (T::*method)(Tab*, engine::PointerEventData&)) {
        onTabClick.AddListener(owner, method);
    }
    void AddTabClickEvent(std::function<void(Tab*, engine::PointerEventData&)> handler) {
        onTabClick.AddListener(std::move(handler));
    }
    template <class T>
    void RemoveTabClickEvent(T* owner, void (T::*method)(Tab*, engine::PointerEventData&)) {
        onTabClick.RemoveListener(owner, method);
    }

    void OnPointerClick(engine::PointerEventData& e) override;
    // Passes the new on-state to the page (when there is one).
    void OnTabValueChanged(bool on);

    static void Describe(engine::ComponentDescriptor& d);

    PointerTabFunc onTabClick;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LinkPage();
    void UnlinkPage();

    engine::Ref<Page> m_Page;
    std::string m_Tag;
    engine::Ref<TabGroup> m_tabGroup;
    bool m_started = false;
    bool m_linked = false;
};

// A toggle group that knows its tabs in registration order and the current tab, which
// changes only by a click, TurnTabOn or SetCurTab.
class TabGroup : public engine::ToggleGroup {
public:
    Tab* curTab() const { return m_curTab.Get(); }
    void SetCurTab(Tab* tab) { m_curTab = engine::Ref(tab); }
    const std::vector<engine::Ref<Tab>>& tabs() const { return m_Tabs; }

    // With the flag, also as a toggle of the group; a tab is listed once.
    void RegisterTab(Tab* tab, bool registerToggle);
    void UnregisterTab(Tab* tab, bool unregisterToggle);

    template <class T>
    void AddSingleTabClickEvent(Tab* tab, T* owner, void (T::*method)(Tab*, engine::PointerEventData&)) {
        if (tab) tab->AddTabClickEvent(owner, method);
    }
    template <class T>
    void RemoveSingleTabClickEvent(Tab* tab, T* owner, void (T::*method)(Tab*, engine::PointerEventData&)) {
        if (tab) tab->RemoveTabClickEvent(owner, method);
    }
    // To every tab registered now (tabs that register later do not get it).
    template <class T>
    void AddTabsClickEvent(T* owner, void (T::*method)(Tab*, engine::PointerEventData&)) {
        for (Tab* tab : LiveTabs()) AddSingleTabClickEvent(tab, owner, method);
    }
    void AddTabsClickEvent(const std::function<void(Tab*, engine::PointerEventData&)>& handler);
    template <class T>
    void RemoveTabsClickEvent(T* owner, void (T::*method)(Tab*, engine::PointerEventData&)) {
        for (Tab* tab : LiveTabs()) RemoveSingleTabClickEvent(tab, owner, method);
    }

    // Makes the tab current (also when none is given), turns it on and the others off, then
    // calls the callback with it.
    void TurnTabOn(Tab* tab, const std::function<void(Tab*)>& callback = nullptr);
    // The same with the first registered tab bearing exactly that tag (none when no tab does).
    void TurnTabOn(std::string_view tag, const std::function<void(Tab*)>& callback = nullptr);
    void SetTabTag(std::string tag, Tab* tab);

    static void Describe(engine::ComponentDescriptor& d);

private:
    std::vector<Tab*> LiveTabs() const;

    std::vector<engine::Ref<Tab>> m_Tabs;
    engine::Ref<Tab> m_curTab;
};

}  // namespace Quick::UI
