#include "bench/Bench.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Frame.h"

namespace {

using namespace Engine;

constexpr int Pickups = 1000;
constexpr int Columns = 32;
constexpr float PickupRadius = 0.5f;
constexpr int PickupLayer = 11;
constexpr int FramesPerBatch = 1000;

/// Pickups that wait where they fell: triggers without a body, `spacing` apart, with a player that stands elsewhere.
double SecondsPerIdleFrame(float spacing)
{
    for (int i = 0; i < Pickups; ++i) {
        const Ref<SceneObject> pickup = SceneObject::Create("Pickup");
        pickup->SetLayer(PickupLayer);
        pickup->GetTransform().SetPosition(
            Vector3{static_cast<float>(i % Columns), 0, static_cast<float>(i / Columns)} * spacing);
        const Ref<SphereCollider> sphere = pickup->AddComponent<SphereCollider>();
        sphere->SetRadius(PickupRadius);
        sphere->SetIsTrigger(true);
    }
    const Ref<SceneObject> player = SceneObject::Create("Player");
    player->GetTransform().SetPosition({-10, 0, -10});
    player->AddComponent<CapsuleCollider>();
    player->AddComponent<RigidBody>()->SetConstraints(Constraints::FreezeAll);
    Frame::Run();
    return Bench::SecondsPerCall(FramesPerBatch, [] { Frame::Run(); });
}

/// A pile at one spot against the same pickups spread so that none overlaps another.
const Bench::Figure pile("trigger-pile", [] {
    return Bench::BestRatio(
        3, [] { return SecondsPerIdleFrame(0); }, [] { return SecondsPerIdleFrame(4 * PickupRadius); });
});

} // namespace
