#include "engine/ui/controls/Toggle.h"

#include "engine/core/types/Type.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {

ENGINE_TYPE(Toggle, Selectable);
ENGINE_TYPE(ToggleGroup, UIBehaviour);

void Toggle::Describe(Type<Toggle>& type)
{
    type.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn, ScriptAndTemplate)
        .Property("group", &Toggle::Group, &Toggle::SetGroup, ScriptAndTemplate)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
        .Method("OnPointerClick", &Toggle::OnPointerClick)
        .Method("OnSubmit", &Toggle::OnSubmit)
        .Holds(&Toggle::_group);
}

void Toggle::SetGroup(Ref<ToggleGroup> group)
{
    LeaveGroup();
    _group = std::move(group);
    JoinGroup();
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowAndReport(false);
    JoinGroup();
}

void Toggle::OnDisable()
{
    LeaveGroup();
    Selectable::OnDisable();
}

void Toggle::Flip()
{
    if (IsUsable())
        SetIsOn(!_isOn);
}

void Toggle::Set(bool on, bool notify)
{
    if (!Change(_isOn, on))
        return;
    if (_group && _group->IsActive() && IsActive()) {
        if (on) {
            _group->SwitchOthersOff(*this, notify);
        } else if (!_group->allowSwitchOff && !_group->AnyTogglesOn()) {
            _isOn = true;
            return;
        }
    }
    ShowAndReport(notify);
}

void Toggle::JoinGroup()
{
    if (!_group || !IsActive())
        return;
    _group->_toggles.emplace_back(this);
    if (_isOn)
        _group->SwitchOthersOff(*this, true);
}

void Toggle::LeaveGroup()
{
    if (!_group.IsNull())
        std::erase(_group->_toggles, this);
}

void Toggle::ShowAndReport(bool notify)
{
    if (graphic)
        graphic->SetTint(Color::White.WithAlpha(_isOn ? 1 : 0));
    if (notify && IsCreated())
        onValueChanged(_isOn);
}

void ToggleGroup::Describe(Type<ToggleGroup>& type)
{
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Method("ActiveToggle", &ToggleGroup::ActiveToggle)
        .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff)
        .Holds(&ToggleGroup::_toggles);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const
{
    const auto on = std::find_if(_toggles.begin(), _toggles.end(), [](const auto& toggle) { return toggle->IsOn(); });
    return on == _toggles.end() ? nullptr : *on;
}

void ToggleGroup::SetAllTogglesOff()
{
    for (const Ref<Toggle>& toggle : std::vector(_toggles))
        if (Change(toggle->_isOn, false))
            toggle->ShowAndReport(true);
}

void ToggleGroup::SwitchOthersOff(const Toggle& chosen, bool notify)
{
    // A listener may choose another toggle meanwhile, which then has the last word.
    for (const Ref<Toggle>& toggle : std::vector(_toggles))
        if (toggle != &chosen && chosen.IsOn())
            toggle->Set(false, notify);
}

} // namespace Engine
