#pragma once

#include "battle/core/ai/AITypes.h"
#include "battle/core/units/Unit.h"

class MovementDriver;

namespace Engine {
class AudioSource;
class NavigationAgent;
} // namespace Engine

namespace Kestrix {

class Ability;
class Volley;

/// Every combatant but the player. Its script gives it one task at a time and hears when that is complete; a task is
/// reported again at every think until the next one is dispatched.
class UnitAI : public Unit {
public:
    /// What the distance and angle queries answer when there is nothing to measure to.
    static constexpr float NoDistance = 99999;
    static constexpr float NoAngle = 360;

    static void Describe(Engine::Type<UnitAI>& type);

    // The script's contract

    /// False, with the old task left running, when the command cannot start. Throws for an unknown command.
    bool DispatchAICommand(AICommand commandId, int tid, float duration, float param1, float param2, float param3);
    void TaskComplete(bool ok);
    void SendAIEvent(AIEvent e, const std::string& eventName);

    // Queries

    bool HasTarget() const { return static_cast<bool>(target); }
    bool HasAttackTarget() const;
    float TargetDistance() const;
    float TargetDistanceToCollider() const;
    /// Degrees, on the ground plane.
    float TargetAngle() const;
    float TurretTargetAngle() const;
    float DistToPlayer() const;
    /// Its own without a target.
    Vector3 TargetPosition() const { return target ? target->Position() : Position(); }
    Vector3 SelfPosition() const { return Position(); }
    float hpPct() const { return hitPoint / hitPointFull; }
    List<Ref<Ability>> GetAbilityList() const { return abilityList; }
    int GetAbilityCount() const { return abilityList.Count(); }
    bool DebugSearch() const { return _debugSearch; }
    void SetDebugSearch(bool on);

    // Movement

    MovementState GetMovementState() const { return _movementState; }
    /// A stunned or paralysed unit accepts only Still.
    void ChangeMovementStateTo(MovementState newState);
    float GetMoveSpeed() const { return moveSpeed * GetSpeedMultiplier(); }
    /// Where to stand in the target's own frame: x sideways, y forward.
    void SetMoveTargetOffset(Vector2 v) { moveTargetOffset = {v.x, 0, v.y}; }
    Vector2 GetMoveTargetOffset() const { return {moveTargetOffset.x, moveTargetOffset.z}; }
    void ForceSetPosition(Vector3 position);
    /// Stands still meanwhile, then moves as before.
    void WaitPerform(float duration, bool _invincible) override;
    /// A random reachable point on a fan, `radius` toward or away from `tgtPos`. Angles are degrees.
    bool SearchPoint(bool towardTarget, Vector3 tgtPos, float fan, float step, float radius, Vector3& dst);
    /// A reachable point between the player and the target.
    bool PetGetShieldPosition(float radius, Vector3& res) const;
    /// Targets the nearest visible hostile around the pet (strategy 1), the player (2) or their midpoint (3).
    bool PetChooseTarget(int strategy, float distance);

    // Attacks

    void LossHitPoint(float value, Ref<Unit> dmgSrcUnit) override;
    /// Starts a volley if the unit has a ranged attack and it has cooled down.
    void TryShoot();
    /// False when the unit lacks the ability or has nobody to use it on.
    bool FireAbility(int abilityID);
    /// Sets whom all its abilities hurt.
    void OverrideAbilityRange(UnitType mask);

    bool forcePreload = false;
    Ref<Engine::NavigationAgent> agent;
    Ref<MovementDriver> driver; ///< Moves a unit that has no agent. With neither it steers itself.
    std::string aiType;         ///< Empty: no script.
    int thinkInterval = 1;      ///< Frames. A task's duration loses only one frame's time per think.
    bool destroyUponPlayerContact = false;
    bool alwaysShootTowardsTarget = false;
    List<int> abilityIDList;
    List<int> deathAbilityIDList; ///< Each must be in `abilityIDList` too.
    Ref<Engine::AudioClip> spawnSFX;
    Ref<Engine::AudioClip> roarSFX;
    float roarCDMin = 1;
    float roarCDMax = 3;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnDebugDraw() override;
    bool IsCombatant() const override { return true; }
    void OnParalysisBegin() override { OnStunBegin(); }
    void OnParalysisEnd() override { OnStunEnd(); }

    void TakeSide();
    void SetUpRangeAttack();
    void SetUpAudio();
    void SetUpAbilities();
    void ReportBossHitPoint();
    void UpdateAbilities();
    void UpdateTarget();
    void UpdateMovement();
    void UpdateCooldowns();
    void UpdateScript();
    float CurrentSpeed() const;
    void UpdateRoar();
    void AIDestroyCallback();

    bool StartCommand(AICommand command, int tid, float p1, float p2, float p3);
    bool Begin(MovementState movement, AimState aim);
    bool BeginWalk(AimState aim);
    bool BeginPetFollow(Vector2 offset);
    bool BeginPetShield(float radius);
    bool BeginNpcFollow(int priority);
    void Think();
    bool PursueTask();
    bool Engage();
    float StopAngleToTarget() const;
    bool MeetsStopRule(float distance) const;

    void OverrideMovementState(MovementState overrideState);
    void RestoreMovementState();
    void TickMove();
    void FollowTarget();
    void WalkToDestination();
    void MoveToPoint(Vector3 targetPoint, float brakeTH);
    Quaternion TurnToward(Vector3 point);
    void StartMove();
    void StopMove();
    void StartMotors();
    void StopMotors();
    void SetKinematic(bool kinematic);
    void OnStunBegin();
    void OnStunEnd();
    std::optional<Vector3> PetSearchCenter(int strategy) const;

    void TickTurret();
    void _resetTurret();
    void TurnTurretTo(Quaternion wanted);
    Engine::Sequence ShootRoutine();
    void ShootFrom(Engine::Transform& point, Volley& volley);
    Ref<Ability> FindAbility(int abilityID) const;
    Ref<Unit> AbilityTarget();
    /// `task`: the one to report when the ability finishes; negative for none.
    bool FireAbilityFor(int abilityID, int task);
    void OnAbilityFinished(int abilityID, int task);
    void ReportInstantFinishes();
    void AIDamageCallback(HitEffect effect);
    void OnAITriggerEnter(Ref<Engine::Collider> other);
    void OnAITriggerStay(Ref<Engine::Collider> other);
    void OnAITriggerExit(Ref<Engine::Collider> other);
    Ref<Unit> TouchingUnitOf(const Engine::Collider& collider) const;
    void OnContact(Unit& victim);

    void DrawMovementState() const;
    void DrawCommand() const;

    int thinkFrame = 0;
    int taskId = -1; ///< Negative until the first task.
    AICommand _cmd = AICommand::Idle;
    float taskDuration = -1;
    float param = 0; ///< The radius of a PetShield task.
    Vector3 moveDst;
    Vector3 moveTargetOffset;
    float stopDistance = 0;
    float stopAngle = 0;
    bool stopAngleByTurret = false;
    bool inRange = false; ///< Arrived, when steering itself.
    bool _movementOverride = false;
    MovementState _lastMovementState = MovementState::Still;
    MovementState _movementState = MovementState::Still;
    AimState _aimState = AimState::Still;
    Quaternion turretRotation;
    int findTargetTick = 0;
    Vector3 targetLastPos;
    List<Ref<Unit>> triggerUnits;

    List<Ref<Ability>> abilityList;
    Ref<Ability> currentAbility;
    /// Ability IDs and tasks of abilities that finished while being activated, reported in the next frame.
    std::vector<std::pair<int, int>> _instantFinishes;

    Ref<Engine::AudioSource> _moveIdleAudioSource;
    float roarCD = 3;
    float roarTicker = 0;

    bool _debugAI = true;
    bool _debugPetTarget = true;
    Vector3 _petTargetSearchCenter;
    float _petTargetSearchRadius = 0;
    bool _debugSearch = true;
    std::vector<Vector3> _searchPoints; ///< The unit's position, then the points found.
};

} // namespace Kestrix
