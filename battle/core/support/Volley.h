#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class ShootObjectBase;
class Unit;

/// Shots that leave together, and so must hit neither each other nor their shooter.
class Volley {
public:
    /// From the pool, not yet launched. Null, with one warning, when the template is absent or carries no shot.
    Ref<ShootObjectBase> Take(const Unit& shooter, const Ref<Engine::SceneObject>& original, Vector3 position,
                              Quaternion rotation);

private:
    std::vector<Ref<Engine::Collider>> _colliders;
};

} // namespace Kestrix
