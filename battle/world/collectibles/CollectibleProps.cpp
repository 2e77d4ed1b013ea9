/*
 * Turns an object to match the main camera and makes its scale pulse, both anew on each frame
 * until the game is over.
 */
#include "battle/world/collectibles/CollectibleProps.h"

#include "battle/core/control/GameControl.h"
#include "engine/graphics/Camera.h"

namespace {

constexpr float PulseSize = 0.1f;
constexpr float PulseRate = 3; ///< Radians a second.

} // namespace

ENGINE_TYPE(CollectibleProps, Engine::Component);

void CollectibleProps::Describe(Engine::Type<CollectibleProps>& type)
{
    type.Field("faceCamera", &CollectibleProps::faceCamera).Field("oscillate", &CollectibleProps::oscillate);
}

void CollectibleProps::OnCreate()
{
    // The pulse is worked out from this saved scale, not from the current one, so it cannot build
    // up from frame to frame.
    defaultScale = GetTransform().LocalScale();
}

void CollectibleProps::OnFrame()
{
    if (Kestrix::GameControl::IsGameOver())
        return;
    if (const Ref<Engine::Camera> camera = faceCamera ? Engine::Camera::Main() : nullptr)
        GetTransform().SetRotation(camera->GetTransform().Rotation());
    // The absolute sine keeps the factor between 1 and 1.1 and makes it peak about once a second,
    // every pi / 3 seconds.
    if (oscillate)
        GetTransform().SetLocalScale(defaultScale *
                                     (1 + PulseSize * std::abs(std::sin(PulseRate * Engine::Time::Now()))));
}
