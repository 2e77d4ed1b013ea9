#include "ui/controls/UISlider.h"

ENGINE_TYPE(UISlider, Engine::Slider);

void UISlider::Describe(Engine::Type<UISlider>& type)
{
    DescribeReporting(type);
    type.Field("soundPath", &UISlider::soundPath);
}

void UISlider::OnPointerDown(Engine::PointerEventData& event)
{
    Slider::OnPointerDown(event);
    if (!Accepts(event) || !uiMod)
        return;
    Report(UIEVENT::UISLIDER_PRESS, PressPhase::Down);
    PlaySound(soundPath);
}

void UISlider::OnPointerUp(Engine::PointerEventData& event)
{
    Slider::OnPointerUp(event);
    if (event.button == Engine::PointerButton::Left)
        Report(UIEVENT::UISLIDER_PRESS, PressPhase::Up);
}

void UISlider::OnDrag(Engine::PointerEventData& event)
{
    Slider::OnDrag(event);
    if (Accepts(event))
        Report(UIEVENT::UISLIDER_DRAG, 1);
}
