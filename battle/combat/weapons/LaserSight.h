#pragma once

#include "engine/Engine.h"

/// Moves from its parent unit to that unit's turret. Without a parent it removes its object.
class LaserSight : public Engine::Component {
private:
    void OnStart() override;
};
