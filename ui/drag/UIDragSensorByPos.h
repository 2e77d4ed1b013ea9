#pragma once

#include "ui/drag/DragSensor.h"

/// A drag sensor whose steps report where the pointer is.
class UIDragSensorByPos : public DragSensor {
private:
    Vector2 StepValue(const Engine::PointerEventData& event) const override;
};
