// The volleys of a trigger pull or of a manual shot.

#include "battle/combat/effects/AttackInstance.h"
#include "battle/combat/effects/EffectEnums.h"
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/shots/SO_Throw.h"
#include "battle/combat/shots/ShootObjectInfo.h"
#include "battle/combat/weapons/ShootInfo.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/support/Volley.h"

namespace Kestrix {

namespace {

using Engine::Math::WrappingAdd;

// LaunchShot clamps the hit type of the weapon's own shots to this range, ends included.
constexpr int LowestHitType = -1;
constexpr int HighestHitType = 4;
constexpr float RecoilSideShift = 0.25f;
constexpr float LeastRecoilShare = 0.1f;
/// How far ahead of or behind the muzzle the shots of a fan may start.
constexpr float FanJitter = 0.8f;
/// Of one pull. Far beyond any weapon: a runaway spread or volley count would otherwise hang the frame.
constexpr double MostShotsPerPoint = 1000;

// Multiplied on the right, so the yaw is about the rotation's own up axis.
Quaternion Turned(Quaternion rotation, float yaw)
{
    return rotation * Quaternion::Euler(0, yaw, 0);
}

} // namespace

/// What stays fixed while one pull's volleys leave.
struct UnitPlayer::Pull {
    /// The yaw of one shot of the fan.
    float FanYaw(int shot) const
    {
        // Spreads the shots evenly about the middle: 3 shots over 30 degrees leave at -15, 0 and
        // 15. Below 2 there is no fan, and the division by spread - 1 is avoided.
        return spread < 2 ? 0
                          : -spreadAngle / 2 + spreadAngle / static_cast<float>(spread - 1) * static_cast<float>(shot);
    }
    // Worked out in double, so huge counts cannot overflow before they are compared with the
    // limit. A spread of 5 with 2 extra volleys makes 15.
    double ShotsPerPoint() const { return std::max(1, spread) * (extraVolleys + 1.0); }

    Ref<Weapon> weapon;
    Ref<ShootInfo> request; ///< Null for the weapon's own shot.
    // Shared by all shots of the pull, unlike attack, of which each shot gets a clone.
    Ref<ShootObjectBase::AimInfo> aim;
    Ref<AttackInstance> attack;
    int spread = 0;
    float spreadAngle = 0;
    // On top of the first volley: 2 makes three volleys.
    int extraVolleys = 0;
    Volley shots;
};

Engine::Sequence UnitPlayer::ShootRoutine(Ref<Unit> aimTgt)
{
    const Ref<Weapon> weapon = GetCurWeapon();
    if (!weapon)
        co_return;
    Pull pull = BeginPull(*weapon, aimTgt, weapon->CloneAttackStats(), false);
    // Counted before the effects are activated, because ActivateAttackEffects looks for a count of
    // exactly 1.
    CountShot();
    ActivateAttackEffects();
    // Read after the activation, so an effect that this attack has just set off can already add
    // volleys.
    pull.extraVolleys = EffectInt(EffectKey::MultiShoot);
    const Engine::Sequence volleys = FireVolleys(std::move(pull), weapon->shootPointList);
    co_await volleys;
}

// A request without a usable shot object is dropped here, which lets CustomShootRoutine
// dereference it untested.
void UnitPlayer::ManualShoot(Ref<ShootInfo> shootInfo)
{
    if (shootInfo && shootInfo->shootObject && shootInfo->shootObject->GetComponent<ShootObjectBase>())
        StartSequence(CustomShootRoutine(std::move(shootInfo)));
}

Engine::Sequence UnitPlayer::CustomShootRoutine(Ref<ShootInfo> shootInfo)
{
    const Ref<Weapon> weapon = GetCurWeapon();
    if (!weapon)
        co_return;
    // The parameter is held by value in the coroutine's frame, so this reference stays valid
    // across the wait.
    const ShootInfo& request = *shootInfo;
    Pull pull = BeginPull(*weapon, request.aimTgt, request.aStats ? request.aStats : weapon->CloneAttackStats(),
                          request.combineWeaponAStats);
    pull.request = shootInfo;
    // Zero or less means the request has no wish of its own, and the weapon's value from BeginPull
    // stands. The same goes for the angle.
    if (request.spread > 0)
        pull.spread = request.spread;
    if (request.spreadAngle > 0)
        pull.spreadAngle = request.spreadAngle;
    if (request.countShoot)
        CountShot();
    if (request.canTriggerEffect)
        ActivateAttackEffects();
    // A negative request counts as 0. An effect of 1 and a request of 2 give 3 extra volleys, four
    // in all.
    pull.extraVolleys = WrappingAdd(EffectInt(EffectKey::MultiShoot), std::max(0, request.mulShoot));
    const Engine::Sequence volleys =
        FireVolleys(std::move(pull), request.shootPoints.IsEmpty() ? weapon->shootPointList : request.shootPoints);
    co_await volleys;
}

// Copies spread and angle from the weapon, so later changes to them do not reach a pull under way.
// The request and the extra volleys are left for the caller to fill in.
UnitPlayer::Pull UnitPlayer::BeginPull(Weapon& weapon, Ref<Unit> aimTgt, Ref<AttackStats> stats, bool isWeaponSkill)
{
    return {.weapon = weapon,
            .aim = New<ShootObjectBase::AimInfo>(aimTgt),
            .attack = New<AttackInstance>(this, stats, weapon, isWeaponSkill),
            .spread = weapon.GetSpread(),
            .spreadAngle = weapon.GetSpreadAngle()};
}

void UnitPlayer::CountShot()
{
    shootCount = WrappingAdd(shootCount, 1);
    shootCountAfterMove = WrappingAdd(shootCountAfterMove, 1);
}

void UnitPlayer::ActivateAttackEffects()
{
    // Uses the auto-aim target even for a manual shot that names a target of its own.
    ActivateEffects(EffectApplyCondition::AfterAttack, autoAimTarget, nullptr);
    if (shootCountAfterMove == 1)
        ActivateEffects(EffectApplyCondition::FirstAttackAfterMove, autoAimTarget, nullptr);
}

Engine::Sequence UnitPlayer::FireVolleys(Pull pull, List<Ref<Engine::Transform>> points)
{
    // Checked before the first shot, so a pull that is too large fires nothing at all.
    if (pull.ShotsPerPoint() > MostShotsPerPoint)
        throw std::out_of_range("the spread and extra volleys of " + pull.weapon->Name() + " make too many shots");
    for (const Ref<Engine::Transform> point : points) {
        if (!point)
            continue;
        // Taken once for all volleys of this point, however the player moves meanwhile.
        const Vector3 position = point->Position();
        // Aimed from this very point, so several points converge on the target; without a target
        // each fires straight ahead.
        const Vector3 direction = pull.aim->targetT ? pull.aim->targetT->Position() - position : point->Forward();
        // The height difference is dropped, so shots leave level even at a higher or lower target.
        const Quaternion aimRotation = Quaternion::LookRotation(direction.WithY(0));

        // The pause comes after every volley, the last included, so it also separates one point
        // from the next.
        for (int volley = 0; volley <= pull.extraVolleys; ++volley) {
            // The weapon may be lost during a pause, as when SpendShot drops an empty temporary
            // one. That ends the remaining points too.
            if (!Carries(pull.weapon))
                co_return;
            // Set before FireVolley, where each shot clones the attack.
            pull.attack->aStats->multiShootCount = volley;
            FireVolley(pull, *point, position, aimRotation);
            Kex::CameraShake(pull.weapon->recoilCamShake);
            // For a manual shot the weapon says whether to pause, and the request for how long.
            if (pull.weapon->shootPointDelay > 0)
                co_await Engine::Seconds(pull.request ? pull.request->shootPointDelay : pull.weapon->shootPointDelay);
        }
    }
}

/// A yaw in degrees. Each draw makes the other side likelier for the next.
float UnitPlayer::DrawRecoil()
{
    // recoilSignTH is the chance of a negative yaw.
    const float side = Engine::Random::Value() < recoilSignTH ? -1.0f : 1.0f;
    // From 0.5, a positive draw raises the chance of a negative one to 0.75. Two negative draws in
    // a row lower it to 0, so the next is positive.
    recoilSignTH = Engine::Math::Clamp01(recoilSignTH + side * RecoilSideShift);
    // A recoil of 10 turns the shot by 1 to 10 degrees.
    return side * Engine::Random::Range(LeastRecoilShare, 1.0f) * GetRecoil();
}

void UnitPlayer::FireVolley(Pull& pull, Engine::Transform& point, Vector3 position, Quaternion aimRotation)
{
    // Drawn once per volley, so a fan turns as a whole and keeps its shape.
    const Quaternion recoiled = Turned(aimRotation, DrawRecoil());
    // The point's own rotation replaces both aim and recoil, though the draw above has still
    // shifted the odds for the next volley.
    const bool alongPoint = pull.request && pull.request->useShootPointRotation;
    for (int i = 0; i < std::max(1, pull.spread); ++i) {
        // A fan starts from where the point is now, with a new offset for each shot; a single shot
        // keeps the position taken by FireVolleys.
        if (pull.spread >= 2)
            position = point.TransformPoint({0, 0, Engine::Random::Range(-FanJitter, FanJitter)});
        const Quaternion rotation = Turned(alongPoint ? point.Rotation() : recoiled, pull.FanYaw(i));
        const Ref<ShootObjectBase> shot = LaunchShot(pull, point, position, rotation);
        if (!shot)
            return;
        // Once per volley, however many shots the fan has.
        if (i == 0)
            shot->WeaponShootEffect(point.Position(), aimRotation, point);
    }
}

Ref<ShootObjectBase> UnitPlayer::LaunchShot(Pull& pull, Engine::Transform& point, Vector3 position, Quaternion rotation)
{
    const Ref<ShootInfo>& request = pull.request;
    const Ref<Engine::SceneObject> original = request ? request->shootObject : pull.weapon->shootObject;
    const Ref<ShootObjectBase> shot = pull.shots.Take(*this, original, position, rotation);
    if (!shot)
        return nullptr;

    if (!request) {
        // Built on the original's hit type rather than the taken shot's. A base of 3 with an
        // effect of 2 makes 5, which is clamped to 4.
        const int hitType =
            WrappingAdd(original->GetComponent<ShootObjectBase>()->hitType, EffectInt(EffectKey::HitType));
        shot->hitType = std::clamp(hitType, LowestHitType, HighestHitType);
    }
    // Must come before TryEnableSOAbility, which may replace it with a range that includes the
    // bounce effect.
    shot->bounceRange = pull.weapon->bounceRange;
    if (!request || request->enableSOAbility)
        TryEnableSOAbility(*shot);

    const float shotRange = request && request->range > 0 ? request->range : GetBulletRange();
    const bool castOnHitEvent = !request || request->castOnHitEvent;
    shot->Shoot(*New<ShootObjectInfo>(Owner().Layer(), shotRange, point, pull.attack->Clone(), pull.aim, point,
                                      pull.aim->targetT, shootCount, false, castOnHitEvent));
    return shot;
}

// An effect of zero or less leaves the shot's own split, pierce and bounce settings as they are.
void UnitPlayer::TryEnableSOAbility(ShootObjectBase& so)
{
    if (const int count = EffectInt(EffectKey::SplitCount); count > 0) {
        so.splitUponHit = true;
        so.splitCount = count;
    }
    if (const int splitRange = EffectInt(EffectKey::SplitRange); splitRange > 0)
        so.splitRange = splitRange;

    const int throughMonsters = EffectInt(EffectKey::ThroughMonster);
    const int throughWalls = EffectInt(EffectKey::ThroughWall);
    // Either effect turns piercing on, and both amounts are added to what the shot already has,
    // whereas the split count replaces it.
    if (throughMonsters > 0 || throughWalls > 0) {
        so.shootThrough = true;
        so.monsterThroughAmount = WrappingAdd(so.monsterThroughAmount, throughMonsters);
        so.buildingThroughAmount = WrappingAdd(so.buildingThroughAmount, throughWalls);
    }

    const auto enableBounce = [&](int key, bool& enabled, int& count) {
        if (EffectInt(key) <= 0)
            return;
        enabled = true;
        count = EffectInt(key);
        // Starts from the weapon's range, not the shot's, so bouncing off both monsters and walls
        // adds the effect once: 5 and 2 give 7, not 9.
        so.bounceRange = WrappingAdd(OfHeldWeapon(&Weapon::bounceRange), EffectInt(EffectKey::BounceRange));
    };
    enableBounce(EffectKey::BounceMonster, so.enableBounceMonster, so.bounceMonsterCount);
    enableBounce(EffectKey::BounceWall, so.enableBounceWall, so.bounceWallCount);

    if (SO_Throw* const thrown = Engine::Cast<SO_Throw>(&so))
        thrown->effectRadius = static_cast<float>(EffectInt(EffectKey::ThrowRadius));
}

} // namespace Kestrix
