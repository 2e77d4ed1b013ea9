/*
 * Reports submitted text to the module and, if enabled at the start, every change as well.
 */
#include "ui/controls/UIInputField.h"

#include "engine/core/Reset.h"

ENGINE_TYPE(UIInputField, Engine::InputField);

namespace {
// The flag is static and shared by all fields, so it needs an explicit reset to count as a new
// run.
const Engine::ResetHook reset([] { UIInputField::isFirst = true; });
}

void UIInputField::Describe(Engine::Type<UIInputField>& type)
{
    DescribeReporting(type);
    type.Field("enableValueChangeEvent", &UIInputField::enableValueChangeEvent);
}

void UIInputField::OnSubmit()
{
    InputField::OnSubmit();
    Report(UIEVENT::UIINPUT_SUBMIT, GetText());
}

void UIInputField::OnPointerClick(Engine::PointerEventData& event)
{
    InputField::OnPointerClick(event);
    // The exchange clears the flag at once, so later clicks skip the restart.
    if (std::exchange(isFirst, false)) {
        DeactivateInputField();
        ActivateInputField();
    }
}

void UIInputField::OnStart()
{
    if (enableValueChangeEvent)
        onValueChanged.Add({this, &UIInputField::ReportChange});
}
