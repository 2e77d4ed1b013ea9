/*
 * Moves the player's unit: steered travel, braking, two kinds of dash, and the motion passed to
 * the animation. Move turns input into a camera-relative velocity, which Rigid mode applies at
 * once and FreeForm mode leaves stored for Brake to ease off. The flag moved ties the steps
 * together: Move sets it, StopMove clears it, and the start and stop events go out when it
 * changes. The directional Dash just sets up timers that UpdateDash runs down call by call, while
 * the ranged Dash runs by itself as a sequence.
 */
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/weapons/ChargeAttack.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/animation/UnitAnimation.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/world/camera/CameraControl.h"
#include "engine/core/DebugLines.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"

namespace Kestrix {

constexpr float BrakingPerRate = 5;
/// Of the move speed, as GetVelocity reports it in Rigid mode.
constexpr float RigidVelocityShare = 0.15f;

// Without a main camera camT keeps its earlier value, and Move looks again on its next call.
void UnitPlayer::FindCamera()
{
    cam = Engine::Camera::Main();
    if (cam)
        camT = cam->GetTransform();
}

// A yaw of 0 without a camera makes input follow the world axes.
float UnitPlayer::CameraYaw() const
{
    return camT ? camT->EulerAngles().y : 0;
}

void UnitPlayer::SetCamera()
{
    CameraControl::SetCameraPos(Position());
}

void UnitPlayer::Move(Vector2 direction)
{
    const Ref<ChargeAttack> charge = HeldChargeAttack();
    if (!TakesInput() || IsParalysis() || (charge && charge->IsMoveStunning()))
        return;
    if (!cam)
        FindCamera();

    velocity = TravelDirection(direction);
    if (movementMode == _MovementMode::Rigid)
        Travel(velocity);
    // Runs once per start of movement, until StopMove clears the flag.
    if (!moved) {
        if (uAnimation)
            uAnimation->IdleToMove();
        Kex::PlayerStartMove();
        // CountShot then brings this to 1 on the next shot, which is how ActivateAttackEffects
        // knows the first attack after a move.
        shootCountAfterMove = 0;
    }
    moved = true;
    // A unit whose turret is the body itself is left alone, since turning it would turn its aim
    // too.
    if (faceTravelDirection && rotateSpeed > 0 && turretObj != &GetTransform())
        FaceTravelDirection();
}

Vector3 UnitPlayer::TravelDirection(Vector2 input) const
{
    input = input.Normalized();
    const Vector3 onScreen{enabledMovementX ? input.x : 0, 0, enabledMovementZ ? input.y : 0};
    // Normalized again because a locked axis shortens the vector: input (1, 1) becomes (0.71,
    // 0.71), with z locked (0.71, 0, 0), and then (1, 0, 0), so the unit keeps its full speed.
    return (Quaternion::Euler(0, CameraYaw(), 0) * onScreen).Normalized();
}

void UnitPlayer::Travel(Vector3 direction)
{
    if (direction != Vector3::Zero)
        GetTransform().Translate(direction * moveSpeed * Engine::Time::Delta() * GetTotalSpeedMultiplier(),
                                 Engine::Space::World);
}

void UnitPlayer::FaceTravelDirection()
{
    // A turret that aims by itself keeps its world pose while the body turns under it.
    const bool holdTurret = (enableTurretRotate || !aimAtTravelDirection) && turretObj && turretObjParent;
    const Vector3 turretPosition = holdTurret ? turretObj->Position() : Vector3();
    const Quaternion turretRotation = holdTurret ? turretObj->Rotation() : Quaternion();

    // Angle is unsigned, 0 to 180, so the side comes from x: a velocity of (1, 0, 0) gives 90 and
    // (-1, 0, 0) gives -90.
    const float yaw = (velocity.x > 0 ? 1.0f : -1.0f) * Vector3::Angle(Vector3::Forward, velocity);
    Engine::Transform& body = GetTransform();
    body.SetRotation(
        Quaternion::Slerp(body.Rotation(), Quaternion::Euler(0, yaw, 0), Engine::Time::Delta() * rotateSpeed));

    if (holdTurret) {
        // Written after the body has turned, since that turn carries along whatever hangs under
        // it.
        turretObj->SetPositionAndRotation(turretPosition, turretRotation);
        turretObj->SetParent(turretObjParent);
    }
}

// May be called while standing, as Dash and Reequip do: the animation, the event and the charge
// all depend on moved, which is therefore cleared last.
void UnitPlayer::StopMove()
{
    if (moved && uAnimation)
        uAnimation->MoveToIdle();
    if (instantStop)
        velocity = Vector3::Zero;
    if (moved) {
        Kex::PlayerStopMove();
        // ChargeReady has already found a charge attack, so the held one is not null here. It
        // fires without a target.
        if (ChargeReady() && HeldChargeAttack()->ignoreAiming)
            HeldChargeAttack()->FireChargeAttack(nullptr);
    }
    moved = false;
}

void UnitPlayer::Brake()
{
    // Takes a share of the remaining speed: at a rate of 1 and a frame of 0.02 s, 0.02 * 1 * 5
    // removes a tenth.
    if (movementMode == _MovementMode::FreeForm)
        velocity = Vector3::Lerp(velocity, Vector3::Zero, Engine::Time::Delta() * activeBrakingRate * BrakingPerRate);
}

float UnitPlayer::GetVelocity() const
{
    if (movementMode == _MovementMode::FreeForm)
        return velocity.Magnitude() * GetTotalSpeedMultiplier();
    // Rigid mode reports from the buttons, not from the distance covered: a move speed of 6 at
    // multiplier 1 gives 0.9 while steering.
    const bool steering = Engine::Input::ButtonHeld("Horizontal") || Engine::Input::ButtonHeld("Vertical");
    return steering ? moveSpeed * GetTotalSpeedMultiplier() * RigidVelocityShare : 0;
}

float UnitPlayer::GetWeaponSpeedMul() const
{
    const Ref<Weapon> weapon = GetCurWeapon();
    return weapon ? weapon->movementFactor : 1;
}

float UnitPlayer::GetEffSpeedMultiplier() const
{
    return 1 + EffectFraction(EffectKey::MoveSpeed);
}

void UnitPlayer::KeepWithinLimit()
{
    const Vector3 position = Position();
    GetTransform().SetPosition({Engine::Math::Clamp(position.x, minPosX, maxPosX), position.y,
                                Engine::Math::Clamp(position.z, minPosZ, maxPosZ)});
}

void UnitPlayer::OnLateFrame()
{
    if (!uAnimation)
        return;
    Vector3 motion;
    // In Rigid mode velocity can outlast the stop when instantStop is off, so moved decides there.
    if (movementMode != _MovementMode::Rigid || moved)
        motion = velocity.Normalized() * moveSpeed * GetTotalSpeedMultiplier();
    // Turns world motion into the turret's frame: with the turret at yaw 90, motion along world x
    // becomes (0, 0, 1), which is forward.
    if (turretObj)
        motion = Quaternion::Euler(0, -turretObj->EulerAngles().y, 0) * motion;
    uAnimation->Move(motion.z, motion.x);
}

void UnitPlayer::Dash(Vector3 direction)
{
    if (!TakesInput())
        return;
    StopMove();
    restDashDuration = dashDuration;
    // Capped so that the invincible part does not outlast the dash.
    restDashInvincibleDuration = std::min(dashDuration, dashInvincibleDuration);
    lastDashDisplaced = 0;
    currentDashTime = 0;
    dashCollided = false;
    dashDirection = direction.Normalized();
    // Leaves before the status changes, as UpdateDash would have no time to run down and no
    // duration to divide by.
    if (!(restDashDuration > 0))
        return;
    status = Status::DashInvincible;
    if (uAnimation)
        uAnimation->Dash();
}

void UnitPlayer::UpdateDash()
{
    const float delta = Engine::Time::Delta();
    if (restDashInvincibleDuration > 0) {
        restDashInvincibleDuration -= delta;
        if (restDashInvincibleDuration <= 0)
            status = Status::Dash;
    }
    if (!(restDashDuration > 0))
        return;
    restDashDuration -= delta;
    if (restDashDuration <= 0) {
        // Set after the block above, so Normal wins when both timers end in the same call.
        status = Status::Normal;
        return;
    }

    currentDashTime += delta;
    // The curve gives the share covered so far, and the step is what was added since the last
    // call: over 10 units, 0.3 followed by 0.5 gives 3, then 5, so a step of 2.
    const float displaced = dashCurve.Evaluate(currentDashTime / dashDuration) * dashDistance;
    const float step = displaced - std::exchange(lastDashDisplaced, displaced);
    if (Engine::Physics::Raycast({Position(), dashDirection}, dashColliderRadius,
                                 Engine::Layers::Mask(Kex::GetLayerTerrain())))
        dashCollided = true;
    dashDirection.y = 0;
    if (!dashCollided)
        GetTransform().Translate(dashDirection.Normalized() * step, Engine::Space::World);
}

void UnitPlayer::Dash(float dashRange, float dur)
{
    StartSequence(_Dash(dashRange, dur));
}

Engine::Sequence UnitPlayer::_Dash(float dashRange, float dur)
{
    dashing = true;
    const Vector3 start = Position();
    // Fixed at the start along the unit's own forward axis, so turning during the dash does not
    // bend the path.
    const Vector3 end = GetTransform().TransformPoint({0, 0, dashRange});
    for (float t = 0; t < 1;) {
        GetTransform().SetPosition(Vector3::Lerp(start, end, t));
        // With no duration t reaches 1 after one pass, and the unit arrives on the next frame.
        t += dur > 0 ? Engine::Time::Delta() / dur : 1;
        co_await Engine::NextFrame();
    }
    // The last pass of the loop stops short of the end, so the exact position is set here.
    GetTransform().SetPosition(end);
    dashing = false;
}

void UnitPlayer::OnDebugDraw()
{
    const Vector3 center{(minPosX + maxPosX) / 2, Position().y, (minPosZ + maxPosZ) / 2};
    // Unbounded limits give an infinite or NaN center, which is not drawn.
    if (useLimit && showGizmo && center.IsFinite())
        Engine::DebugLines::DrawBox(center, {maxPosX - minPosX, 0, maxPosZ - minPosZ}, {}, Color::Blue);
}

} // namespace Kestrix
