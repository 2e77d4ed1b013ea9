#include "bench/Bench.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Frame.h"

#include <malloc.h>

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

constexpr int FlightFrames = 120;
constexpr Vector3 Hero{-10, 0, -10};

/// Triggers without a body, `spacing` apart, with a player that stands elsewhere.
std::vector<Ref<SceneObject>> DropPickups(float spacing, int count, bool listening)
{
    std::vector<Ref<SceneObject>> pickups;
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
        pickups.push_back(pickup);
    }
    const Ref<SceneObject> player = SceneObject::Create("Player");
    player->GetTransform().SetPosition(Hero);
    player->AddComponent<CapsuleCollider>();
    player->AddComponent<RigidBody>()->SetConstraints(Constraints::FreezeAll);
    return pickups;
}

/// Pickups that wait where they fell.
double SecondsPerIdleFrame(float spacing, int count = Pickups, bool listening = false)
{
    DropPickups(spacing, count, listening);
    Frame::Run();
    return Bench::SecondsPerCall(FramesPerBatch, [] { Frame::Run(); });
}

/// The bytes that malloc holds for the program. A block above its mapping threshold, as a long list of pairs is, is
/// mapped on its own and left out of the arenas' count, so that count alone would miss what a pile's pairs cost.
double HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

/// Bytes that the heap grows by while listening pickups fall and lie for a few frames.
double HeapGrowth(float spacing)
{
    malloc_trim(0);
    const double before = HeapInUse();
    DropPickups(spacing, Pickups, true);
    for (int frame = 0; frame < 3; ++frame)
        Frame::Run();
    return HeapInUse() - before;
}

/// Processor seconds of the frames in which listening pickups fly together, as a won stage sends them to the player:
/// each moves a share of the way from where it lies to one point.
double SecondsOfFlight(float spacing)
{
    const std::vector<Ref<SceneObject>> pickups = DropPickups(spacing, Pickups, true);
    std::vector<Vector3> starts;
    for (const Ref<SceneObject>& pickup : pickups)
        starts.push_back(pickup->GetTransform().Position());
    Frame::Run();
    const double start = Bench::ProcessorSeconds();
    for (int frame = 1; frame <= FlightFrames; ++frame) {
        const float share = static_cast<float>(frame) / FlightFrames;
        for (std::size_t i = 0; i < pickups.size(); ++i)
            pickups[i]->GetTransform().SetPosition(starts[i] + (Hero - starts[i]) * share);
        Frame::Run();
    }
    return Bench::ProcessorSeconds() - start;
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

/// Heap growth of 1,000 listening pickups at one spot against the same spread apart.
const Bench::Figure memory("trigger-pile-memory", [] {
    return Bench::BestRatio(
        3, [] { return HeapGrowth(0); }, [] { return HeapGrowth(4 * PickupRadius); });
});

/// 1,000 listening pickups flying from one spot to the player, against the same flying from where they lay apart.
const Bench::Figure flight("trigger-pile-flight", [] {
    return Bench::BestRatio(
        3, [] { return SecondsOfFlight(0); }, [] { return SecondsOfFlight(4 * PickupRadius); });
});

} // namespace
