/*
 * Keeps a collider's world-space shape and its places in the physics world in step with its
 * object. Enabling watches the transform and files the collider in the index and, if solid, among
 * the solids; disabling undoes this. A change of pose or size only marks the cached shape stale,
 * and WorldShape computes it when next asked. Changes that affect how it is filed go through
 * Rejoin, Regroup or Recheck.
 */
#include "engine/physics/Collider.h"

#include "engine/core/DebugLines.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/World.h"

namespace Engine {

using PhysicsDetail::World;

ENGINE_TYPE(Collider, Component);

void Collider::Describe(Type<Collider>& type)
{
    type.Order(EngineOrder)
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger, ScriptAndTemplate)
        .Property("center", &Collider::Center, &Collider::SetCenter, ScriptAndTemplate)
        .Property("bounds", &Collider::WorldBounds)
        .Property("attachedBody", &Collider::AttachedBody)
        .Method("ClosestPoint", &Collider::ClosestPoint)
        .Method("ClosestPointOnBounds", &Collider::ClosestPointOnBounds);
}

void Collider::SetIsTrigger(bool isTrigger)
{
    // Triggers and solids are filed differently, so a real change has to leave and join again;
    // setting the same value costs nothing.
    if (std::exchange(_isTrigger, isTrigger) != isTrigger)
        Rejoin();
}

Bounds Collider::WorldBounds() const
{
    // The check is needed because WorldShape answers with a full volume even while the collider is
    // off.
    return _joined ? WorldShape().bounds : Bounds{GetTransform().Position(), {}};
}

Vector3 Collider::ClosestPoint(Vector3 point) const
{
    return point.IsFinite() ? PhysicsDetail::ClosestPoint(WorldShape(), point) : point;
}

Ref<RigidBody> Collider::AttachedBody() const
{
    Ref<RigidBody> body = GetComponentInParent<RigidBody>();
    // One that is being destroyed has gone for this purpose, and a body above it may now carry the collider.
    while (body && body->_leaving) {
        const Ref<Transform> above = body->GetTransform().Parent();
        body = above ? above->GetComponentInParent<RigidBody>() : nullptr;
    }
    return body;
}

const PhysicsDetail::Shape& Collider::WorldShape() const
{
    if (_shapeStale) {
        _shape = ComputeShape();
        _shapeStale = !_joined; // While it is off, nothing tells it of changes.
    }
    return _shape;
}

void Collider::Resize(Vector3& field, Vector3 value)
{
    if (value.IsFinite())
        field = value;
    OnResized();
}

void Collider::Resize(float& field, float value)
{
    if (std::isfinite(value))
        field = value;
    OnResized();
}

void Collider::OnResized()
{
    // While it is off, the shape stays stale and is computed at each request, so there is nothing
    // to mark.
    if (_joined)
        OnPoseChanged();
}

void Collider::OnPoseChanged()
{
    _shapeStale = true;
    // Once it is in both lists, further moves need no marking.
    if (_movedSlot < 0 || _changedSlot < 0)
        World::Get().index.MarkMoved(*this);
}

void Collider::OnEnable()
{
    GetTransform().Watch(*this);
    Join();
}

void Collider::OnDisable()
{
    GetTransform().Unwatch(*this);
    Leave();
    ++_disables;
}

void Collider::OnParentChanged()
{
    // A new parent can put another body above it, which changes what carries it.
    if (_solid)
        World::Get().solids.Regroup(*this);
    if (_joined)
        World::Get().index.Recheck(*this);
}

void Collider::OnHearingChanged()
{
    if (_joined)
        World::Get().index.Recheck(*this);
}

void Collider::Join()
{
    World& world = World::Get();
    // Set before the filing, so that a shape computed from here on is kept.
    _joined = true;
    world.index.Add(*this);
    if (!_isTrigger)
        world.solids.Add(*this);
}

void Collider::Leave()
{
    World& world = World::Get();
    world.solids.Remove(*this);
    world.contacts.Wake(*this);
    world.index.Remove(*this);
    _joined = false;
    // Makes a Rejoin compute the shape afresh too, instead of reusing the cache.
    _shapeStale = true;
}

void Collider::Rejoin()
{
    if (!_joined)
        return;
    Leave();
    Join();
}

void Collider::OnDebugDraw()
{
    using Kind = PhysicsDetail::Shape::Kind;
    const PhysicsDetail::Shape& shape = WorldShape();
    const Color color = _isTrigger ? Color::Yellow : Color::Green;
    if (shape.kind == Kind::Capsule) {
        DebugLines::DrawSphere(shape.center - shape.arm, shape.radius, color);
        DebugLines::DrawSphere(shape.center + shape.arm, shape.radius, color);
    } else if (shape.kind == Kind::Box) {
        DebugLines::DrawBox(shape.center, shape.halfSize * 2, shape.rotation, color);
    } else {
        // Any other kind shows only its world-space bounds.
        DebugLines::DrawBox(shape.bounds.center, shape.bounds.Size(), {}, color);
    }
}

} // namespace Engine
