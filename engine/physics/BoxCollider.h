/*
 * A box volume whose size changes through Resize, which ignores non-finite values and has the
 * collider's shape refreshed.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);

    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { Resize(_size, size); }

private:
    PhysicsDetail::Shape ComputeShape() const override;

    Vector3 _size = Vector3::One;
};

} // namespace Engine
