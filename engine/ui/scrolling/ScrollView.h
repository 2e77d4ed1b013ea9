#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventHandlers.h"

namespace Engine {

class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

/// Moves a content rectangle inside a viewport by dragging, in unscaled time. Disabled, it neither drags nor moves.
class ScrollView : public UIBehaviour,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    static void Describe(Type<ScrollView>& type);

    /// The viewport, or else the view's own rectangle.
    RectTransform& ViewRect() const { return viewport ? *viewport : GetRectTransform(); }
    bool IsDragging() const { return _dragging; }
    void StopMovement() { velocity = {}; }
    /// Sets the content's anchored position on the axes that scroll.
    void SetContentAnchoredPosition(Vector2 position);
    /// Moves the content without that counting as movement: a drag goes on from the new place.
    void ShiftContent(Vector2 offset);

    /// x: 0 is the left end. y: 1 is the top. Beyond 0..1 in overscroll, and 0 on an axis where the content fits.
    Vector2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetNormalizedPosition(Vector2 position);
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(Axis::Horizontal, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(Axis::Vertical, value); }

    void OnPotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    void OnLateFrame() override;
    void OnDisable() override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; ///< The smooth time of the return.
    bool inertia = true;
    float decelerationRate = 0.135f; ///< The share of the velocity that is left after a second.
    float scrollSensitivity = 40;    ///< Units for a notch of the wheel.
    Vector2 velocity;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    /// With the normalised position, from the late frame when position or sizes have changed; never from a setter.
    Event<Vector2> onValueChanged;

private:
    bool Scrolls(int axis) const { return axis == Axis::Horizontal ? horizontal : vertical; }
    std::optional<Vector2> DragPoint(const PointerEventData& event) const;
    Rect ContentBounds() const;
    Vector2 OffsetIntoBounds(Vector2 move) const;
    void SetNormalized(int axis, float value);
    void Coast(float deltaTime);
    void SyncScrollbar(int axis);
    void ReportChange();

    bool _dragging = false;
    Vector2 _dragStartPointer;
    Vector2 _dragStartContent;
    Vector2 _lastPosition;
    Rect _lastView;
    Rect _lastContent;
    std::optional<float> _lastBarValues[2];
};

} // namespace Engine
