#pragma once

#include "battle/core/units/UnitTypes.h"
#include "engine/Engine.h"

#include <memory>

namespace Engine {
class AudioClip;
class Material;
class Renderer;
class RigidBody;
class Sprite;
} // namespace Engine

namespace Kestrix {

class AttackInstance;
class AttackStats;
class Effect;
class EffectProp;
class ShootObjectBase;
class UnitAnimation;
class UnitPlayer;
class UnitSpawner;
class Weapon;
enum class EffectApplyCondition;
enum class EffectApplyTargetState;

/// The base of every combatant: hit points, damage, death, effects, hatred and what shows on its materials.
///
/// A unit is alive, then dead (Destroyed), then cleared (ClearUnit), and only after its death animation is its object
/// destroyed. So a handle to a dead unit still tests as live: ask IsDead.
class Unit : public Engine::Component {
public:
    enum class Status { Normal, Focus, Perform, DashInvincible, Dash };
    /// Interrput plays the hit animation; Pause freezes the animation.
    enum class HitEffect { Interrput, Pause };
    enum class RotateAxis { X, Y, Z };

    /// The reaction to hits of one type taken in one status.
    struct HitStunConfig {
        static void Describe(Engine::Type<HitStunConfig>& type);

        int hitType = 0;
        Status status = Status::Normal;
        float hitStun = 0; ///< Seconds.
        HitEffect effect = HitEffect::Interrput;
    };

    using DamageCallback = Engine::Callback<void(HitEffect)>;
    using DestroyCallback = Engine::Action;
    using SetBeginStun = Engine::Action;
    using SetBeginParalysis = Engine::Action;
    using TriggerCallback = Engine::Callback<void(Ref<Engine::Collider>)>;
    using HPChangeCallback = Engine::Callback<void(float)>;

    static void Describe(Engine::Type<Unit>& type);

    Unit();

    // State

    bool IsDead() const { return destroyed; }
    /// Scripts get IsDead under this name. Here say which is meant: IsDead, or a test of the handle.
    bool IsDestroyed() const = delete;
    bool IsHostile() const { return isHostile; }
    void SetHostile(bool hostile) { isHostile = hostile; }
    bool IsPlayer() const { return isPlayer; }
    bool IsInsideAnyAread() const { return isInsideAnyArea; }
    /// True while it walks.
    bool GetMoved() const { return moved; }
    bool IsStunned() const { return hitStun > 0; }
    bool IsParalysis() const { return paralysisTime > 0; }
    /// Busy with an ability, a performance or a dash.
    bool IsFocusing() const { return status != Status::Normal; }
    bool IsInvincible() const;
    bool IsBuffStatusRepelled(BuffStatus newStatus) const;
    Vector3 Position() const { return GetTransform().Position(); }
    const Ref<Engine::RigidBody>& GetRigidbody() const { return thisRigidbody; }
    const Ref<Engine::Collider>& GetCollider() const { return thisCollider; }
    void EnableCollider(bool enable);
    void SetWaveID(Ref<UnitSpawner> sp, int id, int subId);
    virtual float GetRange() const { return range; }
    virtual float GetSpeedMultiplier() const;
    /// The share of the remaining turn to take in this frame, at `rotSpd` degrees per second.
    float GetRotateSpeed(Quaternion srcRot, Quaternion wantedRot, float rotSpd) const;
    virtual Ref<UnitPlayer> GetUnitPlayer();
    virtual Ref<Weapon> GetCurWeapon() const;

    // Hit points, energy and death

    /// The one entry of damage. The scripts' CalculateDamage gives the number.
    void ApplyAttack(AttackInstance& attInstance);
    /// A loss becomes an attack without an attacker.
    void LostOrGainHP(int hpGain, int damageType, Ref<Effect> effect);
    /// Takes negative values too. Answers the room that there was, not the amount gained.
    virtual float GainHitPoint(float value);
    virtual void LossHitPoint(float value, Ref<Unit> dmgSrcUnit);
    /// Answers the room that there was.
    virtual float GainEnergy(float value);
    /// Changes the full hit points and fills the unit up.
    void OverrideHitPoint(float value, _OverrideMode mode);
    float GetCurHitPointFull() const { return curHitPointFull; }
    virtual float GetFullHitPoint() const { return hitPointFull; }
    virtual float GetFullEnergy() const { return energyFull; }
    virtual float GetHitPointRegen() const { return hpRegenRate; }
    virtual float GetEnergyRegen() const { return energyRate; }
    void InitSpawnImmunity() { immunityCounter = spawnImmunity; }
    /// Kills the unit, unless it is dead.
    void Destroyed(int destroyType);
    /// Takes the unit out of the battle without the steps of dying, once per life. Its object goes after `delay`.
    void ClearUnit(bool showDestroyEffect, float delay);
    void DestroyedEffect(Vector3 pos);

    // Performing and paralysis

    virtual void Perform(int type, float duration, bool _invincible);
    /// A performance without an animation.
    virtual void WaitPerform(float duration, bool _invincible);
    virtual void StopWaitPerform();
    void UpdatePerformance();
    void SetParalysis(float paraTime);

    // Animation

    /// Keeps a crowd driver where the device can draw instanced, and refuses one where it cannot.
    void SetUnitAnimation(Ref<UnitAnimation> uAnim);
    void AnimateComponent(int componentID, int type);
    void LaunchAbilityOnComponent(int componentID, int abilityID);
    void LaunchAbilityOnComponents(const List<int>& componentIDs, int abilityID);

    // Listeners. The four Set operations append.

    void SetDamageCallback(const DamageCallback& callback) { Live().damageCallbackList.Add(callback); }
    void SetDestroyCallback(const DestroyCallback& callback) { Live().destroyCallbackList.Add(callback); }
    void SetStunChanged(const SetBeginStun& callback) { Live().stunCallbackList.Add(callback); }
    void SetParalysisChanged(const SetBeginParalysis& callback) { Live().paralysisCallbackList.Add(callback); }
    void AddOnTriggerEnter(const TriggerCallback& callback) { Live().triggerEnter.Add(callback); }
    void RemoveOnTriggerEnter(const TriggerCallback& callback) { Live().triggerEnter.Remove(callback); }
    void ClearOnTriggerEnter() { Live().triggerEnter.Clear(); }
    void AddOnTriggerStay(const TriggerCallback& callback) { Live().triggerStay.Add(callback); }
    void RemoveOnTriggerStay(const TriggerCallback& callback) { Live().triggerStay.Remove(callback); }
    void ClearOnTriggerStay() { Live().triggerStay.Clear(); }
    void AddOnTriggerExit(const TriggerCallback& callback) { Live().triggerExit.Add(callback); }
    void RemoveOnTriggerExit(const TriggerCallback& callback) { Live().triggerExit.Remove(callback); }
    void ClearOnTriggerExit() { Live().triggerExit.Clear(); }
    /// Hears the fraction of `hitPointFull`, but only on a unit that has an animation driver.
    void AddOnHPChange(const HPChangeCallback& callback) { Live().hpChange.Add(callback); }
    void RemoveOnHPChange(const HPChangeCallback& callback) { Live().hpChange.Remove(callback); }

    // Effects

    /// Takes an effect that was cloned for this unit. Null is ignored.
    void AddEffect(Ref<Effect> effect);
    /// Offers a condition to every waiting effect. A shot offers it once, however many units it hits.
    virtual void ActivateEffects(EffectApplyCondition applyCondition, Ref<Unit> attackTarget, Ref<ShootObjectBase> sob);
    /// True when the effect is used up and should stop waiting.
    bool ActivateEffect(Effect& eff, EffectApplyCondition applyCondition, Ref<Unit> attackTarget);
    /// True when it took hold.
    virtual bool ApplyEffect(Ref<Effect> effect, Ref<Unit> attackTarget);
    /// Takes another effect's follow-up.
    void AddTriggeredEffect(Ref<Effect> effect, Ref<Unit> attackTarget);
    /// Rebuilds `activeEffect`.
    void UpdateActiveEffect();
    /// `activeEffect`, made an empty record if there is none yet: what scripts read under that name.
    Ref<Effect> ActiveEffect();
    void SetActiveEffect(Ref<Effect> record) { activeEffect = std::move(record); }
    /// Forgets the effects in force; their objects stay.
    void ClearAllEffect();
    /// Among the effects that wait for a condition.
    Ref<Effect> GetAddedEffect(int sn) const;
    /// Also among those in force and those that wait for a state.
    Ref<Effect> GetExistEffect(int effSn) const;
    bool IsEffectInCD(const Effect& eff) const;
    void AddEffectCD(const Effect& eff);
    void UpdateEffectCDs(float deltaTime);
    bool IsInEffectState(EffectApplyTargetState state);
    /// Deals or heals what the effect's hit-point properties say.
    void DamageByEffect(Effect& effect);

    // Hatred

    void AddHatred(Unit& unit, int hatred);
    void AddBeHatred(Unit& unit, int hatred);
    void RemoveHatred(Ref<Unit> unit);
    void RemoveBeHatred(Ref<Unit> unit);
    /// Forgets far and dead units and starts hating near ones, unless `targetTypes` is empty.
    void UpdateHatred();
    /// The most hated unit, else the mission target, else the player.
    Ref<Unit> FindTarget() const;

    // Render feedback

    /// Holds until the end of the next flash.
    void OverrideDamageEffect(Color clr, float duration);
    void UpdateDamageEffect();
    /// The first renderer's kind, mesh or skinned, says which of them count. Added ones are highlighted, not tinted.
    void AddRenderers(const List<Ref<Engine::Renderer>>& renderers);
    void RemoveRenderers(const List<Ref<Engine::Renderer>>& renderers);

    Ref<Engine::Transform> thisT; ///< Set at creation, so null on a template.
    Ref<Engine::SceneObject> thisObj;
    int ID = 0;
    int configSn = 0;
    int instanceID = 0; ///< Unique within the battle.
    int specificType = 0;
    Ref<Engine::Sprite> icon;
    std::string unitName = "Unit";
    std::string desp;
    UnitType unitType = UnitType::Normal;
    AimLevel aimLevel = AimLevel::High;
    bool enableBold = true;
    bool enableFakeShadow = true;
    bool invincible = false; ///< Cleared whenever a performance ends, and in the first frame.

    float hitPointFull = 10;
    float curHitPointFull = 10; ///< GetFullHitPoint as of this frame.
    float hitPoint = 10;
    Color damageEffectColor = Color::White;
    float damageEffectTime = 0.2f;
    float hpRegenRate = 0; ///< Regeneration is the scripts' work.
    float hpRegenStagger = 5;
    float energyFull = 10;
    float energy = 10;
    float energyRate = 0.5f;
    int armorType = 0;
    bool startHitPointAtFull = true;
    bool startEnergyAtFull = true;

    bool anchorDown = false; ///< Immovable.
    float moveSpeed = 5;
    float brakeRange = 2;
    float rotateSpeed = 90;
    List<Ref<Engine::SceneObject>> relativeSlots; ///< Anchors for abilities and warnings.
    List<Ref<Engine::SceneObject>> components;    ///< Parts with animators of their own.

    bool canMove = true;
    bool canAttack = true;
    bool canBeContactDamaged = true;
    bool canBeAimed = true;
    bool canBeDamaged = true;
    bool canBlockFriendAttack = false;
    bool canBeIndicated = false;

    Ref<Unit> target;
    Ref<Unit> missionTarget;
    int initHatred = 0; ///< What this unit draws from those that see it.
    int hatredRadius = 20;
    int exitHatredRadius = 30;
    UnitType targetTypes{}; ///< The kinds hated on sight.
    Dictionary<Ref<Unit>, int> hatredList;
    Dictionary<Ref<Unit>, int> beHatredList;

    Ref<Engine::SceneObject> shootObject;
    List<Ref<Engine::Transform>> shootPointList;
    Ref<Engine::Transform> turretObj;
    bool enableRangeAttack = false;
    bool smoothTurretRotation = true;
    bool lockdownTurretRotation = false;
    bool enableContactAttack = false;
    float shootPointDelay = 0;
    RotateAxis turretRotateAxis = RotateAxis::X;
    float turretTrackingSpeed = 5;
    float range = 30;
    float attackCooldown = 5;
    int shootCount = 0;
    int shootCountAfterMove = 0;
    float curNoHurtCD = 0;
    float contactCooldown = 1;
    float contactCurrentCD = 0; ///< The victim's: until it can be hurt by contact again.
    List<HitStunConfig> hitStunConfigs;
    Ref<AttackStats> attackStats;
    Ref<AttackStats> contactAttackStats;

    Ref<Engine::SceneObject> destroyedEffectObj;
    Ref<Engine::AudioClip> deathSFX;
    Ref<Unit> spawnUponDestroy;
    Ref<Engine::AudioClip> moveStepSFX;
    Ref<Engine::AudioClip> idleSFX;
    Ref<Engine::AudioClip> beenHitSFX;
    Ref<UnitAnimation> uAnimation;
    float destroyCamShake = 0;
    float dObjActiveDuration = 2;
    int spawnUponDestroyCount = 2;
    float selfDestructDuration = 5;
    float spawnImmunity = 3;
    bool autoDestroyDObj = true;
    bool isSpawnUponDestroy = false;
    bool selfDestruct = false;

    int waveID = -1; ///< -1 outside waves.
    int subWaveID = -1;
    Ref<UnitSpawner> spawner;

    List<Ref<Effect>> activatedEffects; ///< The effects in force.
    /// Their properties merged, rebuilt every frame. Null, so test it, whenever nothing is in force and the unit has no
    /// empty record of its own at hand: none was read yet, or another holder keeps the last one, which it may not
    /// clear. Scripts read it through ActiveEffect, which makes the empty record then.
    Ref<Effect> activeEffect;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnParentChanged() override;

    /// A plain unit takes no damage.
    virtual bool IsCombatant() const { return false; }
    virtual void OnParalysisBegin() {}
    virtual void OnParalysisEnd() {}

    /// A property of the merged effect, as a whole number or as a percentage turned into a fraction.
    int EffectInt(int key) const;
    float EffectFraction(int key) const;
    /// Joins the unit registry and the blob shadows; harmless when it has already.
    void EnterBattle();
    /// Undoes death and clearing.
    void Revive();
    /// True in the frame in which the stun of a living unit ends.
    bool CountDownStun();
    /// Tells the animation driver and, unless `init`, the listeners. Without a driver nobody is told.
    void NoticeHitPoint(bool init = false);
    void ShowHitPoint();
    void SetBold(bool on) { on ? EnableBold() : DisableBold(); }
    void EnableBold();
    void DisableBold();

    bool isInsideAnyArea = false;
    bool isHostile = false;
    bool isPlayer = false;
    float attackCurrentCD = 0.25f;
    float hitStun = 0;
    float restPerformingTime = 0;
    Status status = Status::Normal;
    bool destroyed = false;
    bool moved = false;
    float lastHitPointPercent = 0;
    Ref<Engine::RigidBody> thisRigidbody;
    Ref<Engine::Collider> thisCollider;

private:
    struct EffectCooldown {
        int id;
        float left;
    };
    using Effects = List<Ref<Effect>>;
    using Renderers = std::vector<Ref<Engine::Renderer>>;

    static void DescribeFields(Engine::Type<Unit>& type);
    static void DescribeOperations(Engine::Type<Unit>& type);

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    void SetUpBody();
    void LeaveBattle();
    void UpdateParalysis();
    bool BeginPerformance(float duration, bool isInvincible);

    bool CanBeHurt() const;
    bool IsReachedBy(const AttackStats& aStats) const;
    void TakeDamage(float dmg, AttackInstance& attInstance, const AttackStats& aStats);
    void ReactToHit(int hitType);
    void NoticeDamage(float amount);
    void OnHPChange(bool init, float percent);
    void SpawnOffspring();
    void RunClearSteps(bool showDestroyEffect);

    void UpdateEffect();
    void StartStateEffects();
    void UpdateEffectsInForce();
    void UpdateDurableEffect(Effect& effect);
    void EndEffect(Effect& effect);
    void StartEffectRoutine();
    Engine::Sequence ApplyEffectRoutine();
    void TickDelayedEffects();
    void TickLoopingEffects();
    bool ActivateByOtherCondition(Effect& eff, EffectApplyCondition applyCondition, Ref<Unit> attackTarget);
    bool SuitsHeldWeapon(Effect& effect) const;
    int Restack(const Effect& effect);
    Ref<Unit> TriggerCenterOf(const Effect& effect, Ref<Unit> attackTarget);
    bool ReusableMergedRecord() const;
    Ref<Effect> EmptyMergedRecord();
    void ParalyseBy(Effect& effect);
    void _applyOnceEffect(Effect& effect);
    void _createEffectEfx(Effect& effect, Ref<Unit> attackTarget);
    void _effectSpawn(Effect& effect, Ref<Unit> attackTarget);
    bool _containEffect(const Effect& effect) const;
    void _updateActiveEffect(Effect& merged, Effect& aEff);

    void LeaveHatredMirrors();
    void ForgetHatred();

    void CollectRenderers();
    Renderers AllRenderers() const;
    Renderers* RenderersLike(const List<Ref<Engine::Renderer>>& renderers);
    float BlobShadowSize() const;
    void LiftRenderQueues();
    void SetBaseColor(Color color);
    void _setEffectColor(Color valColor);

    float hpRegenStaggerCounter = 0;
    float paralysisTime = 0;
    BuffStatus _buffStatus{};
    float lifeTime = 0;
    float immunityCounter = -1;
    bool _cleared = false;

    Effects effectList;          ///< Waiting for a condition.
    Effects stateEffectList;     ///< Waiting for a state of this unit.
    Effects triggeredEffectList; ///< Follow-ups that join `effectList` after the next pass.
    Effects delayActiveEffects;
    Effects loopActiveEffects;
    std::vector<EffectCooldown> effectCDs;
    EffectApplyCondition _curApplyingCondition{};
    EffectApplyCondition lastApplyCond{};
    int lastHitId = -1;
    float oneSecond = 0;
    int _mergedRecordId = 0; ///< The instance id of the last record made for `activeEffect`.

    /// What only a living unit uses: listeners, renderers and their materials, tints, and the scratch of the effect
    /// passes. Nothing of it can be read by the rules, and a dead unit lets go of it at the end of its frame, as of its
    /// listeners and parts, so that a husk that a shot or an effect still holds keeps only what the rules read. A husk
    /// that is used again gets a fresh one, which it lets go of again.
    struct Living {
        Engine::Event<HitEffect> damageCallbackList;
        Engine::Event<> destroyCallbackList;
        Engine::Event<> stunCallbackList;
        Engine::Event<> paralysisCallbackList;
        Engine::Event<Ref<Engine::Collider>> triggerEnter, triggerStay, triggerExit;
        Engine::Event<float> hpChange;

        float currentDamageEffectTime = 0;
        Color origDamageEffectColor = Color::White;
        float origDamageEffectTime = 0.2f;
        Color baseColor = Color::Clear; ///< The resting tint.
        bool bold = false;
        Renderers thisRenderers;
        Renderers thisSkinRenderers;
        std::vector<Ref<Engine::Material>> thisRendererMats; ///< The unit's own copies, of both kinds of renderer.

        Engine::Sequence _effectRoutine;
        std::vector<Ref<Effect>> _effectsInPass; ///< Being applied or used up by the passes in progress.
        std::vector<Ref<EffectProp>> _spareProps;
    };

    Living& Live();
    /// An empty one for a husk that has let go of its own.
    const Living& Live() const;

    std::unique_ptr<Living> _living = std::make_unique<Living>();
};

} // namespace Kestrix
