#pragma once

#include "engine/Engine.h"

class MovementPath;

/// Moves its object along a path, and stops at the end even of a looped one.
class MovementDriver : public Engine::Component {
public:
    static void Describe(Engine::Type<MovementDriver>& type);

    float CurrentSpeed() const { return currentSpeed; }
    /// From 0 to 1; 0 without a path to travel.
    float progress() const;

    Ref<MovementPath> path;
    float speed = 2; ///< The speed that it works toward.
    float acceleration = 1;
    float deacceleration = 1;

private:
    void OnStart() override { currentPos = 0; }
    void OnFrame() override;

    float currentPos = 0;
    float currentSpeed = 0;
};
