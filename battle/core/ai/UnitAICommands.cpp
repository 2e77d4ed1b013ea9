// The contract with an AI unit's script: starting tasks and reporting them.

#include "battle/core/ai/UnitAI.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"
#include "foundation/logging/Debugger.h"

namespace Kestrix {

namespace {

constexpr float MoveToStopDistance = 1;
// Degrees.
constexpr float WanderFan = 180;
// With this step SearchPoint tries 7.5, 22.5 and so on up to 82.5 degrees to either side, 12
// candidates in all.
constexpr float WanderStep = 15;
/// A search command packs two angles into one parameter: fan x this + step.
constexpr float AnglePacking = 360;

} // namespace

// While `taskId` is negative, UnitAI_Init runs; once DispatchAICommand has stored a task's number,
// the unit thinks instead. A failed init clears `aiType`, so later frames take the first branch
// and the unit stands still.
void UnitAI::UpdateScript()
{
    if (aiType.empty()) {
        ChangeMovementStateTo(MovementState::Still);
    } else if (taskId < 0) {
        if (!GameControl::GetLua()->UnitAI_Init(*this))
            aiType.clear();
    } else {
        // With a `thinkInterval` of 3 the unit thinks on frames 0, 3 and 6; with 1 or less it
        // thinks on every frame.
        if (thinkFrame == 0)
            Think();
        if (++thinkFrame >= thinkInterval)
            thinkFrame = 0;
    }
}

void UnitAI::TaskComplete(bool ok)
{
    GameControl::GetLua()->UnitAI_Tick(taskId, ok);
}

void UnitAI::SendAIEvent(AIEvent e, const std::string& eventName)
{
    GameControl::GetLua()->UnitAI_Event(*this, static_cast<int>(e), eventName);
}

// StartCommand runs first, so a refused command leaves the task's number, duration and `_cmd` as
// they were. `target` or `param` may have changed by then.
bool UnitAI::DispatchAICommand(AICommand commandId, int tid, float duration, float param1, float param2, float param3)
{
    if (!StartCommand(commandId, tid, param1, param2, param3))
        return false;
    taskId = tid;
    taskDuration = duration;
    _cmd = commandId;
    return true;
}

bool UnitAI::StartCommand(AICommand command, int tid, float p1, float p2, float p3)
{
    switch (command) {
    case AICommand::Idle: return Begin(MovementState::Still, p1 == 0 ? AimState::Reset : AimState::Still);
    case AICommand::MoveTo:
        moveDst = {p1, 0, p2};
        stopDistance = MoveToStopDistance;
        return Begin(MovementState::Destination, _aimState);
    case AICommand::NavToTarget:
    case AICommand::EngageTarget:
        stopAngle = p1;
        stopDistance = p2;
        stopAngleByTurret = p3 > 0;
        // An offset left by PetFollow would otherwise shift the point that FollowTarget heads for.
        moveTargetOffset = Vector3::Zero;
        return Begin(MovementState::Target, AimState::Target);
    case AICommand::UseAbility: return canAttack && FireAbilityFor(Engine::Math::ToInt(p1), tid);
    case AICommand::TurnToTarget:
        stopAngle = p1;
        stopAngleByTurret = p3 > 0;
        return Begin(MovementState::TargetTurn, AimState::Target);
    case AICommand::Perform:
        Perform(Engine::Math::ToInt(p1), p2, true);
        return Begin(MovementState::Still, AimState::Target);
    case AICommand::EvadeTarget:
    case AICommand::TowardTarget: {
        const bool toward = command == AICommand::TowardTarget;
        // For a fan of 90 and a step of 15 the parameter is 90 x 360 + 15 = 32415: the division
        // gives about 90.04, the remainder 15. The step must therefore stay below 360.
        return target &&
               SearchPoint(toward, target->Position(), p1 / AnglePacking, std::fmod(p1, AnglePacking), p2, moveDst) &&
               BeginWalk(toward ? AimState::Target : AimState::Reset);
    }
    case AICommand::Wander:
        // The sign of `p3` picks the direction and its size the length: -6 looks for a point 6
        // away from the unit, on the side facing away from the given position.
        return SearchPoint(p3 > 0, {p1, 0, p2}, WanderFan, WanderStep, std::abs(p3), moveDst) &&
               BeginWalk(AimState::Reset);
    case AICommand::PetFollow: return BeginPetFollow({p1, p2});
    case AICommand::PetShield: return BeginPetShield(p1);
    case AICommand::NPCFollow: return BeginNpcFollow(Engine::Math::ToInt(p1));
    }
    // The switch has no default, so a number outside the enum ends up here, before
    // DispatchAICommand has stored anything.
    throw std::out_of_range("AI command " + std::to_string(static_cast<int>(command)) + " is out of range");
}

/// Always true: a stunned unit takes the task, though it refuses the movement.
bool UnitAI::Begin(MovementState movement, AimState aim)
{
    ChangeMovementStateTo(movement);
    _aimState = aim;
    return true;
}

/// To `moveDst`.
bool UnitAI::BeginWalk(AimState aim)
{
    stopDistance = brakeRange;
    return Begin(MovementState::Destination, aim);
}

bool UnitAI::BeginPetFollow(Vector2 offset)
{
    target = GameControl::GetPlayer();
    if (!target)
        return false;
    SetMoveTargetOffset(offset);
    return Begin(MovementState::Target, AimState::Target);
}

bool UnitAI::BeginPetShield(float radius)
{
    // The shield point lies on the line from the player to the target, so the player cannot be the
    // target.
    if (!target || target == GameControl::GetPlayer())
        return false;
    param = radius;
    return PetGetShieldPosition(radius, moveDst) && BeginWalk(AimState::Target);
}

bool UnitAI::BeginNpcFollow(int priority)
{
    const Ref<UnitPlayer> player = GameControl::GetPlayer();
    if (!player)
        return false;
    target = player;
    player->AddFollowing(*this, priority);
    return Begin(MovementState::Target, AimState::Target);
}

void UnitAI::Think()
{
    if (PursueTask()) {
        TaskComplete(true);
        return;
    }
    // One frame's time, however many frames lie between two thinks.
    taskDuration -= Engine::Time::Delta();
    // Running out of time counts as success, except for UseAbility. At 0.02 seconds a frame, a
    // duration of 0.05 runs out on the third think.
    if (taskDuration <= 0)
        TaskComplete(_cmd != AICommand::UseAbility);
}

/// True when the task has reached its goal.
bool UnitAI::PursueTask()
{
    switch (_cmd) {
    case AICommand::MoveTo:
        // Asked for again at each think, so a unit that was stunned when the task began sets off
        // once it can.
        ChangeMovementStateTo(MovementState::Destination);
        return Vector3::Distance(Position(), moveDst) < stopDistance;
    case AICommand::NavToTarget:
        // With both limits at 0, arrival means being within `brakeRange` of the collider. A
        // negative `stopDistance` without an angle leaves only the duration to end the task.
        if (stopDistance > 0 || stopAngle > 0)
            return MeetsStopRule(TargetDistanceToCollider());
        return stopDistance == 0 && TargetDistanceToCollider() < brakeRange;
    case AICommand::EngageTarget: return Engage();
    case AICommand::TurnToTarget: return StopAngleToTarget() < stopAngle;
    case AICommand::Perform:
        // Thinking waits for the performance to end. The duration rule still follows, on whatever task comes next.
        TaskComplete(true);
        return false;
    case AICommand::PetShield:
        // The point is worked out afresh because player and target may have moved; when none is
        // found, the old one stays. Only the duration ends this task.
        if (PetGetShieldPosition(param, moveDst))
            ChangeMovementStateTo(MovementState::Destination);
        return false;
    default: return false;
    }
}

bool UnitAI::Engage()
{
    const float distance = TargetDistance();
    // With both limits at 0 MeetsStopRule would hold at once, so the first test keeps such a task
    // shooting until its time is up.
    if ((stopDistance > 0 || stopAngle > 0) && MeetsStopRule(distance)) {
        Debugger::Log("UnitAI EngageTarget MeetRequirement dist:{0} angle:{1}", distance, StopAngleToTarget());
        return true;
    }
    if (distance <= GetRange())
        TryShoot();
    return false;
}

float UnitAI::StopAngleToTarget() const
{
    return stopAngleByTurret ? TurretTargetAngle() : TargetAngle();
}

/// A limit of 0 does not count.
bool UnitAI::MeetsStopRule(float distance) const
{
    return (stopDistance == 0 || distance < stopDistance) && (stopAngle == 0 || StopAngleToTarget() < stopAngle);
}

} // namespace Kestrix
