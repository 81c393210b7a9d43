/*
 * Implements a two-state control and the group that keeps its toggles exclusive. Clicks and
 * submits pass through InternalToggle to Set, which stores the state and, when the toggle is on,
 * has the group switch the others off through their own Set. Toggles register with their group
 * while enabled and leave it when disabled, so disabled ones do not count. The group holds Refs
 * and skips or erases those that no longer resolve.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Describe(ComponentDescriptor& d) {
    DescribeSelectable(d);
    d.Field("isOn", &Toggle::m_isOn)
        .Field("groupInParent", &Toggle::m_groupInParent)
        .Ref("group", &Toggle::m_group)
        .Ref("graphic", &Toggle::m_graphic);
}

void Toggle::Awake() {
    Selectable::Awake();
    // Searches the ancestors only when no group was bound directly. This happens in Awake because
    // OnEnable registers with whatever m_group holds.
    if (!m_group && m_groupInParent && gameObject()->parent())
        m_group = Ref<ToggleGroup>(gameObject()->parent()->GetComponentInParent<ToggleGroup>());
}

Graphic* Toggle::graphic() const { return m_graphic.Get(); }

ToggleGroup* Toggle::group() const { return m_group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get(); old && old != group) old->UnregisterToggle(this);
    m_group = Ref<ToggleGroup>(group);
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (m_isOn) group->NotifyToggleOn(this);
    }
    PlayEffect();
}

void Toggle::SetGraphic(Graphic* g) {
    m_graphic = Ref<Graphic>(g);
    PlayEffect();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_group.Get()) g->RegisterToggle(this);
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() {
    // Settles the initial state silently: the others go off without calling their listeners.
    if (ToggleGroup* g = m_group.Get(); g && m_isOn) g->NotifyToggleOn(this, false);
    PlayEffect();
}

void Toggle::Set(bool value, bool sendCallback) {
    // Besides avoiding needless callbacks, this ends the exchange with the group, since toggles
    // that are already off return here.
    if (m_isOn == value) return;
    m_isOn = value;
    ToggleGroup* g = m_group.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // m_isOn is already stored, so AnyTogglesOn() sees the new state. When A is on and B is
        // switched on, A's Set(false) finds B on and A goes off; when A is the only one on and is
        // switched off, none is found and A is set back to on.
        if (m_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            // The last toggle of a group that may not be all off stays on.
            m_isOn = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect();
    // Passes m_isOn, not `value`, because the group step may have set the state back to true.
    if (sendCallback) onValueChanged.Invoke(m_isOn);
}

void Toggle::PlayEffect() {
    if (Graphic* g = m_graphic.Get()) {
        Color t = g->tint();
        // Only the alpha changes, so the graphic keeps its own tint colour.
        t.a = m_isOn ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::InternalToggle() {
    // This check applies to user input; SetIsOn called from code does not pass through it.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void ToggleGroup::Describe(ComponentDescriptor& d) { d.Field("allowSwitchOff", &ToggleGroup::m_allowSwitchOff); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A snapshot: listeners may add or remove toggles.
    const auto toggles = m_toggles;
    for (const auto& ref : toggles) {
        Toggle* t = ref.Get();
        if (!t || t == toggle) continue;
        sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    std::erase_if(m_toggles, [](const Ref<Toggle>& r) { return !r.Get(); });
    // Registering twice is harmless, which SetGroup and OnEnable rely on when both register the
    // same toggle.
    for (const auto& r : m_toggles)
        if (r.Get() == toggle) return;
    m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(m_toggles, [toggle](const Ref<Toggle>& r) { return !r.Get() || r.Get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Ref<Toggle>& r) { return r.Get() && r.Get()->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : m_toggles)
        if (Toggle* t = r.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = m_allowSwitchOff;
    // Switching off is allowed for the duration of the loop, because Set would otherwise turn the
    // last toggle back on. The previous setting is restored afterwards.
    m_allowSwitchOff = true;
    const auto toggles = m_toggles;
    for (const auto& r : toggles)
        if (Toggle* t = r.Get()) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    m_allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    // Dead refs go first, so that front() below resolves to a live toggle.
    std::erase_if(m_toggles, [](const Ref<Toggle>& r) { return !r.Get(); });
    if (!m_allowSwitchOff && !AnyTogglesOn() && !m_toggles.empty()) {
        Toggle* first = m_toggles.front().Get();
        first->SetIsOn(true);
        NotifyToggleOn(first);
    }
    // When several are on, the earliest registered one stays on. This also applies when the group
    // may be all off.
    auto on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* first = on.front();
        for (Toggle* t : on)
            if (t != first) t->SetIsOn(false);
    }
}

}  // namespace engine
