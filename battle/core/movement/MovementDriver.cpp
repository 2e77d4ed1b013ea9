/*
 * Each frame it eases the current speed toward the wanted one, turns the distance covered into a
 * path position, and places the object there with the path's orientation.
 */
#include "battle/core/movement/MovementDriver.h"

#include "battle/core/movement/MovementPath.h"

ENGINE_TYPE(MovementDriver, Engine::Component);

void MovementDriver::Describe(Engine::Type<MovementDriver>& type)
{
    type.Field("path", &MovementDriver::path)
        .Field("speed", &MovementDriver::speed)
        .Field("acceleration", &MovementDriver::acceleration)
        .Field("deacceleration", &MovementDriver::deacceleration)
        .Property("CurrentSpeed", &MovementDriver::CurrentSpeed)
        .Property("progress", &MovementDriver::progress);
}

float MovementDriver::progress() const
{
    return path && path->MaxPos() > 0 ? currentPos / path->MaxPos() : 0;
}

void MovementDriver::OnFrame()
{
    if (!path)
        return;
    const float delta = Engine::Time::Delta();
    // The min and max stop the change exactly at `speed`, so it can't overshoot.
    const float newSpeed = currentSpeed <= speed ? std::min(currentSpeed + acceleration * delta, speed)
                                                 : std::max(currentSpeed - deacceleration * delta, speed);
    if (std::isfinite(newSpeed))
        currentSpeed = newSpeed;

    // Not finite on a path without length.
    const float advance =
        currentSpeed * delta / path->PathLength() * path->MaxPos() * (1 + path->GetSpeedFactor(currentPos));
    // Speed 2 on a path of length 10 with MaxPos 5 advances 1 position per second at speed factor
    // 0. A factor of 1 doubles that, and -1 halts it.
    if (std::isfinite(advance))
        currentPos = Engine::Math::Clamp(currentPos + advance, 0, path->MaxPos());
    GetTransform().SetPositionAndRotation(path->EvaluatePosition(currentPos), path->EvaluateOrientation(currentPos));
}
