/*
 * Runs a charge attack as a state machine and releases it once it is finished. UpdateCharging
 * leads from None through Charging to ChargeFinished and waits there; FireChargeAttack then sets
 * Performing, from which UpdateCharging returns to None. One tick counter measures both the
 * build-up and the performing phase. Preload supplies the template that the release methods shoot
 * or spawn, and an owner must be set before anything charges.
 */
#include "battle/combat/weapons/ChargeAttack.h"

#include "battle/combat/abilities/custom/CustomAbilityBase.h"
#include "battle/combat/effects/Effect_DB.h"
#include "battle/combat/support/CombatMath.h"
#include "battle/combat/support/Countdown.h"
#include "battle/combat/support/Definitions.h"
#include "battle/combat/weapons/ChargeAttack_DB.h"
#include "battle/combat/weapons/ShootInfo.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "content/resources/ResModuleUtility.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {
constexpr int PooledObjects = 5;
constexpr int PooledCustomAbilities = 1;
} // namespace

ENGINE_ENUM(WP_ChargeState, None, Charging, ChargeFinished, Performing);
ENGINE_ENUM(WP_ChargeAttackType, ShootObject, CustomAbility, ContinuousShoot, CrazyShoot, AddEffect, SpawnObject);
ENGINE_TYPE(ChargeAttack);

void ChargeAttack::Describe(Engine::Type<ChargeAttack>& type)
{
    type.Constructor<>()
        .Field("ID", &ChargeAttack::ID)
        .Field("desc", &ChargeAttack::desc)
        .Field("chargeAttackType", &ChargeAttack::chargeAttackType)
        .Field("attackObjectName", &ChargeAttack::attackObjectName)
        .Field("ignoreAiming", &ChargeAttack::ignoreAiming)
        .Field("chargeAttackStats", &ChargeAttack::chargeAttackStats)
        .Field("interruptShoot", &ChargeAttack::interruptShoot)
        .Field("chargeAttackEffectSn", &ChargeAttack::chargeAttackEffectSn)
        .Field("chargeShootRange", &ChargeAttack::chargeShootRange)
        .Field("chargeTime", &ChargeAttack::chargeTime)
        .Field("chargePerformTime", &ChargeAttack::chargePerformTime)
        .Field("moveStunTime", &ChargeAttack::moveStunTime)
        .Holds(&ChargeAttack::attackObject, &ChargeAttack::srcWeapon, &ChargeAttack::owner)
        .Method("Clone", &ChargeAttack::Clone)
        .Method("Preload", &ChargeAttack::Preload)
        .Method("Deref", &ChargeAttack::Deref)
        .Method("SetSrcWeapon", &ChargeAttack::SetSrcWeapon)
        .Method("SetOwner", &ChargeAttack::SetOwner)
        .Method("GetCurrentChargeTime", &ChargeAttack::GetCurrentChargeTime)
        .Method("GetChargeTime", &ChargeAttack::GetChargeTime)
        .Method("IsMoveStunning", &ChargeAttack::IsMoveStunning)
        .Method("IsChargeState", &ChargeAttack::IsChargeState)
        .Method("UpdateCharging", &ChargeAttack::UpdateCharging)
        .Method("InterruptCharging", &ChargeAttack::InterruptCharging)
        .Method("FireChargeAttack", &ChargeAttack::FireChargeAttack);
}

// The copy takes over every field, and the lines after it replace what clones must not share or
// inherit: the stats get their own copy, while weapon, owner, timers and state start blank. The
// attackObject reference stays, so a clone of a preloaded definition has its template at once.
Ref<ChargeAttack> ChargeAttack::Clone() const
{
    Ref<ChargeAttack> clone = New<ChargeAttack>(*this);
    clone->chargeAttackStats = chargeAttackStats->Clone();
    clone->desc.reset();
    clone->srcWeapon = nullptr;
    clone->owner = nullptr;
    clone->_totalChargeTime = clone->_curMoveStunTime = 0;
    clone->InterruptCharging();
    // The listing lets UnloadAll reach the clone and give up its template as well.
    if (ChargeAttack_DB::instance)
        ChargeAttack_DB::instance->cloneList.Add(clone);
    return clone;
}

void ChargeAttack::Preload(ResModuleUtility& utility)
{
    // An earlier template goes first, so a repeated call starts afresh and a blank key leaves
    // attackObject null.
    Deref();
    if (Definitions::IsKey(attackObjectName))
        attackObject = utility.LoadPrefab(*attackObjectName, false, false);
    if (!attackObject)
        return;
    const Ref<CustomAbilityBase> custom = attackObject->GetComponent<CustomAbilityBase>();
    if (custom)
        custom->Preload();
    ObjectPoolManager::New(attackObject, custom ? PooledCustomAbilities : PooledObjects);
}

void ChargeAttack::Deref()
{
    Definitions::Release(attackObject);
}

// The bonus is added, not multiplied: a chargeTime of 2 with a property of -0.5 gives 1.5. A total
// of 0 or less makes Charge finish on its first call.
float ChargeAttack::GetChargeTime() const
{
    return owner && owner->activeEffect ? chargeTime + owner->activeEffect->GetProperty(EffectKey::ChargeTime)
                                        : chargeTime;
}

void ChargeAttack::UpdateCharging()
{
    // In every state: a release may leave the Performing phase at once.
    Countdown::Tick(_curMoveStunTime);
    // The test reads the bare chargeTime, so a bonus cannot enable an attack whose own time is 0.
    // While the owner is dead, state and tick stay as they are.
    if (!owner || owner->IsDead() || chargeTime <= 0)
        return;
    // Worked out anew on each call, so an effect gained or lost halfway moves the finish.
    _totalChargeTime = GetChargeTime();

    if (_chargeState == WP_ChargeState::None && owner->CanCharge()) {
        _curChargeTick = 0;
        _chargeState = WP_ChargeState::Charging;
        Kex::ChargeStart(this);
    } else if (_chargeState == WP_ChargeState::Charging) {
        Charge();
    } else if (_chargeState == WP_ChargeState::Performing) {
        Perform();
    }
}

// The comparison comes before the addition, so the charge finishes one call after the tick reaches
// the total. With a total of 1 and frames of 0.25 seconds, four calls bring the tick to 1 and the
// fifth finishes.
void ChargeAttack::Charge()
{
    if (!owner->CanCharge()) {
        InterruptCharging();
    } else if (_curChargeTick >= _totalChargeTime) {
        // Set before the events go out, so a listener that asks IsChargeState already gets
        // ChargeFinished.
        _chargeState = WP_ChargeState::ChargeFinished;
        GameControl::OnKexEvent(KexLuaEvent::ChargeFinished);
        if (const Ref<UnitPlayer> player = GameControl::GetPlayer())
            player->ActivateEffects(EffectApplyCondition::ChargeFinished, nullptr, nullptr);
        Kex::ChargeFinished(this);
    } else {
        _curChargeTick += Engine::Time::Delta();
    }
}

// The tick still stands at the value that finished the charge, so the phase lasts about
// chargePerformTime longer: a total of 1 and a perform time of 0.5 end it at 1.5. The end also
// cuts off a move stun that would have lasted longer.
void ChargeAttack::Perform()
{
    if (_curChargeTick >= _totalChargeTime + chargePerformTime) {
        _chargeState = WP_ChargeState::None;
        Countdown::Cancel(_curMoveStunTime);
    } else {
        _curChargeTick += Engine::Time::Delta();
    }
}

// Works from any state, so a finished charge that was not fired is lost too.
void ChargeAttack::InterruptCharging()
{
    _curChargeTick = 0;
    _chargeState = WP_ChargeState::None;
}

void ChargeAttack::FireChargeAttack(Ref<Unit> aimTgt)
{
    if (_chargeState != WP_ChargeState::ChargeFinished)
        return;
    // Both are set ahead of the switch because the AddEffect case puts the state back to None at
    // once. Its stun is then left to run down in UpdateCharging.
    _chargeState = WP_ChargeState::Performing;
    _curMoveStunTime = moveStunTime;

    switch (chargeAttackType) {
    case WP_ChargeAttackType::ShootObject: ReleaseShot(std::move(aimTgt)); break;
    case WP_ChargeAttackType::CustomAbility: ReleaseCustomAbility(aimTgt); break;
    case WP_ChargeAttackType::AddEffect: _chargeState = WP_ChargeState::None; break;
    case WP_ChargeAttackType::SpawnObject: ReleaseObject(); break;
    default: break; // The scripts act on the event.
    }
    // Comes on top of the release for every type; for AddEffect it is all that happens here
    // besides the event.
    if (chargeAttackEffectSn > 0 && owner)
        owner->AddEffect(Effect_DB::CloneItem(chargeAttackEffectSn, owner, owner));
    Kex::ChargeFired(this);
}

// The request leaves shoot points and spread at their defaults, so these come from the weapon in
// hand, as does the range when chargeShootRange is 0. The stats are cloned so that changes to the
// request's copy do not reach the next release.
void ChargeAttack::ReleaseShot(Ref<Unit> aimTgt)
{
    if (!attackObject || !owner)
        return;
    const Ref<ShootInfo> request = New<ShootInfo>();
    request->aimTgt = std::move(aimTgt);
    request->shootObject = attackObject;
    request->range = chargeShootRange;
    request->aStats = chargeAttackStats->Clone();
    owner->ManualShoot(request);
}

void ChargeAttack::ReleaseCustomAbility(const Ref<Unit>& aimTgt)
{
    if (!attackObject || !srcWeapon || srcWeapon->shootPointList.IsEmpty() || !srcWeapon->shootPointList[0])
        return;
    const Vector3 muzzle = srcWeapon->shootPointList[0]->Position();
    // LookLevel ignores height: from a muzzle at (0, 1, 0) to a target at (3, 2, 4) it looks along
    // (3, 0, 4).
    const Quaternion rotation = aimTgt ? LookLevel(muzzle, aimTgt->Position()) : Quaternion::Identity;
    CustomAbilityBase::GiveSource(ObjectPoolManager::Spawn(attackObject, muzzle, rotation), owner);
}

void ChargeAttack::ReleaseObject()
{
    if (attackObject && owner)
        ObjectPoolManager::Spawn(attackObject, owner->Position(), owner->GetTransform().Rotation());
}

} // namespace Kestrix
