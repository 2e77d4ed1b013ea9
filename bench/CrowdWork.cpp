/*
 * Supplies the crowd's motion and casts, the loop that times a frame, and a plain Bullet run as
 * the baseline. Starts, velocities and rays follow from their arguments alone, so two physics
 * worlds can be given the same work. Building a world stays outside the timed loop.
 */
#include "bench/CrowdWork.h"

#include "bench/Bench.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/Bullet.h"

#include <btBulletDynamicsCommon.h>
#include <deque>

namespace Bench::Crowd {
namespace {

using Engine::PhysicsDetail::FromBullet;
using Engine::PhysicsDetail::ToBullet;

constexpr int Columns = 25;
constexpr int Frames = 600;
constexpr float GoldenAngle = 2.39996f;

Vector3 Heading(float radians)
{
    return {std::sin(radians), 0, std::cos(radians)};
}

btTransform At(Vector3 position)
{
    return btTransform(btQuaternion::getIdentity(), ToBullet(position));
}

} // namespace

Vector3 StartOf(int body)
{
    // Columns run from -12 to 12 and rows from -10 to 9, so body 0 starts at (-24, 0, -20).
    const int column = body % Columns - Columns / 2, row = body / Columns - Bodies / Columns / 2;
    return Vector3{static_cast<float>(column), 0, static_cast<float>(row)} * 2;
}

Vector3 ChasedPoint(int frame)
{
    return Heading(static_cast<float>(frame) * Engine::Time::PhysicsStep / 2) * 10;
}

Vector3 VelocityAt(Vector3 position, int frame)
{
    // Height is dropped, so a position at the foot and one at the centre steer alike.
    return (ChasedPoint(frame) - position).WithY(0).Normalized() * Speed;
}

Engine::Ray CastOf(int cast, int frame)
{
    // The square root spreads the casts evenly over a disc of radius 25: cast 250 of 1000 starts
    // 12.5 from the middle.
    const float distance = 25 * std::sqrt(static_cast<float>(cast) / Casts);
    return {(Heading(static_cast<float>(cast) * GoldenAngle) * distance).WithY(BodyHeight / 2),
            Heading(static_cast<float>(cast + frame))};
}

double SecondsPerFrame(const std::function<void(int)>& runFrame)
{
    const double start = ProcessorSeconds();
    for (int frame = 0; frame < Frames; ++frame)
        runFrame(frame);
    return (ProcessorSeconds() - start) / Frames;
}

double PlainBulletSecondsPerFrame()
{
    // Bullet's capsule height leaves out the round caps: 2 - 0.8 = 1.2.
    btCapsuleShape capsule(BodyRadius, BodyHeight - 2 * BodyRadius);
    const btSphereShape sphere(CastRadius);
    // The world keeps pointers to the bodies, so they must stay put as more are added, and outlive
    // it.
    std::deque<btRigidBody> bodies;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    for (int i = 0; i < Bodies; ++i) {
        btRigidBody& body = bodies.emplace_back(1, nullptr, &capsule);
        body.setWorldTransform(At(StartOf(i).WithY(BodyHeight / 2)));
        body.setLinearFactor({1, 0, 1});
        body.setAngularFactor(0);
        body.setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(&body);
    }

    return SecondsPerFrame([&](int frame) {
        for (btRigidBody& body : bodies)
            body.setLinearVelocity(ToBullet(VelocityAt(FromBullet(body.getCenterOfMassPosition()), frame)));
        // With 0 substeps Bullet takes one step of exactly this length.
        world.stepSimulation(Engine::Time::PhysicsStep, 0);
        for (int i = 0; i < Casts; ++i) {
            const Engine::Ray ray = CastOf(i, frame);
            const btTransform from = At(ray.origin), to = At(ray.PointAt(CastLength));
            btCollisionWorld::ClosestConvexResultCallback nearest(from.getOrigin(), to.getOrigin());
            world.convexSweepTest(&sphere, from, to, nearest);
        }
    });
}

} // namespace Bench::Crowd
