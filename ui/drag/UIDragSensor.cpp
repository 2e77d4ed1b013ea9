/*
 * Supplies the pointer's delta as the value that DragSensor::OnDrag reports.
 */
#include "ui/drag/UIDragSensor.h"

ENGINE_TYPE(UIDragSensor, DragSensor);

Vector2 UIDragSensor::StepValue(const Engine::PointerEventData& event) const
{
    return event.delta;
}
