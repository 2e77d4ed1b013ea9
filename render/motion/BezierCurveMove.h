#pragma once

#include "engine/Engine.h"

/// Flies a pooled effect to a target on a random arc, and gives it back to its pool there.
class BezierCurveMove : public Engine::Component {
public:
    static void Describe(Engine::Type<BezierCurveMove>& type);

    /// Follows the transform as it moves. Nothing when it is absent.
    void StartFly(Ref<Engine::Transform> followed, float duration);
    void StartFly(Vector3 point, float duration);
    /// The object stays out of its pool, as it does after a flight without duration.
    void Stop() { flyTime = remainTime = 0; }
    /// A quadratic curve, whatever its name says.
    static Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2);

    std::string templateName; ///< Names the pool.
    bool pause = false;

private:
    void OnFrame() override;

    Vector3 startPos;
    Ref<Engine::Transform> target;
    Vector3 targetPos;
    Vector3 controlPos;
    float flyTime = 0;
    float remainTime = 0;
};
