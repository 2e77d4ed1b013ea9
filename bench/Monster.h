#pragma once

/// The battle benchmarks' monster: a capsule, a rigid body and an AI unit that hates the player.
namespace Bench {

inline constexpr const char* Monster = R"({"components": [
    {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2}, {"type": "RigidBody"},
    {"type": "Kestrix.UnitAI", "aiType": "Walker", "hitPointFull": 1e6, "moveSpeed": 3, "targetTypes": "Player"}]})";

} // namespace Bench
