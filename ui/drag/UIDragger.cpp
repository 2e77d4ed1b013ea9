/*
 * Moves an object with the pointer and reports through one shared value list. OnBeginDrag stores
 * the pointer's and the object's starting points, from which later steps are computed. Each step
 * limits the movement, places the object, and then may report the step, a change of drop target
 * and the reaching of the limit, in that order. OnEndDrag looks for a dropper under the pointer,
 * tells it of the drop and reports the end. With canDrag off, all three handlers do nothing.
 */
#include "ui/drag/UIDragger.h"

#include "engine/graphics/Camera.h"
#include "ui/drag/UIDropper.h"

namespace {

// Positions in the value list. The first holds a drag phase in UIDRAG events but the dropper's
// controlID in enter and exit events, so a receiver must look at the event's id first.
enum Slot { PhaseOrTarget, StartPoint, CurrentPoint, Dropped };

namespace DragPhase {
constexpr int Begin = 0;
constexpr int End = 1;
constexpr int BeyondLimit = 2;
constexpr int Step = 3;
} // namespace DragPhase

/// Without a camera, world units are pixels.
Vector3 WorldPoint(const Engine::PointerEventData& event)
{
    const Vector3 point = Vector3::From(event.position);
    return event.pressEventCamera ? event.pressEventCamera->ScreenToWorldPoint(point) : point;
}

Vector2 ClampAround(Vector2 point, Vector2 center, Vector2 limit)
{
    // Around a centre of 10 with a limit of 5, an x of 18 becomes 15. A negative limit would put
    // the lower bound above the upper one.
    return {Engine::Math::Clamp(point.x, center.x - limit.x, center.x + limit.x),
            Engine::Math::Clamp(point.y, center.y - limit.y, center.y + limit.y)};
}

} // namespace

ENGINE_TYPE(UIDragger, Engine::UIBehaviour);
ENGINE_ENUM(UIDragger::Navigation, follow, offset);

void UIDragger::Describe(Engine::Type<UIDragger>& type)
{
    DescribeReporting(type);
    DescribeDragHandlers(type);
    type.Field("navigation", &UIDragger::navigation)
        .Field("scale", &UIDragger::scale)
        .Field("moveLimit", &UIDragger::moveLimit)
        .Field("offset", &UIDragger::offset)
        .Field("dragObj", &UIDragger::dragObj)
        .Field("dragEventOn", &UIDragger::dragEventOn)
        .Field("checkDropper", &UIDragger::checkDropper)
        .Field("dropperTag", &UIDragger::dropperTag)
        .Field("canDrag", &UIDragger::canDrag)
        .Field("normalization", &UIDragger::normalization)
        .StaticMethod("IsOutRect", &IsOutRect)
        .Holds(&UIDragger::value, &UIDragger::_lastGo, &UIDragger::_lastDropper);
}

bool UIDragger::IsOutRect(Vector2 point, Vector2 limit)
{
    // Signs do not matter: for a limit of (5, 5), (5, -5) is out and (5, 3) is not. Equality has
    // to count, because in offset mode the movement was already clamped and can never exceed the
    // limit.
    return std::abs(point.x) >= std::abs(limit.x) && std::abs(point.y) >= std::abs(limit.y);
}

void UIDragger::OnStart()
{
    FindModule(*this);
    if (!dragObj)
        dragObj = GetTransform();
}

void UIDragger::OnBeginDrag(Engine::PointerEventData& event)
{
    if (!canDrag)
        return;
    _startPos = WorldPoint(event);
    // Offset mode adds to this position, and both modes take the object's depth from it.
    if (dragObj)
        _dragObjStartPos = dragObj->Position();
    value[PhaseOrTarget] = DragPhase::Begin;
    Report(UIEVENT::UIDRAG, value);
}

void UIDragger::OnDrag(Engine::PointerEventData& event)
{
    if (!canDrag)
        return;
    const Vector3 pointer = WorldPoint(event);
    const Vector2 move = LimitedMove(pointer);
    if (dragObj)
        dragObj->SetPosition(Vector3::From(ObjectPosition(move), _dragObjStartPos.z));
    if (dragEventOn) {
        SetPhase(DragPhase::Step, pointer);
        Report(UIEVENT::UIDRAG, value);
    }
    if (checkDropper)
        TrackDropper(event.pointerCurrentRaycast.sceneObject);
    if (moveLimit != Vector2::Zero && IsOutRect(move, moveLimit)) {
        // The phase is written again because TrackDropper may have put a controlID in that slot.
        SetPhase(DragPhase::BeyondLimit, pointer);
        Report(UIEVENT::UIDRAG, value);
    }
}

void UIDragger::OnEndDrag(Engine::PointerEventData& event)
{
    if (!canDrag)
        return;
    const Ref<Engine::SceneObject> under = event.pointerCurrentRaycast.sceneObject;
    // Any dropper takes a drop, whatever its tag.
    const Ref<UIDropper> dropper = under ? under->GetComponent<UIDropper>() : nullptr;
    SetPhase(DragPhase::End, WorldPoint(event));
    value[Dropped] = dropper ? 1 : 0;
    // The dropper sends its UIDROP event before the end of the drag is reported below.
    if (dropper)
        dropper->OnDrop(this);
    Report(UIEVENT::UIDRAG, value);
    // Forgets the target without an exit event, so an enter may be followed directly by the end of
    // the drag.
    _lastGo = nullptr;
    _lastDropper = nullptr;
}

/// A displacement in offset mode, a point in follow mode.
Vector2 UIDragger::LimitedMove(Vector3 pointer) const
{
    const bool isOffset = navigation == Navigation::offset;
    // In offset mode, a start at (2, 0) and a pointer at (9, 1) give (7, 1), which a limit of (5,
    // 5) cuts to (5, 1).
    const Vector2 move = (isOffset ? pointer - _startPos : pointer).XY();
    if (moveLimit == Vector2::Zero)
        return move;
    // In follow mode the limit is centred on this component's own object, which need not be the
    // one dragged.
    return ClampAround(move, isOffset ? Vector2::Zero : GetTransform().Position().XY(), moveLimit);
}

Vector2 UIDragger::ObjectPosition(Vector2 move) const
{
    // The offset is added after clamping, so it can carry the object past the limit. Scale has no
    // effect in this mode.
    if (navigation != Navigation::offset)
        return move + offset;
    // Scale too applies after the limit. With normalization on and a scale of 2, a movement of
    // (-3, 4) shifts the object by (6, 8).
    return _dragObjStartPos.XY() + scale * (normalization ? Vector2{std::abs(move.x), std::abs(move.y)} : move);
}

void UIDragger::TrackDropper(const Ref<Engine::SceneObject>& under)
{
    // Leaving is handled first, so in passing from one target to another the exit is reported
    // before the enter.
    if (_lastDropper && under != _lastGo) {
        _lastGo = nullptr;
        // The member is already empty when the report goes out, while the temporary reference
        // lasts until the call returns.
        ReportDropper(UIEVENT::UIDRAG_EXIT, *std::exchange(_lastDropper, nullptr));
    }
    // Staying over the same target does not report it again.
    if (!under || under == _lastGo || under->tag != dropperTag)
        return;
    // An object with the right tag but no UIDropper is not remembered as a target.
    if (const Ref<UIDropper> dropper = under->GetComponent<UIDropper>()) {
        _lastGo = under;
        _lastDropper = dropper;
        ReportDropper(UIEVENT::UIDRAG_ENTER, *dropper);
    }
}

void UIDragger::SetPhase(int phase, Vector3 pointer)
{
    // The Dropped slot is not touched here; OnEndDrag fills it.
    value[PhaseOrTarget] = phase;
    value[StartPoint] = _startPos;
    value[CurrentPoint] = pointer;
}

void UIDragger::ReportDropper(int eventID, const UIDropper& dropper)
{
    value[PhaseOrTarget] = dropper.controlID;
    Report(eventID, value);
}
