#include "render/crowd/RenderTaskGroup.h"

#include "engine/graphics/LightProbes.h"

namespace Crowd {

ENGINE_TYPE(RenderTask, Engine::Object);

void RenderTask::Describe(Engine::Type<RenderTask>& type)
{
    type.Holds(&RenderTask::transform);
}

InstanceData::InstanceData(std::size_t capacity)
    : matrices(capacity), sortedMatrices(capacity), boundingCenters(capacity), boundingRadius(capacity),
      positions(capacity), lightProbes(capacity), sortedLightProbes(capacity), occlusionProbes(capacity),
      sortedOcclusionProbes(capacity), animationMatrixStartIndices(capacity), sortedAnimationMatrixIndices(capacity)
{}

std::size_t InstanceData::Pack(std::span<const int> cullResults)
{
    std::size_t visible = 0;
    for (std::size_t i = 0; i < cullResults.size(); ++i) {
        if (cullResults[i] == 0)
            continue;
        sortedMatrices[visible] = matrices[i];
        sortedLightProbes[visible] = lightProbes[i];
        sortedOcclusionProbes[visible] = occlusionProbes[i];
        sortedAnimationMatrixIndices[visible] = animationMatrixStartIndices[i];
        ++visible;
    }
    return visible;
}

int RenderTaskGroup::ConstructDataFromTasks()
{
    const std::size_t count = std::min(tasks.size(), data.matrices.size());
    for (std::size_t i = 0; i < count; ++i) {
        const RenderTask& task = *tasks[tasks.size() - 1 - i];
        data.matrices[i] = task.transform->LocalToWorld();
        data.boundingCenters[i] = task.boundingCenter;
        data.boundingRadius[i] = task.boundingRadius;
        data.positions[i] = task.transform->Position();
        data.animationMatrixStartIndices[i] = task.animationMatrixIndex;
    }
    Engine::LightProbes::Interpolate(std::span(data.positions).first(count), data.lightProbes, data.occlusionProbes);
    return static_cast<int>(count);
}

} // namespace Crowd
