/*
 * Adds module events to the framework's slider. Each handler runs the base class first, so the
 * slider has already handled the input when the module hears of it.
 */
#include "ui/controls/ReportingSlider.h"

ENGINE_TYPE(ReportingSlider, Engine::Slider);

void ReportingSlider::Describe(Engine::Type<ReportingSlider>& type)
{
    DescribeReporting(type);
    type.Field("soundPath", &ReportingSlider::soundPath);
}

void ReportingSlider::OnPointerDown(Engine::PointerEventData& event)
{
    Slider::OnPointerDown(event);
    // Without a module the press makes no sound either.
    if (!Accepts(event) || !uiMod)
        return;
    Report(UIEVENT::UISLIDER_PRESS, PressPhase::Down);
    PlaySound(soundPath);
}

void ReportingSlider::OnPointerUp(Engine::PointerEventData& event)
{
    Slider::OnPointerUp(event);
    // Checks the button alone, so a release is reported even if Accepts would refuse the event.
    if (event.button == Engine::PointerButton::Left)
        Report(UIEVENT::UISLIDER_PRESS, PressPhase::Up);
}

void ReportingSlider::OnDrag(Engine::PointerEventData& event)
{
    Slider::OnDrag(event);
    if (Accepts(event))
        Report(UIEVENT::UISLIDER_DRAG, 1);
}
