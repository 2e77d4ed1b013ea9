#pragma once

#include "engine/core/math/Matrix4.h"

#include <span>
#include <vector>

namespace Crowd {

/// Tests instances against a camera's view, on the worker threads. Depth is not tested, and a sphere that covers the
/// whole view from outside it is culled.
struct DetailCullJob {
    /// A result for each of the first `count` instances: how many of the centre and the four corners of its projected
    /// square lie in the view. They last until the next run.
    std::span<const int> Run(int count);

    Engine::Matrix4 CameraMatrix; ///< From the world to -1..1.
    Engine::Vector3 CameraUp;
    std::span<const Engine::Vector3> BoundingCenters; ///< In the world.
    std::span<const float> BoundingRadius;
    std::vector<int> CullResult;

private:
    int PointsInView(int index) const;
};

} // namespace Crowd
