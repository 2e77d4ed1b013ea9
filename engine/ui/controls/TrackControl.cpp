#include "engine/ui/controls/TrackControl.h"

#include "engine/core/types/Type.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

ENGINE_TYPE(TrackControl, Selectable);
ENGINE_ENUM(TrackDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

void TrackControl::Describe(Type<TrackControl>& type)
{
    type.Property("handleRect", &TrackControl::HandleRect, &TrackControl::SetHandleRect, ScriptAndTemplate)
        .Property("direction", &TrackControl::Direction, &TrackControl::SetDirection, ScriptAndTemplate)
        .Field("onValueChanged", &TrackControl::onValueChanged)
        .Method("OnDrag", [](TrackControl& control, PointerEventData& event) { control.OnDrag(event); })
        .Holds(&TrackControl::_handleRect);
}

void TrackControl::SetHandleRect(Ref<RectTransform> handle)
{
    _handleRect = std::move(handle);
    Refresh();
}

void TrackControl::SetDirection(TrackDirection direction)
{
    _direction = direction;
    Refresh();
}

void TrackControl::OnEnable()
{
    Selectable::OnEnable();
    ShowValue();
}

void TrackControl::Refresh()
{
    if (IsCreated())
        ShowValue();
}

void TrackControl::Span(RectTransform& part, float from, float to) const
{
    Vector2 min = Vector2::Zero;
    Vector2 max = Vector2::One;
    min[TrackAxis()] = IsReversed() ? 1 - to : from;
    max[TrackAxis()] = IsReversed() ? 1 - from : to;
    part.SetAnchors(min, max);
}

std::optional<float> TrackControl::FractionAt(const PointerEventData& event, const Ref<RectTransform>& part) const
{
    const Ref<RectTransform> around = part ? Cast<RectTransform>(part->Parent()) : nullptr;
    const RectTransform& track = around ? *around : GetRectTransform();
    const auto point = RectTransformUtility::ScreenPointToLocalPoint(track, event.position, event.pressEventCamera);
    const float length = track.Size()[TrackAxis()];
    if (!point || length <= 0)
        return std::nullopt;
    const float fraction = (*point - track.GetRect().Min())[TrackAxis()] / length;
    return IsReversed() ? 1 - fraction : fraction;
}

bool TrackControl::IsOnHandle(const PointerEventData& event) const
{
    return _handleRect &&
           RectTransformUtility::RectangleContainsScreenPoint(*_handleRect, event.position, event.pressEventCamera);
}

int TrackControl::TrackAxis() const
{
    return _direction >= TrackDirection::BottomToTop ? Axis::Vertical : Axis::Horizontal;
}

bool TrackControl::IsReversed() const
{
    return _direction == TrackDirection::RightToLeft || _direction == TrackDirection::TopToBottom;
}

} // namespace Engine
