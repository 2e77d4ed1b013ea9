#include "bench/Bench.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/scene/Frame.h"
#include "render/crowd/BakedAnimationSheet.h"
#include "render/crowd/BakedAnimator.h"
#include "render/crowd/CrowdRenderTask.h"
#include "tests/support/AllocationCounter.h"

#include <tbb/global_control.h>

namespace {

using namespace Engine;

constexpr int Rounds = 10;
constexpr int WarmUpFrames = 200; ///< Until the units' clips and cross-fades are out of step.
/// The same for both sizes, since a shorter batch would more easily find a quiet moment.
constexpr int UnitFramesPerBatch = 50'000;
constexpr int Bones = 20;
constexpr int FrameRate = 30;
constexpr int ClipCount = 2;
constexpr float FieldRadius = 16; ///< The camera sees about half of it.

/// A state for each clip of the sheet, which plays once and then fades into the next.
Ref<BakedAnimatorController> MakeController(BakedAnimationSheet& sheet)
{
    const Ref<BakedAnimatorController> controller = New<BakedAnimatorController>();
    controller->stateMachine = New<BakedStateMachine>();
    controller->stateMachine->defaultStateID = 0;
    sheet.BoneCount = Bones;
    sheet.FrameRate = FrameRate;
    for (int id = 0; id < ClipCount; ++id) {
        sheet.Clips.push_back({"", id, id * Bones * FrameRate, Bones * FrameRate, {}});
        BakedState& state = *controller->stateMachine->states.emplace_back(New<BakedState>());
        state.ID = state.motionNameHash = id;
        state.speed = 1;
        BakedStateTransition& fade = *state.transitions.emplace_back(New<BakedStateTransition>());
        fade.destinationStateID = (id + 1) % ClipCount;
        fade.duration = 0.2f;
        fade.hasExitTime = true;
        fade.exitTime = 1;
    }
    return controller;
}

void AddUnit(SceneObject& crowd, const Ref<BakedAnimatorController>& controller)
{
    const Ref<SceneObject> unit = SceneObject::Create("Unit", crowd.GetTransform());
    unit->GetTransform().SetPosition(Vector3::From(Random::InsideUnitCircle() * FieldRadius, 20));
    const Ref<BakedAnimator> animator = unit->AddComponent<BakedAnimator>();
    animator->controller = controller;
    animator->speed = Random::Range(0.5f, 2.0f);
    const Ref<CrowdRenderTask> task = unit->AddComponent<CrowdRenderTask>();
    task->mesh = Mesh::BuiltIn("Cube");
    task->material = Material::BuiltIn("Lit");
    task->BoundingRadius = 1;
}

double SecondsPerFrame(int units)
{
    const Ref<SceneObject> crowd = SceneObject::Create("Crowd");
    crowd->SetActive(false);
    crowd->tag = Camera::MainTag;
    crowd->AddComponent<Camera>();
    const Ref<CrowdRenderer> renderer = crowd->AddComponent<CrowdRenderer>();
    renderer->CrowdCapacity = units;
    renderer->AnimationSheet = New<BakedAnimationSheet>();
    const Ref<BakedAnimatorController> controller = MakeController(*renderer->AnimationSheet);
    for (int i = 0; i < units; ++i)
        AddUnit(*crowd, controller);
    crowd->SetActive(true);

    for (int frame = 0; frame < WarmUpFrames; ++frame)
        Frame::Run();
    const double seconds = Bench::SecondsPerCall(UnitFramesPerBatch / units, [] { Frame::Run(); });
    const Testing::AllocationCounter allocations;
    Frame::Run();
    if (allocations.Count() > 0)
        throw std::runtime_error("a crowd's frame allocates");
    DestroyNow(crowd);
    return seconds;
}

/// Animating, culling and recording four times as many instances.
const Bench::Figure crowdGrowth("crowd-growth", [] {
    // On one thread, so that the time is the processor's: all of the culling, and no waiting for workers.
    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    return Bench::BestRatio(
        Rounds, [] { return SecondsPerFrame(1000); }, [] { return SecondsPerFrame(250); });
});

} // namespace
