#pragma once

#include "engine/Engine.h"

/// Rides on the player's turret for a while, then removes itself.
class GuardianShield : public Engine::Component {
public:
    static void Describe(Engine::Type<GuardianShield>& type);

    float duration = 2; ///< Counts down while the battle is not paused.

private:
    void OnStart() override;
    Engine::Sequence Guard();
};
