#include "engine/ui/controls/Slider.h"

#include "engine/core/types/Type.h"
#include "engine/ui/graphics/Image.h"

namespace Engine {

ENGINE_TYPE(Slider, TrackControl);

void Slider::Describe(Type<Slider>& type)
{
    type.Field("fillRect", &Slider::fillRect)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        // Loaded unclamped, so that their order in a template does not matter.
        .Field("minValue", &Slider::_minValue, TemplateOnly)
        .Field("maxValue", &Slider::_maxValue, TemplateOnly)
        .Field("value", &Slider::_value, TemplateOnly)
        .Property("minValue", &Slider::MinValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
        .Property("value", &Slider::Value, &Slider::SetValue)
        .Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

void Slider::SetMinValue(float value)
{
    if (std::isfinite(value))
        _minValue = value;
    SetValue(_value);
}

void Slider::SetMaxValue(float value)
{
    if (std::isfinite(value))
        _maxValue = value;
    SetValue(_value);
}

void Slider::OnPointerDown(PointerEventData& event)
{
    if (!Accepts(event))
        return;
    Selectable::OnPointerDown(event);
    const std::optional<float> fraction = PointerFraction(event);
    const bool grabs = fraction && IsOnHandle(event);
    _grabOffset = grabs ? *fraction - NormalizedValue() : 0;
    if (fraction && !grabs)
        SetNormalizedValue(*fraction);
}

void Slider::OnDrag(PointerEventData& event)
{
    if (const std::optional<float> fraction = Accepts(event) ? PointerFraction(event) : std::nullopt)
        SetNormalizedValue(*fraction - _grabOffset);
}

void Slider::ShowValue()
{
    const float fraction = NormalizedValue();
    const Ref<Image> fill = fillRect ? fillRect->GetComponent<Image>() : nullptr;
    if (fill && fill->GetImageType() == ImageType::Filled)
        fill->SetFillAmount(fraction);
    else if (fillRect)
        Span(*fillRect, 0, fraction);
    if (HandleRect())
        Span(*HandleRect(), fraction, fraction);
}

float Slider::Allowed(float value) const
{
    const float clamped = std::isnan(value) ? _minValue : Math::Clamp(value, _minValue, _maxValue);
    return wholeNumbers ? Math::Round(clamped) : clamped;
}

void Slider::Set(float value, bool notify)
{
    const bool changed = Change(_value, Allowed(value));
    Refresh();
    if (changed && notify && IsCreated())
        onValueChanged(_value);
}

std::optional<float> Slider::PointerFraction(const PointerEventData& event) const
{
    return FractionAt(event, HandleRect() ? HandleRect() : fillRect);
}

} // namespace Engine
