#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
public:
    static void Describe(Type<CapsuleCollider>& type);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { Resize(_radius, radius); }
    /// With both caps.
    float Height() const { return _height; }
    void SetHeight(float height) { Resize(_height, height); }
    /// The local axis that it lies along: 0 x, 1 y, 2 z. Any other throws.
    int Direction() const { return _direction; }
    void SetDirection(int axis);

private:
    PhysicsDetail::Shape ComputeShape() const override;

    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

} // namespace Engine
