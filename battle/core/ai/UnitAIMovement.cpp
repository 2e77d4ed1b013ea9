/*
 * Moves an AI unit and finds the points it moves to. Commands set a movement state through
 * ChangeMovementStateTo, and UpdateMovement acts on that state. An agent or a driver gets its
 * speed from the motor methods; a unit with neither is turned and shifted by MoveToPoint. `moved`
 * tracks whether the move animation is on, apart from the state itself, so that stuns and pauses
 * can end and the walk resume. The searches for wander, shield and pet targets hand their results
 * back through `moveDst` or `target`.
 */
#include "battle/core/ai/UnitAI.h"
#include "battle/core/animation/UnitAnimation.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/movement/MovementDriver.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/support/ScratchList.h"
#include "battle/core/units/UnitTracker.h"
#include "battle/world/areas/KexActionArea.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/RigidBody.h"

namespace Kestrix {

namespace {

/// Degrees added to a self-steering unit's heading error, which slows it: to 0.75 of its speed at best.
constexpr float SteeringSlack = 45;
constexpr float HalfTurn = 180;

/// How far from a wanted point the navigation mesh may be.
constexpr float MeshReach = 1;
/// To either side, however wide the fan and fine the step.
constexpr int MostSearchSteps = 360;

// Kept free in front of a target that stands nearer to the player than the shield radius.
constexpr float ShieldGapToTarget = 0.5f;
constexpr float ShortestShieldRadius = 0.1f;

// The strategy arrives as a plain integer; PetSearchCenter gives no centre for a number not listed
// here.
enum PetStrategy { AroundPet = 1, AroundPlayer = 2, AroundMidpoint = 3 };

// TargetTurn turns on the spot, so it does not count as moving and needs no motors.
bool IsMoving(MovementState state)
{
    return state == MovementState::Target || state == MovementState::Destination;
}

} // namespace

// Still is accepted even during a stun or paralysis; the other states are then dropped and the old
// one stays.
void UnitAI::ChangeMovementStateTo(MovementState newState)
{
    if (newState != MovementState::Still && (IsStunned() || IsParalysis()))
        return;
    // Also when the state stays the same: this is how a new destination reaches the agent.
    if (newState == MovementState::Destination && agent)
        agent->SetDestination(moveDst);

    // Animation and motors switch only when the unit crosses between resting and moving. Going
    // from Target to Destination leaves both running.
    if (IsMoving(newState) && !IsMoving(_movementState)) {
        StartMove();
        StartMotors();
    } else if (!IsMoving(newState) && IsMoving(_movementState)) {
        StopMove();
        StopMotors();
    }
    _movementState = newState;
}

void UnitAI::OverrideMovementState(MovementState overrideState)
{
    // A second override is ignored; otherwise it would save the overriding state as the one to
    // restore.
    if (std::exchange(_movementOverride, true))
        return;
    _lastMovementState = _movementState;
    ChangeMovementStateTo(overrideState);
}

void UnitAI::RestoreMovementState()
{
    if (std::exchange(_movementOverride, false))
        ChangeMovementStateTo(_lastMovementState);
}

void UnitAI::WaitPerform(float duration, bool _invincible)
{
    // Written this way round, the test also turns away a NaN duration.
    if (!(duration > 0))
        return;
    Unit::WaitPerform(duration, _invincible);
    OverrideMovementState(MovementState::Still);
}

void UnitAI::UpdateMovement()
{
    if (canMove) {
        if (!IsStunned() && !IsParalysis())
            TickMove();
    } else if (_movementState != MovementState::Still) {
        // The state is really lost here, not suspended: when `canMove` returns, the unit rests
        // until a state is set again.
        _movementState = MovementState::Still;
        StopMotors();
        if (uAnimation)
            uAnimation->MoveToIdle();
        moved = false;
    }
}

void UnitAI::TickMove()
{
    switch (_movementState) {
    case MovementState::Still: return;
    case MovementState::Target:
        if (target)
            FollowTarget();
        return;
    case MovementState::TargetTurn:
        if (target)
            TurnToward(target->Position());
        return;
    case MovementState::Destination: return WalkToDestination();
    }
    throw std::out_of_range("the movement state is out of range");
}

void UnitAI::FollowTarget()
{
    // The offset is in the target's own space, so the goal swings round as the target turns.
    const Vector3 goal = target->GetTransform().TransformPoint(moveTargetOffset);
    if (agent) {
        if (agent->Enabled())
            agent->SetDestination(goal);
        if (agent->Enabled() && !agent->isStopped)
            StartMove();
        else
            StopMove();
    } else if (driver) {
        // With a driver only the move animation is handled here; the goal is not passed on.
        StartMove();
    } else {
        MoveToPoint(goal, brakeRange);
    }
}

void UnitAI::WalkToDestination()
{
    if (!agent && !driver)
        MoveToPoint(moveDst, stopDistance);
    else if (!agent || agent->RemainingDistance() > stopDistance)
        StartMove();
}

// Steers a unit that has neither agent nor driver. With a brake distance of 2 and a speed of 3, it
// stops at 2 and sets off again only beyond 5, which keeps it from jittering at the edge.
void UnitAI::MoveToPoint(Vector3 targetPoint, float brakeTH)
{
    const float speed = GetMoveSpeed();
    if (speed <= 0)
        return;
    // Once it has arrived, it lets the point get a second's walk away before it sets off again.
    inRange = !(Vector3::Distance(Position(), targetPoint) > brakeTH + (inRange ? speed : 0));
    if (inRange) {
        StopMove();
        StopMotors();
        return;
    }
    const Quaternion facing = TurnToward(targetPoint);
    // Measured after this frame's turn. An error of 90 becomes 135 and leaves a quarter of the
    // speed; from 135 upwards the unit only turns on the spot.
    const float error = std::min(HalfTurn, Quaternion::Angle(facing, GetTransform().Rotation()) + SteeringSlack);
    GetTransform().Translate(Vector3::Forward * (Engine::Time::Delta() * speed * (HalfTurn - error) / HalfTurn));
    StartMove();
    StartMotors();
}

/// This frame's turn. Answers the rotation that faces the point.
Quaternion UnitAI::TurnToward(Vector3 point)
{
    // Height is dropped so that the unit does not tilt towards a higher or lower point.
    const Quaternion facing = Quaternion::LookRotation((point - Position()).WithY(0));
    const Quaternion rotation = GetTransform().Rotation();
    GetTransform().SetRotation(Quaternion::Slerp(rotation, facing, GetRotateSpeed(rotation, facing, rotateSpeed)));
    return facing;
}

// Callers may repeat this every frame: the flag lets the animation trigger fire only on the
// change.
void UnitAI::StartMove()
{
    if (!std::exchange(moved, true) && uAnimation)
        uAnimation->IdleToMove();
}

void UnitAI::StopMove()
{
    if (std::exchange(moved, false) && uAnimation)
        uAnimation->MoveToIdle();
}

// The speed is read at this moment; a later change reaches agent or driver only when this is
// called again.
void UnitAI::StartMotors()
{
    if (agent)
        agent->speed = GetMoveSpeed();
    if (driver)
        driver->speed = GetMoveSpeed();
}

/// The agent keeps its path.
void UnitAI::StopMotors()
{
    if (agent) {
        agent->speed = 0;
        agent->SetVelocity(Vector3::Zero);
    }
    if (driver)
        driver->speed = 0;
}

void UnitAI::SetKinematic(bool kinematic)
{
    if (thisRigidbody)
        thisRigidbody->SetIsKinematic(kinematic);
}

void UnitAI::OnStunBegin()
{
    StopMotors();
    SetKinematic(true);
    // `_movementState` is kept so that OnStunEnd can resume it, and clearing the flag lets
    // StartMove trigger the move animation again.
    moved = false;
}

void UnitAI::OnStunEnd()
{
    SetKinematic(false);
    if (IsMoving(_movementState)) {
        StartMotors();
        StartMove();
    }
}

void UnitAI::ForceSetPosition(Vector3 position)
{
    // The agent is off while the transform jumps, and takes over again at the new place.
    if (agent)
        agent->SetEnabled(false);
    GetTransform().SetPosition(position);
    if (agent)
        agent->SetEnabled(true);
}

// Tries points at distance `radius` in a fan around the direction to or from `tgtPos` and picks a
// usable one at random. On failure `dst` is untouched.
bool UnitAI::SearchPoint(bool towardTarget, Vector3 tgtPos, float fan, float step, float radius, Vector3& dst)
{
    const Vector3 origin = Position();
    const Vector3 reach = (towardTarget ? tgtPos - origin : origin - tgtPos).Normalized() * radius;
    // A step of 0 would never widen the angle, and a step as wide as the fan is refused too.
    if (!(step > 0 && step < fan) || !reach.IsFinite())
        return false;

    ScratchList<Vector3> scratch;
    std::vector<Vector3>& found = scratch.Items();
    // Starting at half a step spaces the directions evenly across the middle; straight ahead is
    // never tried. A fan of 90 with a step of 20 gives 10 and 30 to either side.
    float angle = step / 2;
    for (int i = 0; i < MostSearchSteps && angle < fan / 2; ++i, angle += step) {
        for (const float yaw : {angle, -angle}) {
            const Vector3 candidate = origin + Quaternion::Euler(0, yaw, 0) * reach;
            const std::optional<Vector3> onMesh = Engine::Navigation::SamplePosition(candidate, MeshReach);
            // The area test uses the wanted point, but the nearby point on the mesh is what gets
            // stored.
            if (onMesh && KexActionArea::IsInsideAnyArea(candidate))
                found.push_back(*onMesh);
        }
    }
    if (found.empty())
        return false;

    dst = found[Engine::Random::Range(0, static_cast<int>(found.size()))];
    if (_debugSearch) {
        _searchPoints.assign(1, origin);
        _searchPoints.insert(_searchPoints.end(), found.begin(), found.end());
    }
    return true;
}

// Finds a point between player and target, `radius` away from the player. If the mesh has none
// near it, `res` keeps its value.
bool UnitAI::PetGetShieldPosition(float radius, Vector3& res) const
{
    const Ref<UnitPlayer> player = GameControl::GetPlayer();
    if (!player || !target)
        return false;
    const Vector3 toTarget = target->Position() - player->Position();
    // With a radius of 3, a target 2 away gives 1.5. A target 0.3 away gives -0.2, which the next
    // test raises to 0.1.
    if (toTarget.Magnitude() < radius)
        radius = toTarget.Magnitude() - ShieldGapToTarget;
    if (radius < 0)
        radius = ShortestShieldRadius;

    const std::optional<Vector3> onMesh =
        Engine::Navigation::SamplePosition(player->Position() + toTarget.Normalized() * radius, MeshReach);
    res = onMesh.value_or(res);
    return onMesh.has_value();
}

std::optional<Vector3> UnitAI::PetSearchCenter(int strategy) const
{
    if (strategy == AroundPet)
        return Position();
    const Ref<UnitPlayer> player = GameControl::GetPlayer();
    if (player && strategy == AroundPlayer)
        return player->Position();
    if (player && strategy == AroundMidpoint)
        return (Position() + player->Position()) / 2;
    return std::nullopt;
}

bool UnitAI::PetChooseTarget(int strategy, float distance)
{
    const std::optional<Vector3> center = PetSearchCenter(strategy);
    if (!center)
        return false;
    if (_debugPetTarget) {
        _petTargetSearchCenter = *center;
        _petTargetSearchRadius = distance;
    }
    const int ignoredLayers[] = {Kex::GetLayerBreakable()};
    const Ref<Unit> found = UnitTracker::GetNearestHostile(this, *center, distance, ignoredLayers, false);
    // Without a find the pet keeps the target it had.
    if (found)
        target = found;
    return static_cast<bool>(found);
}

} // namespace Kestrix
