#pragma once

#include "battle/combat/effects/AttackStats.h"

namespace Kestrix {

class Effect;
class ShootObjectBase;
class Unit;
class UnitPlayer;
class Weapon;

/// One attack on its way to a target.
class AttackInstance : public Engine::Object {
public:
    static void Describe(Engine::Type<AttackInstance>& type);

    /// The stats are shared, not copied.
    AttackInstance(Ref<Unit> src, Ref<AttackStats> stats, Ref<Weapon> weapon, bool isWeaponSkill);

    /// With a copy of the stats.
    Ref<AttackInstance> Clone() const;
    Ref<UnitPlayer> GetSrcPlayer() const;

    Ref<Unit> srcUnit; ///< Null for damage by effects and triggers.
    Ref<Weapon> srcWeapon;
    Ref<ShootObjectBase> srcSO;
    Ref<Effect> srcEffect;
    int hitType = -1;
    int destroyType = 0;
    bool isAOE = false;
    float aoeDistance = 0;
    Ref<AttackStats> aStats;
    bool combineWeaponAStats = false;
};

} // namespace Kestrix
