#include "engine/ui/controls/Scrollbar.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(Scrollbar, TrackControl);

void Scrollbar::Describe(Type<Scrollbar>& type)
{
    type.Property("value", &Scrollbar::Value, &Scrollbar::SetValue, ScriptAndTemplate)
        .Property("size", &Scrollbar::Size, &Scrollbar::SetSize, ScriptAndTemplate);
}

void Scrollbar::SetValue(float value)
{
    if (!Change(_value, Math::Clamp01(value)) || !IsCreated())
        return;
    ShowValue();
    onValueChanged(_value);
}

void Scrollbar::SetSize(float size)
{
    if (Change(_size, Math::Clamp01(size)))
        Refresh();
}

void Scrollbar::OnPointerDown(PointerEventData& event)
{
    if (!Accepts(event))
        return;
    Selectable::OnPointerDown(event);
    const std::optional<float> fraction = FractionAt(event, HandleRect());
    const bool grabs = fraction && IsOnHandle(event);
    _grabOffset = grabs ? *fraction - _value * (1 - _size) : _size / 2;
    if (!grabs)
        FollowPointer(event);
}

void Scrollbar::OnDrag(PointerEventData& event)
{
    if (Accepts(event))
        FollowPointer(event);
}

void Scrollbar::ShowValue()
{
    const float start = _value * (1 - _size);
    if (HandleRect())
        Span(*HandleRect(), start, start + _size);
}

void Scrollbar::FollowPointer(const PointerEventData& event)
{
    if (const std::optional<float> fraction = FractionAt(event, HandleRect()); fraction && _size < 1)
        SetValue((*fraction - _grabOffset) / (1 - _size));
}

} // namespace Engine
