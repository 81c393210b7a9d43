// Tabs: pages following their tabs, registration and turning tabs on.
#include "ui/widgets/Tabs.h"

#include <algorithm>

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"

namespace Quick::UI {

// --- Page ---

void Page::Describe(engine::ComponentDescriptor& d) { d.Field("isOn", &Page::isOn); }

// Applies the state even when it is unchanged, which brings the object back in line if something
// else switched it.
void Page::SetIsOn(bool on) {
    isOn = on;
    gameObject()->SetActive(on);
}

// --- Tab ---

void Tab::Describe(engine::ComponentDescriptor& d) {
    engine::Toggle::Describe(d);
    d.Ref("page", &Tab::m_Page).Field("tag", &Tab::m_Tag);
}

void Tab::Start() {
    engine::Toggle::Start();
    // Until this is set OnEnable leaves the page unlinked, so the first link is made here, after
    // the toggle's own Start; changes before that do not reach the page.
    m_started = true;
    LinkPage();
}

void Tab::OnEnable() {
    engine::Toggle::OnEnable();
    if (auto* group = dynamic_cast<TabGroup*>(this->group())) {
        m_tabGroup = engine::Ref(group);
        // With false the tab is only added to the list; this call leaves the toggle membership
        // alone.
        group->RegisterTab(this, false);
    }
    // A tab enabled again goes on passing its state to its page.
    if (m_started) LinkPage();
}

// Undoes OnEnable in reverse. The page is unlinked first, so a change of state during the toggle's
// own disabling does not reach it. The group remembered in m_tabGroup is used, as group() may have
// changed since.
void Tab::OnDisable() {
    UnlinkPage();
    if (TabGroup* group = m_tabGroup.Get()) group->UnregisterTab(this, false);
    engine::Toggle::OnDisable();
}

void Tab::LinkPage() {
    // Start and OnEnable can both ask for the link; a second listener would pass every change to
    // the page twice.
    if (m_linked) return;
    onValueChanged.AddListener(this, &Tab::OnTabValueChanged);
    m_linked = true;
}

void Tab::UnlinkPage() {
    if (!m_linked) return;
    onValueChanged.RemoveListener(this, &Tab::OnTabValueChanged);
    m_linked = false;
}

void Tab::OnTabValueChanged(bool on) {
    if (Page* p = m_Page.Get()) p->SetIsOn(on);
}

void Tab::OnPointerClick(engine::PointerEventData& e) {
    engine::Toggle::OnPointerClick(e);
    // The handlers still see the group's previous current tab.
    onTabClick.Invoke(this, e);
    if (TabGroup* group = m_tabGroup.Get()) group->SetCurTab(this);
}

// --- TabGroup ---

void TabGroup::Describe(engine::ComponentDescriptor& d) { engine::ToggleGroup::Describe(d); }

// Returns a separate list without the references that no longer resolve, so callers can go on
// looping while a call changes m_Tabs.
std::vector<Tab*> TabGroup::LiveTabs() const {
    std::vector<Tab*> out;
    for (const auto& ref : m_Tabs)
        if (Tab* t = ref.Get()) out.push_back(t);
    return out;
}

void TabGroup::RegisterTab(Tab* tab, bool registerToggle) {
    if (!tab) return;
    if (registerToggle) RegisterToggle(tab);
    // A tab registers each time it is enabled, so without this check it could be listed several
    // times.
    if (std::none_of(m_Tabs.begin(), m_Tabs.end(), [tab](const engine::Ref<Tab>& r) { return r.Get() == tab; }))
        m_Tabs.emplace_back(tab);
}

void TabGroup::UnregisterTab(Tab* tab, bool unregisterToggle) {
    if (!tab) return;
    if (unregisterToggle) UnregisterToggle(tab);
    std::erase_if(m_Tabs, [tab](const engine::Ref<Tab>& r) { return r.Get() == tab; });
}

void TabGroup::AddTabsClickEvent(const std::function<void(Tab*, engine::PointerEventData&)>& handler) {
    for (Tab* tab : LiveTabs()) tab->AddTabClickEvent(handler);
}

// Sets the current tab before switching the toggle, so value listeners already see the new one,
// unlike click handlers, which see the previous one. No click handlers run here.
void TabGroup::TurnTabOn(Tab* tab, const std::function<void(Tab*)>& callback) {
    m_curTab = engine::Ref(tab);
    if (tab) {
        tab->SetIsOn(true);
        NotifyToggleOn(tab);
    }
    if (callback) callback(tab);
}

void TabGroup::TurnTabOn(std::string_view tag, const std::function<void(Tab*)>& callback) {
    Tab* found = nullptr;
    for (Tab* tab : LiveTabs())
        if (tab->tag() == tag) {
            found = tab;
            break;
        }
    // When no tag matches, this passes nullptr: the current tab is cleared, no toggle is touched
    // and the callback still runs, with nullptr.
    TurnTabOn(found, callback);
}

void TabGroup::SetTabTag(std::string tag, Tab* tab) {
    if (tab) tab->SetTag(std::move(tag));
}

}  // namespace Quick::UI
