/*
 * Measures what scene objects, components and whole frames cost a physics crowd, as a ratio of
 * processor times. Each frame steers the bodies, runs the engine and then casts the spheres; plain
 * Bullet then gets the same starts, steering rule and casts. A result of 1.5 means half as much
 * time again as Bullet alone.
 */
#include "bench/Bench.h"
#include "bench/CrowdWork.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Frame.h"

namespace {

using namespace Bench::Crowd;
using namespace Engine;

Ref<RigidBody> AddBody(Vector3 position)
{
    const Ref<SceneObject> object = SceneObject::Create("Body");
    object->GetTransform().SetPosition(position);
    const Ref<CapsuleCollider> capsule = object->AddComponent<CapsuleCollider>();
    // The object's position is at the capsule's foot, so its centre lies at height 1, where plain
    // Bullet places its bodies.
    capsule->SetCenter({0, BodyHeight / 2, 0});
    capsule->SetRadius(BodyRadius);
    capsule->SetHeight(BodyHeight);
    const Ref<RigidBody> body = object->AddComponent<RigidBody>();
    body->SetConstraints(Constraints::FreezePositionY | Constraints::FreezeRotation);
    return body;
}

/// The crowd through scene objects and whole frames, against plain Bullet.
const Bench::Figure crowdPhysics("crowd-physics", [] {
    std::vector<Ref<RigidBody>> bodies;
    for (int i = 0; i < Bodies; ++i)
        bodies.push_back(AddBody(StartOf(i)));
    const double ours = SecondsPerFrame([&](int frame) {
        for (const Ref<RigidBody>& body : bodies)
            body->SetVelocity(VelocityAt(body->GetTransform().Position(), frame));
        Frame::Run();
        for (int i = 0; i < Casts; ++i)
            Physics::SphereCast(CastOf(i, frame), CastRadius, CastLength);
    });
    return ours / PlainBulletSecondsPerFrame();
});

} // namespace
