#pragma once

#include "engine/core/math/Geometry.h"

#include <functional>

/// The crowd that the physics and battle benchmarks are measured against: capsules that chase a moving point, and
/// sphere casts through them.
namespace Bench::Crowd {

inline constexpr int Bodies = 500;
inline constexpr float BodyRadius = 0.4f;
inline constexpr float BodyHeight = 2;
inline constexpr float Speed = 3;
inline constexpr int Casts = 1000;
inline constexpr float CastRadius = 0.2f;
inline constexpr float CastLength = 5;

/// On the ground, in a grid 2 m wide.
Vector3 StartOf(int body);
Vector3 ChasedPoint(int frame);
Vector3 VelocityAt(Vector3 position, int frame);
/// At the height of the bodies' centres.
Engine::Ray CastOf(int cast, int frame);

/// The mean over the first ten seconds, in which the crowd closes up. `runFrame` gets the frame's number.
double SecondsPerFrame(const std::function<void(int)>& runFrame);
/// That work in Bullet alone: stepSimulation and convexSweepTest.
double PlainBulletSecondsPerFrame();

} // namespace Bench::Crowd
