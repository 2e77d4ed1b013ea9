#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// What sliders and scroll bars share: a handle that moves within its parent's rectangle.
class TrackControl : public Selectable, public PotentialDragHandler, public DragHandler {
public:
    static void Describe(Type<TrackControl>& type);

    const Ref<RectTransform>& HandleRect() const { return _handleRect; }
    void SetHandleRect(Ref<RectTransform> handle);
    TrackDirection Direction() const { return _direction; }
    void SetDirection(TrackDirection direction);

    void OnPotentialDrag(PointerEventData& event) override { event.useDragThreshold = false; }
    void OnEnable() override;

    Event<float> onValueChanged;

protected:
    virtual void ShowValue() = 0;
    /// Shows the value, unless the control is still being loaded.
    void Refresh();
    /// Anchors `part` between two fractions of the track, counted along the direction.
    void Span(RectTransform& part, float from, float to) const;
    /// The pointer's fraction of the rectangle around `part`, along the direction and not clamped.
    std::optional<float> FractionAt(const PointerEventData& event, const Ref<RectTransform>& part) const;
    bool IsOnHandle(const PointerEventData& event) const;

private:
    int TrackAxis() const;
    bool IsReversed() const;

    Ref<RectTransform> _handleRect;
    TrackDirection _direction = TrackDirection::LeftToRight;
};

} // namespace Engine
