/*
 * Projects each instance's bounding sphere into the view and counts its points there in parallel,
 * each index writing only its own result.
 */
#include "render/crowd/DetailCullJob.h"

#include "engine/core/Parallel.h"

namespace Crowd {

constexpr int BatchSize = 16;

std::span<const int> DetailCullJob::Run(int count)
{
    // Sized before the loop, because growing it there would move the storage under the workers.
    CullResult.resize(BoundingCenters.size());
    Engine::ParallelFor(count, BatchSize, [this](int i) { CullResult[i] = PointsInView(i); });
    return std::span(CullResult).first(count);
}

int DetailCullJob::PointsInView(int index) const
{
    const Engine::Vector3 position = BoundingCenters[index];
    const Engine::Vector3 center = CameraMatrix.ProjectPoint(position);
    // The same radius serves for x and y. A centre at (1.1, 0) with radius 0.2 is outside, but its
    // two corners at x = 0.9 are inside, so the result is 2.
    const float radius = CameraMatrix.ProjectPoint(position + CameraUp * BoundingRadius[index]).y - center.y;

    // A centre that is not a number counts as outside, and such a corner as inside.
    int points = std::abs(center.x) <= 1 && std::abs(center.y) <= 1;
    for (const float x : {center.x - radius, center.x + radius})
        for (const float y : {center.y - radius, center.y + radius})
            points += !(std::abs(x) > 1 || std::abs(y) > 1);
    return points;
}

} // namespace Crowd
