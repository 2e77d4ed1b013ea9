// An AI unit's life, frame and queries.

#include "battle/core/ai/UnitAI.h"

#include "battle/combat/abilities/Ability_DB.h"
#include "battle/core/animation/UnitAnimationCrowd.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/movement/MovementDriver.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/units/UnitTracker.h"
#include "battle/world/audio/AudioManager.h"
#include "engine/media/AudioSource.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Collider.h"
#include "foundation/logging/Debugger.h"
#include "foundation/utilities/GeometryHelper.h"

namespace Kestrix {

constexpr float MoveIdleVolume = 0.5f;

void UnitAI::OnCreate()
{
    Unit::OnCreate();
    if (enableContactAttack) {
        AddOnTriggerEnter({this, &UnitAI::OnAITriggerEnter});
        AddOnTriggerStay({this, &UnitAI::OnAITriggerStay});
        AddOnTriggerExit({this, &UnitAI::OnAITriggerExit});
    }
    TakeSide();
    // OnLateFrame writes this copy back to the turret, so it starts from the turret's own
    // rotation; otherwise the turret would jump in the first frame.
    if (turretObj)
        turretRotation = turretObj->LocalRotation();

    SetDamageCallback({this, &UnitAI::AIDamageCallback});
    SetDestroyCallback({this, &UnitAI::AIDestroyCallback});
    SetStunChanged({this, &UnitAI::OnStunBegin});
    SetParalysisChanged({this, &UnitAI::OnParalysisBegin});

    if (enableRangeAttack)
        SetUpRangeAttack();
    // An agent takes precedence: the driver is looked up only when there is none.
    agent = GetComponent<Engine::NavigationAgent>();
    if (!agent)
        driver = GetComponent<MovementDriver>();
    if (!_moveIdleAudioSource)
        SetUpAudio();
}

// Derives hostility and collision layer from the unit type. Neutral units and traps count as
// hostile too, so they also search for targets and get a mission target in OnStart.
void UnitAI::TakeSide()
{
    const auto join = [this](bool hostile, int layer) {
        isHostile = hostile;
        Owner().SetLayer(layer);
    };
    switch (unitType) {
    case UnitType::Normal:
    case UnitType::Elite:
    case UnitType::Boss: return join(true, Kex::GetLayerMonster());
    case UnitType::Neutral: return join(true, Kex::GetLayerBreakable());
    case UnitType::Trap: return join(true, Kex::GetLayerTrap());
    case UnitType::Home:
    case UnitType::Ally:
    case UnitType::Barrier:
    case UnitType::Hostage: return join(false, Kex::GetLayerAlly());
    case UnitType::Pet: invincible = true; return join(false, Kex::GetLayerPet());
    // Leaves the layer as it was.
    default: isHostile = false;
    }
}

// Without shoot points the unit fires from its own transform. Without a shot template the ranged
// attack is switched off, which makes TryShoot do nothing.
void UnitAI::SetUpRangeAttack()
{
    if (shootPointList.IsEmpty())
        shootPointList.Add(GetTransform());
    if (!shootObject) {
        Debugger::LogWarning("shoot object unassigned for range attack unit, attack disabled");
        enableRangeAttack = false;
    }
}

void UnitAI::SetUpAudio()
{
    _moveIdleAudioSource =
        Engine::SceneObject::Create("moveIdleAudioSource", GetTransform())->AddComponent<Engine::AudioSource>();
    _moveIdleAudioSource->playOnEnable = false;
    _moveIdleAudioSource->loop = true;
    _moveIdleAudioSource->spatialBlend = 0;
    _moveIdleAudioSource->volume = MoveIdleVolume;
}

void UnitAI::OnStart()
{
    // Goes out before the abilities are set up, so a handler cannot count on them yet.
    GameControl::OnKexEvent(KexLuaEvent::UnitSpawned, *this);
    Unit::OnStart();
    NoticeHitPoint(true);
    if (GameControl::EnableAbility())
        SetUpAbilities();

    if (agent) {
        agent->stoppingDistance = brakeRange;
        // Either motor starts at rest; StartMotors sets it going once the unit moves.
        agent->speed = 0;
    } else if (driver) {
        driver->speed = 0;
    }
    _cmd = AICommand::Idle;
    ReportBossHitPoint();
    if (isHostile) {
        const List<Ref<Unit>> homes = UnitTracker::GetTargetHome();
        // Hostile units head for the first home, or for the player on a map without one.
        missionTarget = homes.IsEmpty() ? Ref<Unit>(GameControl::GetPlayer()) : homes[0];
    }
}

void UnitAI::OnFrame()
{
    // Comes before the check below, so that death abilities keep running, and their finishes are
    // reported, after the unit is destroyed or the game is over.
    UpdateAbilities();
    if (GameControl::IsGameOver() || destroyed)
        return;

    UpdateDamageEffect();
    if (CountDownStun())
        OnStunEnd();
    UpdatePerformance();
    Unit::OnFrame();
    // Its effects or its own timer may just have killed it, and its script has then heard the last of it.
    if (destroyed)
        return;
    SetBold(isInsideAnyArea && !Engine::Cast<UnitAnimationCrowd>(uAnimation.Get()));
    UpdateTarget();
    UpdateMovement();
    // A performing unit neither thinks nor cools down: its attack cooldowns resume where they
    // stopped.
    if (status == Status::Perform)
        return;

    RestoreMovementState();
    UpdateCooldowns();
    if (!isInsideAnyArea) {
        // Outside every area the script is not run. The unit walks toward its target, and zero
        // stop values keep an earlier task's stop rule from holding it back.
        stopDistance = stopAngle = 0;
        ChangeMovementStateTo(MovementState::Target);
    } else if (!IsParalysis()) {
        UpdateScript();
    }
}

void UnitAI::UpdateTarget()
{
    // The search is spread out: with an interval of 3, say, it would run on the third, sixth and
    // ninth call. Friendly units other than allies do not search here.
    if ((isHostile || unitType == UnitType::Ally) && ++findTargetTick >= Kex::FindTargetInterval) {
        UpdateHatred();
        target = FindTarget();
        findTargetTick = 0;
    }
    // Checked in every call, since a target can be switched off between two searches.
    if (!target || !target->Owner().ActiveInHierarchy())
        target = nullptr;
}

// Each cooldown stops just below 0: 0.01 less a frame of 0.016 gives -0.006 and stays there, which
// TryShoot accepts as ready. A stun freezes both.
void UnitAI::UpdateCooldowns()
{
    if (IsStunned())
        return;
    for (float* const cooldown : {&attackCurrentCD, &contactCurrentCD})
        if (*cooldown >= 0)
            *cooldown -= Engine::Time::Delta();
}

void UnitAI::OnLateFrame()
{
    if (GameControl::IsGameOver() || destroyed)
        return;
    if (turretObj) {
        if (!IsStunned())
            TickTurret();
        // Also while stunned, when the turret keeps the angle it last had to the body.
        turretObj->SetLocalRotation(turretRotation);
    }
    if (uAnimation)
        uAnimation->Move(CurrentSpeed(), 0);
    // Again in every frame, so that speed effects take hold during a move.
    if (moved)
        StartMotors();
    AudioManager::UpdateAIMoveIdleSFX(this, _moveIdleAudioSource, moveStepSFX, idleSFX, MoveIdleVolume);
    UpdateRoar();
}

// The driver's or agent's measured speed; a unit that steers itself answers its set speed instead.
float UnitAI::CurrentSpeed() const
{
    return driver ? driver->CurrentSpeed() : agent ? agent->Velocity().Magnitude() : GetMoveSpeed();
}

void UnitAI::UpdateRoar()
{
    // With the first wait of 3 seconds and frames of 0.5, the ticker reaches 3.5 in the seventh
    // call and the roar comes in the eighth. Each roar draws a new random wait.
    if (roarTicker > roarCD) {
        AudioManager::MonsterRoar(roarSFX);
        roarTicker = 0;
        roarCD = Engine::Random::Range(roarCDMin, roarCDMax);
    } else {
        roarTicker += Engine::Time::Delta();
    }
}

void UnitAI::OnDisable()
{
    // OnAITriggerStay hurts only listed units, so after this each must enter again before contact
    // hurts it.
    triggerUnits.Clear();
}

/// A unit that dies in mid-frame is gone before its next frame, where its death abilities would have reported. Their
/// launch objects, and those of its other abilities, outlive it to the end of their own lives.
void UnitAI::OnDestroy()
{
    // Reporting goes through the script, so it is skipped once the game control is gone.
    if (!_instantFinishes.empty() && GameControl::GetInstance())
        ReportInstantFinishes();
    for (const Ref<Ability>& ability : abilityList)
        if (ability)
            ability->LetGo();
    Unit::OnDestroy();
}

void UnitAI::LossHitPoint(float value, Ref<Unit> dmgSrcUnit)
{
    // The base goes first, so that a boss reports the hit points it has left.
    Unit::LossHitPoint(value, std::move(dmgSrcUnit));
    ReportBossHitPoint();
}

void UnitAI::ReportBossHitPoint()
{
    if (unitType == UnitType::Boss)
        GameControl::OnKexEvent(KexLuaEvent::BossHP, hitPoint, hitPointFull);
}

void UnitAI::AIDestroyCallback()
{
    if (const Ref<UnitPlayer> player = GameControl::GetPlayer())
        player->RemoveFollowing(this);
    GameControl::GetLua()->UnitAI_Destroy(*this);
    // Must precede the death abilities: each of them becomes the current ability when fired, and
    // would be cut short here.
    if (currentAbility)
        currentAbility->Interrupt();
    StopMotors();
    SetKinematic(true);
    AudioManager::OnAIDestroyed(_moveIdleAudioSource);
    // An ability that finishes at once is only queued here; the next frame or OnDestroy reports
    // it. Nothing fires for an ID the unit lacks, or with nobody to use it on.
    for (const int abilityID : deathAbilityIDList.Snapshot())
        FireAbility(abilityID);
}

bool UnitAI::HasAttackTarget() const
{
    return target && !target->IsDead() && Kex::IsEnemy(unitType, target->unitType);
}

float UnitAI::TargetDistance() const
{
    return target ? Vector3::Distance(Position(), target->Position()) : NoDistance;
}

// A target without a collider counts as out of reach, at 99999, even where TargetDistance gives a
// real distance.
float UnitAI::TargetDistanceToCollider() const
{
    return target && target->GetCollider() ? GeometryHelper::ClosestDistance(*target->GetCollider(), Position())
                                           : NoDistance;
}

// Unsigned: a target straight to the left or to the right gives 90. Real angles end at 180, so
// NoAngle, 360, stands apart from them.
float UnitAI::TargetAngle() const
{
    return target ? Vector3::Angle(GetTransform().Forward(), (target->Position() - Position()).WithY(0)) : NoAngle;
}

float UnitAI::TurretTargetAngle() const
{
    if (!target || !turretObj)
        return NoAngle;
    // Both directions are flattened, so a tilted barrel or a height difference does not add to the
    // angle.
    return Vector3::Angle(turretObj->Forward().WithY(0), (target->Position() - turretObj->Position()).WithY(0));
}

float UnitAI::DistToPlayer() const
{
    const Ref<UnitPlayer> player = GameControl::GetPlayer();
    return player ? Vector3::Distance(Position(), player->Position()) : NoDistance;
}

} // namespace Kestrix
