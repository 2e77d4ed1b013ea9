#pragma once

#include "battle/combat/effects/AttackInstance.h"
#include "engine/physics/Physics.h"

class ResModuleUtility;

namespace Engine {
class Sprite;
}

namespace Kestrix {

class ShootObjectInfo;
class WarningObject;

enum class _SOType { Simple, Homing, Beam, Point, Throw, FlameThrower, SuperBeam, Curval, Field };
enum class SO_ThrowWarningType { WarnTrailOnShoot, WarnCircleOnShoot, WarnCircleOnHitGround };

/// What every projectile, beam, flame and field shares: launch, attack delivery, bouncing, splitting and the return to
/// the pool. A launcher takes one from the pool, changes what it likes and calls Shoot.
class ShootObjectBase : public Engine::Component {
public:
    enum class _State { Idle, Shot, Hit };
    enum class _SplitMode { Aim, AOE };

    /// What a shot is aimed at.
    class AimInfo : public Engine::Object {
    public:
        static void Describe(Engine::Type<AimInfo>& type);

        explicit AimInfo(Vector3 point) : hitPoint(point) {}
        /// Empty without a unit.
        explicit AimInfo(Ref<Unit> target);
        explicit AimInfo(const Engine::RaycastHit& hit);

        Vector3 hitPoint;
        Ref<Engine::Transform> targetT;
        Ref<Engine::Collider> collider;
        Ref<Unit> unit;
    };

    static void Describe(Engine::Type<ShootObjectBase>& type);
    /// The colliders around `col`, nearest first, without itself and units that are dead or out of play. None when the
    /// sphere holds nothing at all.
    static std::optional<List<Ref<Engine::Collider>>> FindClosestUnits(Engine::Collider& col, int layerMask,
                                                                       float range, int countLimit);

    ShootObjectBase();

    virtual void Preload(ResModuleUtility&) {}
    /// Once per instance; further calls do nothing.
    virtual void Init();
    void InitProjectile();
    /// The shot writes into the attack, so give each shot its own. Pierce, bounce and split settings are left alone.
    virtual void Shoot(ShootObjectInfo& soInfo);
    /// Beams and flames turn toward a new target.
    virtual void Redirect(Vector3 fromPos, Vector3 targetPos, Ref<Engine::Transform> target);
    /// Until either object is deactivated.
    void IgnoreCollider(Ref<Engine::Collider> collider);
    void DisableCollider(float duration);
    void UpdateSphereCastMask(bool ignoreFriendly, bool ignoreSO, bool ignoreCollectible);

    Ref<Unit> GetSrcUnit() const { return srcUnit; }
    Ref<Engine::Collider> GetCollider() const { return thisCollider; }
    bool IsUnspawning() const { return isUnspawning; }
    bool IsSplitSO() const { return isSplitSO; }
    /// With the player's bonus.
    float GetSpeed() const;
    /// Null unless the attacker is the battle's player.
    Ref<UnitPlayer> TryGetUnitPlayer() const;
    /// This frame's step; the whole range for kinds that do not fly.
    virtual float GetRangePerFrame() const { return srcRange; }

    /// For launchers that show the muzzle effect themselves.
    void WeaponShootEffect(Vector3 pos, Quaternion rot, Ref<Engine::Transform> shootPoint);
    virtual void ShootEffect(Vector3 pos, Quaternion rot, Ref<Engine::Transform> shootPoint);
    virtual void HitEffect(Vector3 pos);
    virtual void HitSpawn();
    virtual void UpdatePeriodicSpawn();

    // The steps of a hit. Where a collider may be absent, that stands for the end of a free flight.

    virtual void ValidateAndApplyAttack(Ref<Engine::Collider> col);
    void NotifyBounce(Ref<Engine::Collider> col);
    virtual void BounceOrSplit(Ref<Engine::Collider> col);
    virtual void Bounce(Engine::Collider& col);
    virtual void BounceWall(Engine::Collider& colWall);
    virtual void BounceMonster(Engine::Collider& colMonster);
    /// Each search also shortens `srcRange`.
    Ref<Engine::Collider> FindNextTarget(Engine::Collider& colMonster);
    /// Starts a full new flight in that direction.
    virtual void BounceSO(Quaternion shootRot);
    virtual void Split(Engine::Collider& col);
    virtual void SplitAim(Engine::Collider& col);
    virtual void SplitAOE();
    virtual Ref<ShootObjectBase> FireSplitSO(Vector3 shootPos, Quaternion shootRot, Ref<Engine::Transform> shootPoint,
                                             Ref<Engine::Collider> lastHitCol, Ref<Engine::Transform> target);
    virtual void Hit(Ref<Engine::Collider>) {}
    /// Ends the shot: back to the pool, at once or after `projectileDestroyDelay`.
    virtual void ProjectileHitDelay();

    int ID = 0;
    std::string bulletName = "Bullet";
    Ref<Engine::Sprite> icon;
    _SOType type = _SOType::Simple;
    _State state = _State::Idle;
    Ref<Engine::Transform> thisT;
    Ref<Engine::SceneObject> thisObj;

    float srcRange = 50;
    float speed = 15;
    float delayBeforeDestroy = 0;
    float maxDuration = 5;
    float travelledDistance = 0; ///< Since the launch or the last bounce.

    bool shootThrough = false;
    int monsterThroughAmount = 0;
    int buildingThroughAmount = 0;
    int curMonsterThroughAmount = 0;
    int curBuildingThroughAmount = 0;

    int hitType = -1;
    int destroyType = 0;
    float hitRadius = 0.25f; ///< Of the forward cast.
    float impactCamShake = 0;

    Ref<Engine::SceneObject> shootEffect;
    bool destroyShootEffect = false;
    float destroyShootDuration = 1;
    Ref<Engine::SceneObject> hitEffect;
    bool onlyEffectOnHit = false;
    bool destroyHitEffect = false;
    float destroyHitDuration = 1;
    Ref<Engine::SceneObject> hideObject; ///< Hidden during a delayed end.
    float projectileDestroyDelay = 0;
    bool hitColoring = false;
    Color hitColor = Color::Red;
    float coloringTime = 0.5f;

    bool enableBounceWall = false;
    int bounceWallCount = 0;
    int curBounceWallCount = 0;
    bool enableBounceMonster = false;
    bool enableRepeatedlyBounceMonster = false;
    int bounceMonsterCount = 0; ///< Also how many of the nearest monsters a search considers.
    int curBounceMonsterCount = 0;
    float bounceMonsterDamageWeaken = 0;
    float bounceMonsterRangeWeaken = 0;
    int bounceRange = 0; ///< The radius of the monster search, and the length of the wall ray.

    Ref<Engine::SceneObject> hitSpawn;
    Vector3 groundOffset;
    bool hitSpawnRelative = false;
    Vector3 hitSpawnRotationOffset;

    Ref<Engine::SceneObject> periodicSpawn;
    float pSpawn_startDelay = 0;
    float pSpawn_interval = 0;
    Vector3 pSpawn_groundOffset;
    bool pSpawnRelative = false;
    bool pSpawnTemporarily = false; ///< A relative spawn is only turned like the shot instead of attached.
    Vector3 pSpawnRotationOffset;
    int pSpawn_maxCount = 1;
    int pSpawn_curCount = 0;
    float pSpawn_tick = 0;

    bool forceDestroyProjectile = false;
    int shootIndex = 0; ///< Shared by the shots of one trigger pull.
    bool castOnHitEvent = false;

    bool splitUponHit = false;
    int splitCount = 8;
    int splitRange = 15;
    float splitWeaken = 0;
    _SplitMode splitMode = _SplitMode::Aim;
    bool isSplited = false;
    bool isSplitSO = false;
    Ref<Engine::Collider> lastHitCollider; ///< Never hit twice in a row.
    bool splitRecursively = false;

    Ref<Engine::SceneObject> warningPrefab;
    bool showWarnObject = false;
    SO_ThrowWarningType warnType = SO_ThrowWarningType::WarnTrailOnShoot;
    Ref<WarningObject> warningObject;
    Vector3 warningApplyPos;

    Ref<AttackInstance> attInstance;
    float destroyTime = 5; ///< The lifetime of this flight.
    float shootTime = 0;
    int srcLayer = 0;
    int mask = 0; ///< The layers that the forward cast sees.
    Ref<Engine::Transform> fromT;
    Ref<Engine::Transform> toT;
    Engine::RaycastHit hitPoint;
    Ref<Unit> srcUnit;
    bool isUnspawning = false;
    bool init = false;
    Ref<Engine::Collider> thisCollider; ///< Of straight, homing and satellite shots only.

protected:
    /// Whether a friendly unit with `canBlockFriendAttack` stops the shot.
    enum class Blockers { Stop, Pass };

    /// A timed shot ends this much early, so that a tick due at its very end does not happen.
    static constexpr float EndMargin = 0.01f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    /// A collider has entered the shot's trigger, or, with none, the flight is over.
    virtual void Contact(Ref<Engine::Collider>) {}
    /// The pool has handed the instance out: undo what its last user changed.
    virtual void ResetForReuse();

    bool PassesFriend(const Ref<Engine::Collider>& col, Blockers blockers) const;
    /// Takes `col` as the hit in progress, unless there is one already or it was the last one.
    bool BeginHit(const Ref<Engine::Collider>& col);
    /// Shakes the camera and delivers the attack.
    void Strike(const Ref<Engine::Collider>& col);
    void StrikeOrEnd(const Ref<Engine::Collider>& col);
    /// For a shot that only the rest of the hit would end: a failing script must not leave it hanging in the air.
    template <class Steps>
    void EndOnFailure(Steps steps)
    {
        try {
            steps();
        } catch (const std::exception&) {
            ProjectileHitDelay();
            throw;
        }
    }
    /// The impact effect, unless it is meant for real hits only and this is none.
    void ShowImpact(const Ref<Engine::Collider>& col, Vector3 offset = {});

    /// Casts a sphere from the shot along its forward axis.
    bool CastForward(float radius, float length, Engine::RaycastHit& hit) const;
    /// The step, or the way to the first thing that it would meet, where the trigger then reports it.
    float StepToContact(float step, Engine::RaycastHit& hit) const;
    bool IsOutOfTime() const;
    bool IsFlightOver() const { return travelledDistance > srcRange || IsOutOfTime(); }
    Vector3 GroundPoint() const { return GetTransform().Position().WithY(0); }
    /// The launch's aim, or the point at the end of the range when it has none.
    Ref<AimInfo> AimOf(const ShootObjectInfo& soInfo) const;
    const Engine::Transform& MuzzleOf(const ShootObjectInfo& soInfo) const;

    static List<Ref<Engine::Collider>> ClosestMonsters(Engine::Collider& col, int range, int countLimit);
    /// A copy with this shot's present settings, from a pool that belongs to this instance.
    Ref<ShootObjectBase> SpawnCopy(Vector3 position, Quaternion rotation);
    void LaunchCopy(ShootObjectBase& copy, float range, Ref<AttackInstance> attack, Ref<Engine::Transform> shootPoint,
                    const Ref<Engine::Collider>& from, Ref<Engine::Transform> target) const;
    /// Adds a split child to the shots of one split. They start at one point, so they must not hit each other.
    static void JoinSplit(std::vector<Ref<Engine::Collider>>& family, const Ref<ShootObjectBase>& child);

private:
    using PierceSettings = std::tuple<bool, int, int>;
    using BounceSettings = std::tuple<bool, int, bool, bool, int, float, float, int>;
    using SplitSettings = std::tuple<bool, int, int, float, _SplitMode, bool>;
    /// What launchers change on an instance.
    using Modifiers = std::tuple<int, PierceSettings, BounceSettings, SplitSettings>;

    auto ModifierFields()
    {
        return std::make_tuple(
            std::ref(hitType), std::tie(shootThrough, monsterThroughAmount, buildingThroughAmount),
            std::tie(enableBounceWall, bounceWallCount, enableBounceMonster, enableRepeatedlyBounceMonster,
                     bounceMonsterCount, bounceMonsterDamageWeaken, bounceMonsterRangeWeaken, bounceRange),
            std::tie(splitUponHit, splitCount, splitRange, splitWeaken, splitMode, splitRecursively));
    }
    static void DescribeSettings(Engine::Type<ShootObjectBase>& type);
    static void DescribeFlightState(Engine::Type<ShootObjectBase>& type);
    static void DescribeOperations(Engine::Type<ShootObjectBase>& type);

    void BeginFlight();
    void AttackArea(const AttackInstance& attack);
    /// Tints a unit that is in play and not invincible. True when the attack is also meant for its kind.
    bool Reach(Unit& unit, const AttackStats& stats) const;
    void Deliver(Unit& unit, AttackInstance& attack, const AttackStats& push);
    void SwitchCollider(bool on);
    Engine::Sequence SwitchColliderOff(float duration);

    Modifiers _templateModifiers;
    bool _parked = false;
    bool _colliderSwitchedOff = false;
};

} // namespace Kestrix
