/*
 * Registers the raycast result, the pointer state and the button enum with the type system, so
 * that their fields can be reached by name. It holds descriptions only; the pointer state is
 * filled in elsewhere.
 */
#include "engine/ui/events/PointerEventData.h"

#include "engine/graphics/Camera.h"

namespace Engine {

ENGINE_TYPE(RaycastResult);
ENGINE_TYPE(PointerEventData);
ENGINE_ENUM(PointerButton, Left, Right, Middle);

void RaycastResult::Describe(Type<RaycastResult>& type)
{
    type.Field("sceneObject", &RaycastResult::sceneObject)
        .Field("camera", &RaycastResult::camera)
        .Field("sortingOrder", &RaycastResult::sortingOrder)
        .Field("distance", &RaycastResult::distance);
}

void PointerEventData::Describe(Type<PointerEventData>& type)
{
    using P = PointerEventData;
    // The access argument differs by field: pointerId, the raycast, the object references and
    // dragging are ReadOnly, the rest ScriptOnly. pointerClick goes through Holds instead, which
    // gives it no name.
    type.Constructor<>()
        .Field("pointerId", &P::pointerId, ReadOnly)
        .Field("button", &P::button, ScriptOnly)
        .Field("position", &P::position, ScriptOnly)
        .Field("delta", &P::delta, ScriptOnly)
        .Field("pressPosition", &P::pressPosition, ScriptOnly)
        .Field("scrollDelta", &P::scrollDelta, ScriptOnly)
        .Field("pointerCurrentRaycast", &P::pointerCurrentRaycast, ReadOnly)
        .Field("pressEventCamera", &P::pressEventCamera, ScriptOnly)
        .Field("pointerEnter", &P::pointerEnter, ReadOnly)
        .Field("pointerPress", &P::pointerPress, ReadOnly)
        .Field("pointerDrag", &P::pointerDrag, ReadOnly)
        .Field("dragging", &P::dragging, ReadOnly)
        .Holds(&P::pointerClick);
}

} // namespace Engine
