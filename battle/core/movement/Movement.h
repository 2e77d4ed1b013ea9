#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class UnitAI;

/// Moves a prop or a unit along one axis, up to `limit` from where it was enabled.
class Movement : public Engine::Component {
public:
    /// At the limit: turn round, vanish, or jump back to the start.
    enum class _MovType { PingPoing, OneShot, Loop };
    enum class _Axis { x_axis, y_axis, z_axis };

    static void Describe(Engine::Type<Movement>& description);

    _MovType type = _MovType::PingPoing;
    _Axis moveAxis = _Axis::x_axis;
    Engine::Space space = Engine::Space::World;
    float dir = 1; ///< 1 or -1.
    float limit = 15;
    float speed = 5;
    bool randomizeSpeed = false;
    float speedMin = 3;
    float speedMax = 6;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    void ReachLimit(Vector3 lastStep);

    Vector3 startPos;
    Ref<UnitAI> unit;
};

} // namespace Kestrix
