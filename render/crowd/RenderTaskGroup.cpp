/*
 * Turns a group's tasks into the arrays for culling and for drawing. Gathering comes first, then
 * `Pack` with the cull results, and `tasks` must not change in between: both count from the newest
 * task, so result i belongs to the sphere gathered at i.
 */
#include "render/crowd/RenderTaskGroup.h"

#include "engine/graphics/LightProbes.h"

namespace Crowd {

ENGINE_TYPE(RenderTask, Engine::Object);

void RenderTask::Describe(Engine::Type<RenderTask>& type)
{
    type.Holds(&RenderTask::transform);
}

InstanceData::InstanceData(std::size_t capacity)
    : boundingCenters(capacity), boundingRadius(capacity), sortedMatrices(capacity), sortedPositions(capacity),
      sortedLightProbes(capacity), sortedOcclusionProbes(capacity), sortedAnimationMatrixIndices(capacity)
{}

int RenderTaskGroup::ConstructDataFromTasks()
{
    // With 40 tasks and a capacity of 32, tasks 39 down to 8 are gathered and the oldest eight are
    // left out.
    const std::size_t count = std::min(tasks.size(), data.boundingCenters.size());
    for (std::size_t i = 0; i < count; ++i) {
        const RenderTask& task = Gathered(i);
        data.boundingCenters[i] = task.transform->Position() + task.boundingCenter;
        data.boundingRadius[i] = task.boundingRadius;
    }
    return static_cast<int>(count);
}

std::size_t RenderTaskGroup::Pack(std::span<const int> cullResults)
{
    // Results of 0, 5 and 2 put instance 1 in slot 0 and instance 2 in slot 1, and the answer is
    // 2.
    std::size_t visible = 0;
    for (std::size_t i = 0; i < cullResults.size(); ++i) {
        if (cullResults[i] == 0)
            continue;
        const RenderTask& task = Gathered(i);
        data.sortedMatrices[visible] = task.transform->LocalToWorld();
        data.sortedPositions[visible] = task.transform->Position();
        data.sortedAnimationMatrixIndices[visible] = task.animationMatrixIndex;
        ++visible;
    }
    // Runs after the loop, in one call, so no probes are computed for culled instances.
    Engine::LightProbes::Interpolate(std::span(data.sortedPositions).first(visible), data.sortedLightProbes,
                                     data.sortedOcclusionProbes);
    return visible;
}

} // namespace Crowd
