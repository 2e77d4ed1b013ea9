/*
 * Supplies the pointer's screen position as the value DragSensor::OnDrag reports.
 */
#include "ui/drag/UIDragSensorByPos.h"

ENGINE_TYPE(UIDragSensorByPos, DragSensor);

Vector2 UIDragSensorByPos::StepValue(const Engine::PointerEventData& event) const
{
    return event.position;
}
