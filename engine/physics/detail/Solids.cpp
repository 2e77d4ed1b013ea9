#include "engine/physics/detail/Solids.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/ColliderIndex.h"
#include "engine/physics/detail/Contacts.h"
#include "engine/physics/detail/Slots.h"
#include "engine/physics/detail/Solid.h"

#include <btBulletDynamicsCommon.h>

namespace Engine::PhysicsDetail {
namespace {

constexpr int SolverIterations = 4;
/// The share of an overlap that one step undoes. It is high because units walk into walls by their transforms.
constexpr float PushOutRate = 0.8f;

/// A mesh is never part of a moving body.
RigidBody* OwnerOf(const Collider& collider)
{
    const Ref<RigidBody> body = collider.AttachedBody();
    return body && body->IsActiveAndEnabled() && !collider.WorldShape().triangles ? body.Get() : nullptr;
}

} // namespace

/// Bullet's world, with the layer switches and ignored pairs applied at every step so that a change acts at once.
class Solids::Dynamics {
public:
    explicit Dynamics(const Contacts& contacts) : _dispatcher(_configuration, contacts)
    {
        _dispatcher.setNearCallback(&Collide);
        world.setGravity({0, 0, 0});
        world.setForceUpdateAllAabbs(false);
        btContactSolverInfo& solver = world.getSolverInfo();
        solver.m_numIterations = SolverIterations;
        solver.m_erp2 = PushOutRate;
        solver.m_splitImpulsePenetrationThreshold = 0; // Being pushed out gives no speed.
    }

private:
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration& configuration, const Contacts& rules)
            : btCollisionDispatcher(&configuration), contacts(rules)
        {}
        const Contacts& contacts;
    };

    static const Solid& SolidOf(const btBroadphaseProxy* proxy)
    {
        return *static_cast<Solid*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    }

    static void Collide(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
    {
        const Solid &a = SolidOf(pair.m_pProxy0), &b = SolidOf(pair.m_pProxy1);
        const Contacts& contacts = static_cast<Dispatcher&>(dispatcher).contacts;
        if (a.MayPress(b) && contacts.MayTouch(a.MainCollider(), b.MainCollider())) {
            btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        } else if (btCollisionAlgorithm* algorithm = std::exchange(pair.m_algorithm, nullptr)) {
            // Its contact points would go on pushing.
            algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(algorithm);
        }
    }

    btDefaultCollisionConfiguration _configuration;
    Dispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;

public:
    btDiscreteDynamicsWorld world{&_dispatcher, &_broadphase, &_solver, &_configuration};
};

Solids::Solids(const Contacts& contacts) : _dynamics(std::make_unique<Dynamics>(contacts)) {}

Solids::~Solids() = default;

void Solids::Add(Collider& collider)
{
    AddOnce(_colliders, collider, &Collider::_solidSlot);
}

void Solids::Remove(Collider& collider)
{
    Regroup(collider);
    RemoveIfListed(_colliders, collider, &Collider::_solidSlot);
}

void Solids::Regroup(Collider& collider)
{
    const std::unique_ptr<Solid> solid(collider._solid);
    if (!solid)
        return;
    _dynamics->world.removeRigidBody(&solid->body);
    for (const Solid::Part& part : solid->parts)
        part.collider->_solid = nullptr;
    if (solid->owner)
        solid->owner->_solid = nullptr;
}

void Solids::Regroup(RigidBody& body)
{
    if (body._solid)
        Regroup(body._solid->MainCollider());
    ForEachColliderBelow(body.GetTransform(), [this](Collider& collider) { Regroup(collider); });
}

void Solids::Relist(RigidBody& body)
{
    if (body.IsSimulated())
        AddOnce(_bodies, body, &RigidBody::_slot);
    else
        RemoveIfListed(_bodies, body, &RigidBody::_slot);
}

void Solids::Build(Collider& collider)
{
    RigidBody* owner = OwnerOf(collider);
    std::vector<Collider*> members;
    if (owner) {
        ForEachColliderBelow(owner->GetTransform(), [&](Collider& member) {
            if (member._solidSlot >= 0 && OwnerOf(member) == owner) {
                Regroup(member);
                members.push_back(&member);
            }
        });
    } else {
        members.push_back(&collider);
    }

    auto* solid = new Solid(members, owner);
    for (Collider* member : members)
        member->_solid = solid;
    if (owner)
        owner->_solid = solid;
    _dynamics->world.addRigidBody(&solid->body);
}

/// Hands Bullet what the game has changed since the last step.
void Solids::Prepare(Solid& solid)
{
    const RigidBody* owner = solid.owner;
    if (solid.Place() && !owner)
        _dynamics->world.updateSingleAabb(&solid.body);
    if (!owner)
        return;
    solid.SetMobility(owner->IsSimulated() ? owner->_mass : 0, owner->FreeAxes(Constraints::FreezePositionX),
                      owner->FreeAxes(Constraints::FreezeRotationX));
    solid.body.setLinearVelocity(ToBullet(owner->_velocity));
    solid.body.setAngularVelocity(ToBullet(owner->_angularVelocity));
}

void Solids::MoveFreely(RigidBody& body, float seconds)
{
    const Vector3 turn = body._angularVelocity * (seconds * Math::RadiansToDegrees);
    if (body._velocity == Vector3::Zero && turn == Vector3::Zero)
        return;
    Transform& transform = body.GetTransform();
    transform.SetPositionAndRotation(transform.Position() + body._velocity * seconds,
                                     Quaternion::AngleAxis(turn.Magnitude(), turn) * transform.Rotation());
}

void Solids::Step(float seconds)
{
    if (_bodies.empty())
        return;
    for (RigidBody* body : _bodies)
        body->ApplyGravityAndDrag(seconds);
    for (Collider* collider : _colliders) {
        if (!collider->_solid || !collider->_solid->Fits()) {
            Regroup(*collider);
            Build(*collider);
        }
        Prepare(*collider->_solid);
    }

    _dynamics->world.stepSimulation(seconds, 0);

    for (RigidBody* body : _bodies) {
        if (const Solid* solid = body->_solid) {
            solid->Carry(body->GetTransform());
            body->SetVelocity(FromBullet(solid->body.getLinearVelocity()));
            body->SetAngularVelocity(FromBullet(solid->body.getAngularVelocity()));
        } else {
            MoveFreely(*body, seconds);
        }
    }
}

} // namespace Engine::PhysicsDetail
