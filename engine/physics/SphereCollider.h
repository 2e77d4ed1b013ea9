#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// Stays round: the largest axis of the scale applies.
class SphereCollider : public Collider {
public:
    static void Describe(Type<SphereCollider>& type);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { Resize(_radius, radius); }

private:
    PhysicsDetail::Shape ComputeShape() const override;

    float _radius = 0.5f;
};

} // namespace Engine
