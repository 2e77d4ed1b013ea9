#include "engine/physics/detail/Solid.h"

#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/TriangleMesh.h"

#include <btBulletCollisionCommon.h>

namespace Engine::PhysicsDetail {
namespace {

/// In metres. A smaller change of size is rounding, from turning a scaled transform.
constexpr float SizeTolerance = 1e-3f;
/// Level solids that share less height than this pass over each other, as a unit does over the floor.
constexpr float LeastSharedHeight = 0.02f;

std::shared_ptr<btCollisionShape> MakeBulletShape(const Shape& shape)
{
    if (shape.kind == Shape::Kind::Mesh)
        return {shape.triangles->shared_from_this(), &shape.triangles->BulletShape()};
    if (shape.kind == Shape::Kind::Box)
        return std::make_shared<btBoxShape>(ToBullet(Vector3::Max(shape.halfSize, Vector3::One * SizeTolerance)));
    // Spheres too: between two capsules Bullet has a closed form.
    return std::make_shared<btCapsuleShape>(std::max(shape.radius, SizeTolerance), shape.halfSize.y * 2);
}

} // namespace

Solid::Solid(const std::vector<Collider*>& colliders, RigidBody* rigidBody) : owner(rigidBody)
{
    for (Collider* collider : colliders)
        parts.push_back({collider, collider->WorldShape(), MakeBulletShape(collider->WorldShape())});
    if (parts.size() > 1) {
        compound = std::make_unique<btCompoundShape>(false);
        for (const Part& part : parts)
            compound->addChildShape(btTransform::getIdentity(), part.shape.get());
    }
    body.setCollisionShape(compound ? compound.get() : parts.front().shape.get());
    body.setUserPointer(this);
    body.setFlags(0); // No gyroscopic forces.
    if (owner)
        body.setActivationState(DISABLE_DEACTIVATION);
    else
        body.setMassProps(0, {0, 0, 0});
    Place();
}

bool Solid::Fits() const
{
    return std::all_of(parts.begin(), parts.end(), [](const Part& part) {
        const Shape& now = part.collider->WorldShape();
        return now.triangles == part.builtFor.triangles &&
               std::abs(now.radius - part.builtFor.radius) < SizeTolerance &&
               (now.halfSize - part.builtFor.halfSize).SqrMagnitude() < SizeTolerance * SizeTolerance;
    });
}

bool Solid::Place()
{
    const btTransform pose = PoseOf(MainCollider().WorldShape());
    for (int i = 1; i < static_cast<int>(parts.size()); ++i)
        compound->updateChildTransform(i, pose.inverseTimes(PoseOf(parts[i].collider->WorldShape())));
    if (pose == body.getWorldTransform())
        return false;
    body.setCenterOfMassTransform(pose);
    return true;
}

void Solid::SetMobility(float mass, Vector3 freeToMove, Vector3 freeToTurn)
{
    level = freeToMove.y == 0 && freeToTurn.x == 0 && freeToTurn.z == 0;
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && freeToTurn != Vector3::Zero)
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setLinearFactor(ToBullet(freeToMove));
    body.setAngularFactor(ToBullet(freeToTurn));
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
}

bool Solid::MayPress(const Solid& other) const
{
    if (body.isStaticObject() && other.body.isStaticObject())
        return false;
    if (!level || !other.level || compound || other.compound)
        return true;
    const Shape &a = MainCollider().WorldShape(), &b = other.MainCollider().WorldShape();
    const float shared = a.bounds.extents.y + b.bounds.extents.y - std::abs(a.bounds.center.y - b.bounds.center.y);
    return shared > LeastSharedHeight && (a.triangles || b.triangles || Overlap(a, b));
}

void Solid::Carry(Transform& transform) const
{
    const Shape& before = MainCollider().WorldShape();
    const btTransform& after = body.getWorldTransform();
    const Vector3 shift = FromBullet(after.getOrigin()) - before.center;
    if (body.getAngularFactor().isZero()) {
        if (shift != Vector3::Zero)
            transform.SetPosition(transform.Position() + shift);
        return;
    }
    const Quaternion turn = FromBullet(after.getRotation()) * before.rotation.Inverse();
    transform.SetPositionAndRotation(before.center + shift + turn * (transform.Position() - before.center),
                                     (turn * transform.Rotation()).Normalized());
}

} // namespace Engine::PhysicsDetail
