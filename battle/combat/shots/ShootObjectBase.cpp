/*
 * Carries a shot through its pooled life: one-time setup, launch, the shared casting and timing
 * helpers, and the return to the pool. Init stores the template's modifier settings, and OnEnable
 * restores them when a parked instance comes back, so one user's changes do not reach the next.
 * Shoot must come after the launcher's changes: it copies the launch data, restarts the flight's
 * counters and builds the cast mask. Subclasses set `type` before calling the base Init, which
 * chooses the setup by it.
 */
#include "battle/combat/shots/ShootObjectBase.h"

#include "battle/combat/abilities/custom/CustomAbilityBase.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/shots/ShootObjectInfo.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/world/warnings/WarningObject.h"
#include "engine/physics/RigidBody.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {

constexpr float BeamSpeed = 9999;

/// The shooter's own layer, and for the player and its pets the rest of their side.
int FriendlyMask(int layer)
{
    using Engine::Layers::Mask;
    if (layer == Kex::GetLayerPlayer() || layer == Kex::GetLayerPet())
        return Mask(Kex::GetLayerPlayer()) | Mask(Kex::GetLayerPet()) | Mask(Kex::GetLayerAlly());
    return Mask(layer);
}

} // namespace

ShootObjectBase::AimInfo::AimInfo(Ref<Unit> target)
{
    if (!target)
        return;
    hitPoint = target->Position();
    targetT = target->GetTransform();
    collider = target->GetCollider();
    unit = std::move(target);
}

ShootObjectBase::AimInfo::AimInfo(const Engine::RaycastHit& hit) : hitPoint(hit.point), collider(hit.collider)
{
    // A hit without a collider leaves just the point filled in.
    if (!collider)
        return;
    targetT = collider->GetTransform();
    unit = collider->GetComponent<Unit>();
}

ShootObjectBase::ShootObjectBase() : warningObject(New<WarningObject>()) {}

void ShootObjectBase::OnCreate()
{
    Init();
}

void ShootObjectBase::OnEnable()
{
    if (std::exchange(_parked, false))
        ResetForReuse();
}

void ShootObjectBase::OnDisable()
{
    // ActiveSelf tells the object's own switch from that of a parent, so hiding a parent does not
    // cause a reset on return.
    _parked = !Owner().ActiveSelf();
}

void ShootObjectBase::ResetForReuse()
{
    // ModifierFields returns references, so assigning to the result writes into the members
    // themselves.
    ModifierFields() = _templateModifiers;
    isSplitSO = false;
    forceDestroyProjectile = false;
    isUnspawning = false;
    // The object may have been parked before the wait in SwitchColliderOff ended, which would
    // leave its collider off.
    if (_colliderSwitchedOff)
        SwitchCollider(true);
}

void ShootObjectBase::Init()
{
    if (std::exchange(init, true))
        return;
    thisT = GetTransform();
    thisObj = Owner();
    // The stored tuple holds values, so this is a copy that later changes to the members do not
    // touch.
    _templateModifiers = ModifierFields();
    Owner().SetLayer(Kex::GetLayerShootObject());
    if (warningObject)
        warningObject->prefab = warningPrefab;

    // A satellite still has the default Simple here and takes its Throw type at launch, so it gets
    // a trigger and a body as well.
    if (type == _SOType::Simple || type == _SOType::Homing)
        InitProjectile();
    else if (type == _SOType::Beam)
        speed = BeamSpeed;

    for (const Ref<Engine::SceneObject>& effect : {shootEffect, hitEffect})
        if (effect)
            ObjectPoolManager::New(effect, 1);
}

void ShootObjectBase::InitProjectile()
{
    thisCollider = GetComponent<Engine::Collider>();
    if (thisCollider)
        thisCollider->SetIsTrigger(true);
    const Ref<Engine::RigidBody> body = Owner().GetOrAddComponent<Engine::RigidBody>();
    // Shots move through their transform, so the body must neither fall nor be pushed.
    body->SetUseGravity(false);
    body->SetConstraints(Engine::Constraints::FreezeAll);
}

void ShootObjectBase::Shoot(ShootObjectInfo& soInfo)
{
    // Covers an instance launched before OnCreate has run; otherwise it returns at once.
    Init();
    _parked = false; // The launcher's changes must survive this activation.
    Owner().SetActive(true);

    attInstance = soInfo.aInstance;
    srcUnit = nullptr;
    // Without an attack the source stays null, so the shot gets no player bonus.
    if (attInstance) {
        attInstance->hitType = hitType;
        attInstance->destroyType = destroyType;
        attInstance->srcSO = this;
        srcUnit = attInstance->srcUnit;
    }
    srcLayer = soInfo.srcL;
    srcRange = soInfo.srcR;
    fromT = soInfo._fromT;
    toT = soInfo._toT;
    castOnHitEvent = soInfo.castOnHitEvent;
    shootIndex = soInfo.shootId;

    // Progress of the last flight is cleared here, while the limits it is measured against stay as
    // the launcher set them.
    destroyTime = maxDuration;
    pSpawn_tick = pSpawn_startDelay;
    pSpawn_curCount = 0;
    curBounceWallCount = curBounceMonsterCount = 0;
    curMonsterThroughAmount = curBuildingThroughAmount = 0;
    lastHitCollider = nullptr;
    isSplited = false;
    isUnspawning = false;
    BeginFlight();

    if (soInfo.bShootEffect)
        ShootEffect(GetTransform().Position(), GetTransform().Rotation(), soInfo.shootPoint);
    if (thisCollider)
        thisCollider->SetEnabled(true);
    // The game's switches say what may be hit and the parameters what to ignore, hence the
    // negations. srcLayer must be set by now, because the friendly mask is built from it.
    UpdateSphereCastMask(!GameControl::SOHitFriendly(), !GameControl::SOHitShootObject(),
                         !GameControl::SOHitCollectible());
}

// Restarts time and distance together, since IsFlightOver tests both. It also shows again what a
// delayed end had hidden.
void ShootObjectBase::BeginFlight()
{
    state = _State::Shot;
    shootTime = Engine::Time::Now();
    travelledDistance = 0;
    if (hideObject)
        hideObject->SetActive(true);
}

void ShootObjectBase::Redirect(Vector3, Vector3, Ref<Engine::Transform>) {}

void ShootObjectBase::UpdateSphereCastMask(bool ignoreFriendly, bool ignoreSO, bool ignoreCollectible)
{
    using Engine::Layers::Mask;
    // Starts from all layers but triggers and traps; the flags can only take more away.
    mask = ~(Mask(Kex::GetLayerTrigger()) | Mask(Kex::GetLayerTrap()));
    if (ignoreFriendly)
        mask &= ~FriendlyMask(srcLayer);
    if (ignoreSO)
        mask &= ~Mask(Kex::GetLayerShootObject());
    if (ignoreCollectible)
        mask &= ~Mask(Kex::GetLayerCollectible());
}

void ShootObjectBase::IgnoreCollider(Ref<Engine::Collider> collider)
{
    if (!thisCollider || !collider || !collider->Enabled())
        return;
    thisCollider->SetEnabled(true);
    Engine::Physics::IgnoreCollision(*thisCollider, *collider);
}

void ShootObjectBase::DisableCollider(float duration)
{
    StartSequence(SwitchColliderOff(duration));
}

Engine::Sequence ShootObjectBase::SwitchColliderOff(float duration)
{
    SwitchCollider(false);
    co_await Engine::Seconds(duration);
    SwitchCollider(true);
}

void ShootObjectBase::SwitchCollider(bool on)
{
    _colliderSwitchedOff = !on;
    // Looked up afresh because thisCollider is filled in only by InitProjectile, which other kinds
    // skip.
    if (const Ref<Engine::Collider> collider = GetComponent<Engine::Collider>())
        collider->SetEnabled(on);
}

Ref<UnitPlayer> ShootObjectBase::TryGetUnitPlayer() const
{
    Ref<UnitPlayer> player = GameControl::GetPlayer();
    return player && player == srcUnit ? std::move(player) : nullptr;
}

float ShootObjectBase::GetSpeed() const
{
    const Ref<UnitPlayer> player = TryGetUnitPlayer();
    if (!player || !player->activeEffect)
        return speed;
    // The bonus is a fraction: speed 15 with a bonus of 0.2 gives 18.
    return speed * (1 + player->activeEffect->GetPropertyFloat(EffectKey::ShotSpeed));
}

bool ShootObjectBase::CastForward(float radius, float length, Engine::RaycastHit& hit) const
{
    const Engine::Transform& transform = GetTransform();
    std::optional<Engine::RaycastHit> found =
        Engine::Physics::SphereCast({transform.Position(), transform.Forward()}, radius, length, mask);
    // A miss clears the result, so callers do not see the collider of an earlier cast.
    hit = found ? std::move(*found) : Engine::RaycastHit();
    return found.has_value();
}

float ShootObjectBase::StepToContact(float step, Engine::RaycastHit& hit) const
{
    // A step of 0.5 with a contact point 0.3 away becomes 0.3.
    return CastForward(hitRadius, step, hit) ? Vector3::Distance(GetTransform().Position(), hit.point) : step;
}

bool ShootObjectBase::IsOutOfTime() const
{
    return Engine::Time::Now() - shootTime > destroyTime;
}

Ref<ShootObjectBase::AimInfo> ShootObjectBase::AimOf(const ShootObjectInfo& soInfo) const
{
    if (soInfo.aimInfo)
        return soInfo.aimInfo;
    // This aim has a point but no collider, transform or unit.
    return New<AimInfo>(GetTransform().Position() + GetTransform().Forward() * srcRange);
}

const Engine::Transform& ShootObjectBase::MuzzleOf(const ShootObjectInfo& soInfo) const
{
    return soInfo.shootPoint ? *soInfo.shootPoint : GetTransform();
}

void ShootObjectBase::ProjectileHitDelay()
{
    isSplitSO = false;
    forceDestroyProjectile = false;
    // Zero or a negative delay returns the object at once, with its collider and visuals
    // untouched.
    if (projectileDestroyDelay <= 0) {
        ObjectPoolManager::Unspawn(Owner());
        return;
    }
    state = _State::Hit;
    // During the delay the object stays active, so its collider is switched off to prevent further
    // contacts. Shoot enables it again and BeginFlight shows hideObject.
    if (thisCollider)
        thisCollider->SetEnabled(false);
    if (hideObject)
        hideObject->SetActive(false);
    ObjectPoolManager::Unspawn(Owner(), projectileDestroyDelay);
}

} // namespace Kestrix
