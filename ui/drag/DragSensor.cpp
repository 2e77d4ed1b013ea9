/*
 * Classifies a drag by its first step and forwards the events to the matching target. OnBeginDrag
 * sets _dragType, which PassOn uses to choose the target until OnEndDrag resets it. While the type
 * is None, nothing is forwarded. What a step reports is left to the derived class through
 * StepValue.
 */
#include "ui/drag/DragSensor.h"

#include "engine/Engine.h"
#include "engine/device/Input.h"

ENGINE_TYPE(DragSensor, Engine::UIBehaviour);

void DragSensor::Describe(Engine::Type<DragSensor>& type)
{
    DescribeReporting(type);
    DescribeDragHandlers(type);
    type.Field("enableOnDragEvent", &DragSensor::enableOnDragEvent)
        .Field("dragThreshold", &DragSensor::dragThreshold)
        .Field("vicDragger", &DragSensor::vicDragger)
        .Field("horDragger", &DragSensor::horDragger)
        .Holds(&DragSensor::_verticalTarget, &DragSensor::_horizontalTarget);
}

void DragSensor::OnStart()
{
    FindModule(*this);
    if (!uiMod) {
        Engine::Log::Error("Can't Find UIMod:" + Name());
        Engine::Destroy(Owner());
    }
    _verticalTarget = vicDragger;
    _horizontalTarget = horDragger;
}

template <class Handler>
void DragSensor::PassOn(void (Handler::*method)(Engine::PointerEventData&), Engine::PointerEventData& event)
{
    const Ref<Engine::UIBehaviour> target = _dragType == DragType::Horizontal ? _horizontalTarget : _verticalTarget;
    // The handler interface follows from the method passed in. A target that does not implement it
    // is skipped for that event, so it may handle just some of the three.
    Handler* handler = target ? Engine::Cast<Handler>(target.Get()) : nullptr;
    if (!handler || _dragType == DragType::None || _passingOn)
        return;
    // Set for the length of the call. If the target is a sensor that names this one back, its call
    // stops at the check above instead of recursing without end.
    _passingOn = true;
    Engine::Guarded([&] { (handler->*method)(event); });
    _passingOn = false;
}

void DragSensor::OnBeginDrag(Engine::PointerEventData& event)
{
    if (Engine::Input::TouchCount() > 1 || event.delta.Magnitude() < dragThreshold)
        return;
    // A step of (3, -4) has length 5 and is vertical, since 3 is not greater than 4. Equal parts
    // count as vertical too.
    _dragType = std::abs(event.delta.x) > std::abs(event.delta.y) ? DragType::Horizontal : DragType::Vertical;
    // Sends 1 for horizontal and 2 for vertical, so the order of the enumerators matters to the
    // receiver.
    Report(UIEVENT::DRAGSENSOR_BEGIN, static_cast<int>(_dragType));
    PassOn(&BeginDragHandler::OnBeginDrag, event);
}

void DragSensor::OnDrag(Engine::PointerEventData& event)
{
    if (enableOnDragEvent)
        Report(UIEVENT::DRAGSENSOR_ON, StepValue(event));
    PassOn(&DragHandler::OnDrag, event);
}

void DragSensor::OnEndDrag(Engine::PointerEventData& event)
{
    Report(UIEVENT::DRAGSENSOR_END, nullptr);
    PassOn(&EndDragHandler::OnEndDrag, event);
    // Reset last, because PassOn still needs the direction to find its target.
    _dragType = DragType::None;
}
