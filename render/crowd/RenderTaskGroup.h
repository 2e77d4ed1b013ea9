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

/// A group's arrays, all as long as its capacity. The "sorted" ones hold the visible instances, packed.
struct InstanceData {
    explicit InstanceData(std::size_t capacity);

    /// Fills the sorted arrays from the instances whose result is not 0, and answers their number.
    std::size_t Pack(std::span<const int> cullResults);

    std::vector<Engine::Matrix4> matrices, sortedMatrices;
    std::vector<Vector3> boundingCenters;
    std::vector<float> boundingRadius;
    std::vector<Vector3> positions;
    std::vector<Engine::SphericalHarmonics> lightProbes, sortedLightProbes;
    std::vector<Vector4> occlusionProbes, sortedOcclusionProbes;
    std::vector<Vector4> animationMatrixStartIndices, sortedAnimationMatrixIndices;
};

/// The instances of one material and mesh.
struct RenderTaskGroup {
    explicit RenderTaskGroup(std::size_t capacity = 0) : data(capacity) {}

    /// Gathers the newest tasks into `data`, as many as fit, and answers their number.
    int ConstructDataFromTasks();

    std::vector<Ref<RenderTask>> tasks; ///< In the order of registration.
    InstanceData data;
};

} // namespace Crowd
