#pragma once

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

/// An object that acts by itself for the unit that caused it. Its spawner names that unit right after spawning it.
class CustomAbilityBase : public Engine::Component {
public:
    static void Describe(Engine::Type<CustomAbilityBase>& type);
    /// Names the source unit to a spawned object that is a custom ability. Nothing for any other, or for none.
    static void GiveSource(const Ref<Engine::SceneObject>& object, const Ref<Unit>& unit);

    /// Pools the shots. Call it on the template.
    void Preload();
    void SetSrcUnit(Ref<Unit> unit);

    Ref<Engine::SceneObject> shootObject;
    Ref<AttackStats> aStats = New<AttackStats>(); ///< Shared by all its shots, so their counters add up.
    float range = 30;
    bool relativeParent = false; ///< Follows the weapon's first muzzle, or the unit.
    Ref<Unit> srcUnit;
    Ref<Weapon> srcWeapon;
    bool useWeaponAStats = false;

protected:
    /// Gives the spawner time to name the source unit.
    static constexpr float StartDelay = 0.1f;

    void OnFrame() override;
    /// Needs a source unit.
    void FireShot(Engine::Transform& muzzle, Quaternion rotation, float shotRange, Ref<ShootObjectBase::AimInfo> aim);
    /// Runs `firing`, and a frame later destroys the object instead of returning it to the pool.
    Engine::Sequence DestroyAfter(Engine::Sequence firing);
};

} // namespace Kestrix
