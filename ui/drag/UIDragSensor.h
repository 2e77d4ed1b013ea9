#pragma once

#include "ui/drag/DragSensor.h"

/// A drag sensor whose steps report how far the pointer has moved.
class UIDragSensor : public DragSensor {
private:
    Vector2 StepValue(const Engine::PointerEventData& event) const override;
};
