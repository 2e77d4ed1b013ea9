/*
 * Adds reports and a press sound to the engine's scroll bar. Each handler lets the base class act
 * first, then reports to the module.
 */
#include "ui/controls/UIScrollbar.h"

ENGINE_TYPE(UIScrollbar, Engine::Scrollbar);

void UIScrollbar::Describe(Engine::Type<UIScrollbar>& type)
{
    DescribeReporting(type);
    type.Field("soundPath", &UIScrollbar::soundPath);
}

void UIScrollbar::OnPointerDown(Engine::PointerEventData& event)
{
    Scrollbar::OnPointerDown(event);
    // Without a module a press is silent as well as unreported.
    if (!Accepts(event) || !uiMod)
        return;
    Report(UIEVENT::UISCROLLBAR_PRESS, PressPhase::Down);
    PlaySound(soundPath);
}

void UIScrollbar::OnPointerUp(Engine::PointerEventData& event)
{
    Scrollbar::OnPointerUp(event);
    if (Accepts(event))
        Report(UIEVENT::UISCROLLBAR_PRESS, PressPhase::Up);
}

void UIScrollbar::OnCreate()
{
    Scrollbar::OnCreate();
    onValueChanged.Add({this, &UIScrollbar::ReportValue});
}

void UIScrollbar::OnDestroy()
{
    // Names the same object and method as the Add in OnCreate.
    onValueChanged.Remove({this, &UIScrollbar::ReportValue});
}
