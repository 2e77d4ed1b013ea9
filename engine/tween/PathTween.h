#pragma once

#include "engine/tween/Tween.h"

namespace Engine {

// In all three, an unknown number counts as the first constant.
enum class PathType { Linear, CatmullRom };
/// How an oriented object turns: not at all, +z to the front, or about z with +x to the front. A side view also turns
/// the object over when it heads left, so that it stays upright.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };
enum class PathOrientation { None, ToPath, LookAtTransform, LookAtPosition };

struct PathOptions {
    Space space = Space::World; ///< Self: the points are local positions.
    PathType type = PathType::Linear;
    PathMode mode = PathMode::Full3D;
    int resolution = 10; ///< Straight pieces by which each stretch of a curve is measured.
    PathOrientation orientation = PathOrientation::None;
    Ref<Transform> lookAtTransform = {};
    Vector3 lookAtPosition = {};
};

/// Moves a transform at constant speed from where it is through points. Without points it only takes its time.
class PathTween final : public Tween {
public:
    PathTween(Transform& transform, std::vector<Vector3> points, float seconds, PathOptions options = {});

    /// Called with the index of each given point as it is reached.
    PathTween& OnWayPoint(Callback<void(int)> callback);

private:
    void Begin() override;
    void Show(float progress, float laps) override;
    void TearDown() override;

    int StretchCount() const { return static_cast<int>(_points.size()) - 1; }
    /// `place` counts stretches: 1.5 is halfway from point 1 to point 2.
    Vector3 PointAt(float place) const;
    float PlaceAt(float progress) const;
    void Orient(float place);
    Vector3 Heading(float place) const;
    void ReportWayPoints(int reached);

    Ref<Transform> _transform;
    std::vector<Vector3> _points;
    PathOptions _options;
    std::vector<float> _distances; ///< From the start to each measured point.
    Callback<void(int)> _onWayPoint;
    int _reached = -1;
    bool _addedStart = false; ///< The points begin with one that was not given.
};

} // namespace Engine
