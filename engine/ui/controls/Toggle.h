#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

class ToggleGroup;

/// A check box, or in a group a radio button. Any pointer button flips it.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    static void Describe(Type<Toggle>& type);

    bool IsOn() const { return _isOn; }
    /// The group's other toggles report going off before this one reports.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    const Ref<ToggleGroup>& Group() const { return _group; }
    void SetGroup(Ref<ToggleGroup> group);

    void OnPointerClick(PointerEventData&) override { Flip(); }
    void OnSubmit() override { Flip(); }

    void OnEnable() override;
    void OnDisable() override;

    Ref<Graphic> graphic; ///< The check mark.
    Event<bool> onValueChanged;

private:
    friend class ToggleGroup;

    void Flip();
    void Set(bool on, bool notify);
    void JoinGroup();
    void LeaveGroup();
    void ShowAndReport(bool notify);

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

/// Keeps at most one of its active toggles on.
class ToggleGroup : public UIBehaviour {
public:
    static void Describe(Type<ToggleGroup>& type);

    /// Null when none is on.
    Ref<Toggle> ActiveToggle() const;
    bool AnyTogglesOn() const { return static_cast<bool>(ActiveToggle()); }
    void SetAllTogglesOff();

    bool allowSwitchOff = false; ///< Otherwise the toggle that is on stays on until another takes over.

private:
    friend class Toggle;

    void SwitchOthersOff(const Toggle& chosen, bool notify);

    std::vector<Ref<Toggle>> _toggles;
};

} // namespace Engine
