/*
 * Moves a content rectangle behind a viewport by drag, wheel, inertia, scroll bar or script. The
 * input handlers move the content at once, and OnLateFrame does the rest in a fixed order: it
 * rebuilds pending layout, coasts or measures the finger's speed, syncs the bars and reports
 * changes. OffsetIntoBounds is the common rule for the ends, working on the rectangle from
 * ContentBounds. _lastPosition serves both the speed and the report, so ReportChange, which renews
 * it, has to follow the measuring.
 */
#include "engine/ui/scrolling/ScrollView.h"

#include "engine/Engine.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {

ENGINE_TYPE(ScrollView, UIBehaviour);
ENGINE_ENUM(MovementType, Unrestricted, Elastic, Clamped);

namespace {

constexpr int BothAxes[] = {Axis::Horizontal, Axis::Vertical};
/// Slower than this, in units a second, is at rest.
constexpr float RestSpeed = 1;
/// Nearer than this to an end is at that end.
constexpr float EndTolerance = 0.01f;
/// How quickly the velocity follows the finger, per second.
constexpr float VelocityResponse = 10;
constexpr float RubberStiffness = 0.55f;
/// A scroll bar's handle stays large enough to grab.
constexpr float SmallestHandle = 0.05f;

/// How far the content follows a pull beyond its end: ever less, and never a whole view.
float Rubber(float pull, float viewSize)
{
    // A view without a size would otherwise be divided by.
    if (viewSize <= 0)
        return 0;
    // In a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35, and a pull of 1000
    // about 85.
    return (1 - 1 / (std::abs(pull) * RubberStiffness / viewSize + 1)) * viewSize * Math::Sign(pull);
}

} // namespace

void ScrollView::Describe(Type<ScrollView>& type)
{
    using S = ScrollView;
    type.Field("content", &S::content)
        .Field("viewport", &S::viewport)
        .Field("horizontal", &S::horizontal)
        .Field("vertical", &S::vertical)
        .Field("movementType", &S::movementType)
        .Field("elasticity", &S::elasticity)
        .Field("inertia", &S::inertia)
        .Field("decelerationRate", &S::decelerationRate)
        .Field("scrollSensitivity", &S::scrollSensitivity)
        .Field("horizontalScrollbar", &S::horizontalScrollbar)
        .Field("verticalScrollbar", &S::verticalScrollbar)
        .Field("onValueChanged", &S::onValueChanged)
        .Field("velocity", &S::velocity, ScriptOnly)
        .Property("normalizedPosition", &S::NormalizedPosition, &S::SetNormalizedPosition)
        .Property("horizontalNormalizedPosition", &S::HorizontalNormalizedPosition, &S::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &S::VerticalNormalizedPosition, &S::SetVerticalNormalizedPosition)
        .Method("StopMovement", &S::StopMovement)
        .Method("OnBeginDrag", &S::OnBeginDrag)
        .Method("OnDrag", &S::OnDrag)
        .Method("OnEndDrag", &S::OnEndDrag)
        .Method("OnScroll", &S::OnScroll);
}

void ScrollView::SetContentAnchoredPosition(Vector2 position)
{
    if (!content)
        return;
    const Vector2 present = content->AnchoredPosition();
    // An axis that does not scroll keeps its present value, so callers may pass movement on both.
    content->SetAnchoredPosition({horizontal ? position.x : present.x, vertical ? position.y : present.y});
}

void ScrollView::ShiftContent(Vector2 offset)
{
    if (!content)
        return;
    content->SetAnchoredPosition(content->AnchoredPosition() + offset);
    // The drag's start and the last position move along. Otherwise the next OnDrag would undo the
    // shift, and OnLateFrame would take it for finger speed.
    _dragStartContent += offset;
    _lastPosition += offset;
}

Vector2 ScrollView::NormalizedPosition() const
{
    Vector2 position;
    if (!content)
        return position;
    const Rect view = ViewRect().GetRect();
    const Rect bounds = ContentBounds();
    for (const int axis : BothAxes)
        if (const float hidden = (bounds.Size() - view.Size())[axis]; hidden > EndTolerance)
            position[axis] = (view.Min() - bounds.Min())[axis] / hidden;
    return position;
}

void ScrollView::SetNormalizedPosition(Vector2 position)
{
    for (const int axis : BothAxes)
        SetNormalized(axis, position[axis]);
}

void ScrollView::SetNormalized(int axis, float value)
{
    // The bounds read below would be out of date while a layout is still waiting.
    LayoutRebuilder::RebuildPending();
    if (!content)
        return;
    const Rect view = ViewRect().GetRect();
    const Rect bounds = ContentBounds();
    // The reverse of NormalizedPosition: for 0.25 of 600 hidden, with the view's edge at 0 and the
    // content's at -300, the move is 0 - 150 + 300 = 150, which brings that edge to -150.
    const float move = view.Min()[axis] - value * (bounds.Size() - view.Size())[axis] - bounds.Min()[axis];
    // Written as a negation so that NaN is turned away as well.
    if (!(std::abs(move) > EndTolerance))
        return;
    Vector2 position = content->AnchoredPosition();
    position[axis] += move;
    content->SetAnchoredPosition(position);
    // Leftover speed would carry the content on from the place just set.
    velocity[axis] = 0;
}

void ScrollView::OnPotentialDrag(PointerEventData& event)
{
    if (event.button == PointerButton::Left)
        StopMovement();
}

void ScrollView::OnBeginDrag(PointerEventData& event)
{
    const std::optional<Vector2> point = DragPoint(event);
    if (!point)
        return;
    _dragging = true;
    _dragStartPointer = *point;
    _dragStartContent = content->AnchoredPosition();
}

void ScrollView::OnDrag(PointerEventData& event)
{
    const std::optional<Vector2> point = _dragging ? DragPoint(event) : std::nullopt;
    if (!point)
        return;
    // Worked out from the start of the drag, not from the last event, so clamping and rubber do
    // not add up from one event to the next.
    Vector2 position = _dragStartContent + (*point - _dragStartPointer);
    const Vector2 back = OffsetIntoBounds(position - content->AnchoredPosition());
    position += back;
    // At this point the position is back at the end, and an elastic view lets part of the pull out
    // again. Pulled 100 too far in a view of 100, the content rests about 35 beyond its end.
    if (movementType == MovementType::Elastic)
        for (const int axis : BothAxes)
            position[axis] -= Rubber(back[axis], ViewRect().Size()[axis]);
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& event)
{
    if (event.button == PointerButton::Left)
        _dragging = false;
}

void ScrollView::OnScroll(PointerEventData& event)
{
    if (!IsActive() || !content)
        return;
    const float distance = event.scrollDelta.y * scrollSensitivity;
    // A view that does not scroll vertically uses the same wheel movement sideways, with the
    // opposite sign.
    const Vector2 move = vertical ? Vector2{0, -distance} : Vector2{distance, 0};
    // The correction is added in full, so the wheel stops at the ends even in an elastic view.
    SetContentAnchoredPosition(content->AnchoredPosition() + move + OffsetIntoBounds(move));
}

void ScrollView::OnLateFrame()
{
    LayoutRebuilder::RebuildPending();
    if (!content)
        return;
    const float deltaTime = Time::UnscaledDelta();
    if (deltaTime > 0 && !_dragging) {
        Coast(deltaTime);
    } else if (deltaTime > 0 && inertia) {
        const Vector2 measured = (content->AnchoredPosition() - _lastPosition) / deltaTime;
        // Blended rather than copied, so that one uneven frame does not decide the speed at
        // release. In a frame of 0.02 s a fifth of the difference is taken over: from 0 towards
        // 1000 gives 200.
        velocity = Vector2::Lerp(velocity, measured, deltaTime * VelocityResponse);
    }
    for (const int axis : BothAxes)
        SyncScrollbar(axis);
    ReportChange();
}

void ScrollView::OnDisable()
{
    _dragging = false;
    StopMovement();
}

std::optional<Vector2> ScrollView::DragPoint(const PointerEventData& event) const
{
    // A point is answered only when there is a content, which is why OnBeginDrag and OnDrag use it
    // without a check.
    if (event.button != PointerButton::Left || !IsActive() || !content)
        return std::nullopt;
    return RectTransformUtility::ScreenPointToLocalPoint(ViewRect(), event.position, event.pressEventCamera);
}

/// In the view's space. A content smaller than the view counts as large as it, and keeps to the side of its pivot.
Rect ScrollView::ContentBounds() const
{
    const Rect bounds = content->BoundsIn(ViewRect());
    const Vector2 lack = ViewRect().Size() - bounds.Size();
    const Vector2 growth{std::max(lack.x, 0.0f), std::max(lack.y, 0.0f)};
    // A content 60 high in a view of 100 lacks 40. With a pivot of 1 all of it is added below, so
    // the content keeps to the top; with 0 it is added above.
    const Vector2 min = bounds.Min() - Vector2::Scale(growth, content->Pivot());
    return {min.x, min.y, bounds.width + growth.x, bounds.height + growth.y};
}

/// What would have to be added to `move` for the content to cover the view after it.
Vector2 ScrollView::OffsetIntoBounds(Vector2 move) const
{
    Vector2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    const Rect view = ViewRect().GetRect();
    const Rect bounds = ContentBounds();
    for (const int axis : BothAxes) {
        // For a view from 0 to 100 and content from -50 to 250, a move of 80 would open a gap of
        // 30 at the lower edge, so toMin is -30 and is the answer. ContentBounds is never smaller
        // than the view, so there cannot be a gap at both edges.
        const float toMin = (view.Min() - bounds.Min() - move)[axis];
        const float toMax = (view.Max() - bounds.Max() - move)[axis];
        if (Scrolls(axis))
            offset[axis] = toMin < -EndTolerance ? toMin : toMax > EndTolerance ? toMax : 0;
    }
    return offset;
}

void ScrollView::Coast(float deltaTime)
{
    const Vector2 back = OffsetIntoBounds({});
    if (back == Vector2::Zero && velocity == Vector2::Zero)
        return;
    Vector2 move;
    for (const int axis : BothAxes) {
        float& speed = velocity[axis];
        if (movementType == MovementType::Elastic && back[axis] != 0) {
            // Damps from 0 towards the whole way back, so the result is this frame's share of it;
            // speed is carried over to the next frame.
            move[axis] = Math::SmoothDamp(0, back[axis], speed, elasticity, deltaTime);
            // Once slow enough, the content takes the rest of the way in one step instead of
            // creeping towards the end. The negation catches a NaN speed too.
            if (!(std::abs(speed) >= RestSpeed)) {
                speed = 0;
                move[axis] = back[axis];
            }
        } else {
            // The rate is what remains after a second, whatever the frame length: 0.25 leaves half
            // after 0.5 s and a quarter after two such steps. Without inertia, or on an axis that
            // does not scroll, the speed ends at once.
            speed *= inertia && Scrolls(axis) ? std::pow(decelerationRate, deltaTime) : 0;
            if (!(std::abs(speed) >= RestSpeed) || std::isinf(speed))
                speed = 0;
            move[axis] = speed * deltaTime;
        }
    }
    if (movementType == MovementType::Clamped) {
        // With 10 left to the end, a move of 30 gets a stop of -20 and becomes 10, and that axis
        // loses its speed.
        const Vector2 stop = OffsetIntoBounds(move);
        move += stop;
        velocity = {stop.x == 0 ? velocity.x : 0, stop.y == 0 ? velocity.y : 0};
    }
    SetContentAnchoredPosition(content->AnchoredPosition() + move);
}

/// A bar whose value someone else has changed leads; otherwise it follows.
void ScrollView::SyncScrollbar(int axis)
{
    const Ref<Scrollbar> bar = axis == Axis::Horizontal ? horizontalScrollbar : verticalScrollbar;
    std::optional<float>& lastValue = _lastBarValues[axis];
    if (!bar || !content)
        return;
    if (lastValue && *lastValue != bar->Value()) {
        SetNormalized(axis, bar->Value());
    } else {
        // A view of 400 over content of 1000 gives 0.4; over 10000 it would be 0.04 and is raised
        // to 0.05.
        bar->SetSize(std::max(SmallestHandle, ViewRect().Size()[axis] / ContentBounds().Size()[axis]));
        bar->SetValue(NormalizedPosition()[axis]);
    }
    // Read back from the bar, so if it holds something other than what was set, that is not taken
    // for an outside change in the next frame.
    lastValue = bar->Value();
}

void ScrollView::ReportChange()
{
    if (!content)
        return;
    // Each comparison also stores the new value, so all three run before the test; joined directly
    // by ||, a skipped one would report the same change again a frame later.
    const bool moved = Change(_lastPosition, content->AnchoredPosition());
    const bool viewChanged = Change(_lastView, ViewRect().GetRect());
    const bool contentChanged = Change(_lastContent, ContentBounds());
    if (moved || viewChanged || contentChanged)
        onValueChanged(NormalizedPosition());
}

} // namespace Engine
