/*
 * Adds click and value reports, a sound and a badge to the engine's toggle, whose own handlers run
 * first.
 */
#include "ui/controls/UIToggle.h"

ENGINE_TYPE(UIToggle, Engine::Toggle);

void UIToggle::Describe(Engine::Type<UIToggle>& type)
{
    DescribeReporting(type);
    DescribeBadge(type);
    type.Field("soundPath", &UIToggle::soundPath).Method("ToggleOn", &UIToggle::ToggleOn);
}

void UIToggle::OnPointerClick(Engine::PointerEventData& event)
{
    Toggle::OnPointerClick(event);
    // The toggle has handled the click by now; this check only decides whether it is reported,
    // heard and counted for the badge.
    if (!IsInteractable() || event.button != Engine::PointerButton::Left || !uiMod)
        return;
    Report(UIEVENT::UITOGGLE_CLICK, 0);
    PlaySound(soundPath);
    CountBadgeClick();
}

void UIToggle::OnCreate()
{
    Toggle::OnCreate();
    onValueChanged.Add({this, &UIToggle::ReportValue});
    FindBadgeLogic();
}

void UIToggle::OnEnable()
{
    Toggle::OnEnable();
    SetBadgeEnabled(IsActive());
}

void UIToggle::OnDisable()
{
    Toggle::OnDisable();
    SetBadgeEnabled(false);
}
