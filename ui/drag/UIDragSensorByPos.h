#pragma once

#include "ui/drag/UIDragSensor.h"

/// A drag sensor whose steps report where the pointer is, not how far it has moved.
class UIDragSensorByPos : public UIDragSensor {
private:
    Vector2 StepValue(const Engine::PointerEventData& event) const override;
};
