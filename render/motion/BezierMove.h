#pragma once

#include "engine/Engine.h"
#include "render/motion/Bezier.h"

/// Moves its object along a curve in local space.
class BezierMove : public Engine::Component {
public:
    enum class Direction { FORWARD = 1, BACKWARD = -1 };

    static void Describe(Engine::Type<BezierMove>& type);

    /// Starts afresh; nothing without a duration.
    void Play();
    /// Places the object at that share of the curve.
    void Lerp(float ratio);

    Direction dir = Direction::FORWARD;
    std::vector<Vector3> point = std::vector<Vector3>(Bezier::PointCount);
    float duration = 0;
    bool playOnEnable = false;

private:
    void OnStart() override;
    void OnEnable() override;
    Engine::Sequence Move();
    void PlaceAt(float ratio);

    Bezier _bezier;
    Engine::Sequence _move;
    bool _started = false;
};
