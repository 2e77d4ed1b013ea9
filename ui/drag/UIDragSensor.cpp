#include "ui/drag/UIDragSensor.h"

#include "engine/Engine.h"
#include "engine/device/Input.h"

ENGINE_TYPE(UIDragSensor, Engine::UIBehaviour);

void UIDragSensor::Describe(Engine::Type<UIDragSensor>& type)
{
    DescribeReporting(type);
    DescribeDragHandlers(type);
    type.Field("enableOnDragEvent", &UIDragSensor::enableOnDragEvent)
        .Field("dragThreshold", &UIDragSensor::dragThreshold)
        .Field("vicDragger", &UIDragSensor::vicDragger)
        .Field("horDragger", &UIDragSensor::horDragger)
        .Holds(&UIDragSensor::_verticalTarget, &UIDragSensor::_horizontalTarget);
}

void UIDragSensor::OnStart()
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
void UIDragSensor::PassOn(void (Handler::*method)(Engine::PointerEventData&), Engine::PointerEventData& event)
{
    const Ref<Engine::UIBehaviour> target = _dragType == DragType::Horizontal ? _horizontalTarget : _verticalTarget;
    Handler* handler = target ? Engine::Cast<Handler>(target.Get()) : nullptr;
    if (!handler || _dragType == DragType::None || _passingOn)
        return;
    _passingOn = true;
    Engine::Guarded([&] { (handler->*method)(event); });
    _passingOn = false;
}

void UIDragSensor::OnBeginDrag(Engine::PointerEventData& event)
{
    if (Engine::Input::TouchCount() > 1 || event.delta.Magnitude() < dragThreshold)
        return;
    _dragType = std::abs(event.delta.x) > std::abs(event.delta.y) ? DragType::Horizontal : DragType::Vertical;
    Report(UIEVENT::DRAGSENSOR_BEGIN, static_cast<int>(_dragType));
    PassOn(&BeginDragHandler::OnBeginDrag, event);
}

void UIDragSensor::OnDrag(Engine::PointerEventData& event)
{
    if (enableOnDragEvent)
        Report(UIEVENT::DRAGSENSOR_ON, StepValue(event));
    PassOn(&DragHandler::OnDrag, event);
}

void UIDragSensor::OnEndDrag(Engine::PointerEventData& event)
{
    Report(UIEVENT::DRAGSENSOR_END, nullptr);
    PassOn(&EndDragHandler::OnEndDrag, event);
    _dragType = DragType::None;
}
