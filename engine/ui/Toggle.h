// Toggle and ToggleGroup: a two-state control, and the group in which at most one toggle is
// on (optionally none).
#pragma once

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Sets the state and tells the listeners (and the group) of a change.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const;
    void SetGraphic(Graphic* g);

    // A tap flips the state when active and interactable. Subclasses may add to it.
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

    static void Describe(ComponentDescriptor& d);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void InternalToggle();

private:
    void Set(bool value, bool sendCallback);
    void PlayEffect();

    bool m_isOn = false;
    // Templates bind refs downwards only; a toggle whose group sits on an ancestor says so.
    bool m_groupInParent = false;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool v) { m_allowSwitchOff = v; }

    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Ref<Toggle>>& toggles() const { return m_toggles; }
    // With switching off forbidden: one toggle on (the first when none is), at most one.
    void EnsureValidState();

    static void Describe(ComponentDescriptor& d);

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine
