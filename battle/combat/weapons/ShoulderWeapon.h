#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class Unit;
class UnitPlayer;

/// A pair of shoulder guns that turn toward the standing player's target.
class ShoulderWeapon : public Engine::Component {
public:
    static void Describe(Engine::Type<ShoulderWeapon>& type);

    /// Null returns the guns to the auto-aim target.
    void SetCustomTarget(Ref<Unit> tgt) { customTarget = std::move(tgt); }

    Ref<Engine::Transform> gun_l;
    Ref<Engine::Transform> gun_r;
    float gunRotSpeed = 100; ///< Hundredths of a degree a frame.
    Ref<UnitPlayer> player;
    Vector3 targetPos;
    Ref<Unit> customTarget;
    float rotSpd = 0; ///< Degrees a frame.

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void Turn(Engine::Transform& gun, Vector3 direction) const;
};

} // namespace Kestrix
