#include "bench/Bench.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Frame.h"

namespace {

using namespace Engine;

constexpr int Pickups = 1000;
constexpr int ListeningPickups = 350; ///< As many coins as a long battle drops where its monsters die.
constexpr int Columns = 32;
constexpr float PickupRadius = 0.5f;
constexpr int PickupLayer = 11;
constexpr int FramesPerBatch = 1000;

/// What a pickup does when a player comes to it; it hears neither stay nor exit.
class Pickup : public Component {
    void OnTriggerEnter(Collider&) override {}
};
ENGINE_TYPE(Pickup, Component);

/// Pickups that wait where they fell: triggers without a body, `spacing` apart, with a player that stands elsewhere.
double SecondsPerIdleFrame(float spacing, int count = Pickups, bool listening = false)
{
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> pickup = SceneObject::Create("Pickup");
        pickup->SetLayer(PickupLayer);
        pickup->GetTransform().SetPosition(
            Vector3{static_cast<float>(i % Columns), 0, static_cast<float>(i / Columns)} * spacing);
        const Ref<SphereCollider> sphere = pickup->AddComponent<SphereCollider>();
        sphere->SetRadius(PickupRadius);
        sphere->SetIsTrigger(true);
        if (listening)
            pickup->AddComponent<Pickup>();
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

/// The same, when each pickup listens for the player coming, so that every two of the pile are a pair.
const Bench::Figure listening("trigger-pile-listening", [] {
    return Bench::BestRatio(
        3, [] { return SecondsPerIdleFrame(0, ListeningPickups, true); },
        [] { return SecondsPerIdleFrame(4 * PickupRadius, ListeningPickups, true); });
});

} // namespace
