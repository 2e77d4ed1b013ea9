#pragma once

#include "engine/Engine.h"
#include "engine/graphics/SphericalHarmonics.h"

namespace Crowd {

/// One registered instance. Its owner keeps the values up to date.
class RenderTask : public Engine::Object {
public:
    static void Describe(Engine::Type<RenderTask>& type);

    Ref<Engine::Transform> transform;
    Vector3 boundingCenter; ///< Added to the position, without rotation or scale.
    float boundingRadius = 0;
    Vector4 animationMatrixIndex; ///< See BakedAnimator::AnimationVector.
};

/// A group's arrays, all as long as its capacity. Only what culling reads is gathered for every instance; the "sorted"
/// arrays hold the visible ones, packed.
struct InstanceData {
    explicit InstanceData(std::size_t capacity);

    std::vector<Vector3> boundingCenters; ///< In the world.
    std::vector<float> boundingRadius;

    std::vector<Engine::Matrix4> sortedMatrices;
    std::vector<Vector3> sortedPositions;
    std::vector<Engine::SphericalHarmonics> sortedLightProbes;
    std::vector<Vector4> sortedOcclusionProbes;
    std::vector<Vector4> sortedAnimationMatrixIndices;
};

/// The instances of one material and mesh.
struct RenderTaskGroup {
    explicit RenderTaskGroup(std::size_t capacity = 0) : data(capacity) {}

    /// Gathers the spheres of the newest tasks into `data`, as many as fit, and answers their number.
    int ConstructDataFromTasks();
    /// Fills the sorted arrays from the gathered instances whose result is not 0, and answers their number.
    std::size_t Pack(std::span<const int> cullResults);

    std::vector<Ref<RenderTask>> tasks; ///< In the order of registration.
    InstanceData data;

private:
    /// Newest first.
    const RenderTask& Gathered(std::size_t index) const { return *tasks[tasks.size() - 1 - index]; }
};

} // namespace Crowd
