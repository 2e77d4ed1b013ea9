/*
 * Chooses whom the player aims at and turns the body or turret that way. OnFrame runs AutoFiring,
 * which picks a hostile, announces it and, while the player stands still, turns the body and pulls
 * the trigger. Mouse and D-pad both become a point on the screen, which TurretAim makes into a
 * rotation about the vertical. AimOnScreen does the same for the body and raises `aiming`, which
 * keeps AutoFiring from turning and firing until StopAim lowers it.
 */
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/control/GameSettings.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/units/UnitTracker.h"
#include "battle/world/indicators/AimTargetIndicator.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"

namespace Kestrix {

namespace {

/// Auto-aim sights from here, along the world's x axis whichever way the player faces.
constexpr Vector3 SightOffset{0.8f, 0, 0};
// Degrees.
constexpr float FiringCone = 1;
constexpr float NewTargetTurn = 3;

constexpr float ManualAimSpeed = 15;
constexpr float DPadReachInPixels = 100;

// The step is a share of the remaining angle: a frame of 0.02 seconds covers 0.3 of it, so the
// turn slows as it nears the goal.
Quaternion EaseAim(Quaternion from, Quaternion to)
{
    return Quaternion::Slerp(from, to, Engine::Time::Delta() * ManualAimSpeed);
}

} // namespace

void UnitPlayer::AutoFiring()
{
    // Read again at every call, so a changed setting works from the next frame.
    aimCondition = static_cast<AimCondition>(GameSettings::GetSetting("AimCondition"));
    autoAimTarget = ChooseAimTarget();
    // A target kept by the Smart condition may have died since it was chosen. Clearing it lets the
    // next frame look for a new one.
    if (autoAimTarget && (autoAimTarget->IsDead() || autoAimTarget->aimLevel == AimLevel::None)) {
        autoAimTarget = nullptr;
        return;
    }

    AimTargetIndicator::SetTarget(autoAimTarget);
    Kex::BeenAimed(autoAimTarget);
    if (enableAutoFiring && !moved && !aiming && autoAimTarget)
        TurnAndFireAt(*autoAimTarget);
}

Ref<Unit> UnitPlayer::ChooseAimTarget()
{
    // Smart stays with its target while the player stands still, and picks the nearest again once
    // the player moves.
    if (aimCondition == AimCondition::Smart && !moved && autoAimTarget)
        return autoAimTarget;
    switch (aimCondition) {
    case AimCondition::Smart:
    case AimCondition::Nearest: return UnitTracker::GetNearestHostile(this, Position(), GetRange(), {}, true);
    case AimCondition::Weakest: return UnitTracker::GetWeakestHostile(this, Position(), GetRange(), true);
    default: return nullptr;
    }
}

void UnitPlayer::TurnAndFireAt(Unit& aimTarget)
{
    Engine::Transform& body = GetTransform();
    // Flattened, so that a height difference does not count against the firing cone.
    const Vector3 toTarget = (aimTarget.Position() - (Position() + SightOffset)).WithY(0);
    // Tested before this frame's turn, so the shot depends on the facing reached so far.
    if (CanFire() == Readiness::Ready && Vector3::Angle(toTarget, body.Forward()) <= FiringCone)
        FireWeapon();

    // From 10 to 12 degrees is a turn of 2, and nothing is reported; from 10 to 14 it is 4, and
    // Kex hears of the target.
    const float yawBefore = body.EulerAngles().y;
    body.SetRotation(
        Quaternion::Slerp(body.Rotation(), Quaternion::LookRotation(toTarget), Engine::Time::Delta() * rotateSpeed));
    // The plain difference of two readings, so any turn across north counts.
    if (std::abs(body.EulerAngles().y - yawBefore) <= NewTargetTurn)
        return;
    const Ref<Weapon> weapon = GetCurWeapon();
    if (weapon && !weapon->shootPointList.IsEmpty() && weapon->shootPointList[0]) {
        const Vector3 muzzle = weapon->shootPointList[0]->Position();
        // The target point is raised or lowered to the muzzle's height, which keeps the reported
        // line level.
        Kex::ShootTargetChanged(muzzle, aimTarget.Position().WithY(muzzle.y), aimTarget.GetTransform());
    }
}

void UnitPlayer::AimTurretMouse(Vector3 mousePos)
{
    if (!TakesInput() || !enableTurretRotate || !turretObj)
        return;
    // When no aim can be found, the turret stays as it was.
    if (const std::optional<Quaternion> aim = TurretAim(mousePos))
        turretObj->SetRotation(smoothTurretRotation ? EaseAim(turretObj->Rotation(), *aim) : *aim);
}

std::optional<Quaternion> UnitPlayer::TurretAim(Vector3 screenPoint)
{
    if (turretAimMode == _TurretAimMode::ScreenSpace)
        return ScreenSpaceAim(screenPoint);
    const Ref<Engine::Camera> camera = Engine::Camera::Main();
    if (turretAimMode != _TurretAimMode::Raycast || !camera)
        return std::nullopt;
    // Only terrain stops the ray, so pointing at a unit aims at the ground behind it.
    const auto hit = Engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint.XY()), Engine::Math::Infinity,
                                              Engine::Layers::Mask(Kex::GetLayerTerrain()));
    if (!hit)
        return std::nullopt;
    return Quaternion::LookRotation((hit->point - Position()).WithY(0));
}

/// The screen's corner without a camera.
Vector3 UnitPlayer::ScreenPosition()
{
    if (!cam)
        FindCamera();
    return cam ? cam->WorldToScreenPoint(Position()) : Vector3::Zero;
}

// The angle is measured from the screen's up, clockwise, and added to the camera's yaw. An offset
// of (50, 0) gives 90, and (-30, 30) gives -45. Straight down gives -180, the same heading as 180.
Quaternion UnitPlayer::ScreenSpaceAim(Vector3 screenPoint)
{
    const Vector2 offset = (screenPoint - ScreenPosition()).XY();
    const float clockwise = (offset.x > 0 ? 1.0f : -1.0f) * Vector2::Angle(Vector2::Up, offset);
    return Quaternion::Euler(0, CameraYaw() + clockwise, 0);
}

// The input's length drops out: with the player at (400, 300), a direction of (0, 3) aims at (400,
// 400).
void UnitPlayer::AimTurretDPad(Vector2 direction)
{
    AimTurretMouse(Vector3::From(ScreenPosition().XY() + direction.Normalized() * DPadReachInPixels));
}

void UnitPlayer::AimOnScreen(Vector3 pos)
{
    if (!TakesInput() || moved)
        return;
    aiming = true;
    Engine::Transform& body = GetTransform();
    // This runs at every call while aiming, so the check on the instance keeps it to one arrow.
    if (aimArrow && !aimArrowInstance)
        aimArrowInstance = Engine::Instantiate(aimArrow, body.Position(), body.Rotation(), body);
    body.SetRotation(EaseAim(body.Rotation(), ScreenSpaceAim(pos)));
}

void UnitPlayer::StopAim()
{
    aiming = false;
    // The field is emptied along with the arrow, so the next AimOnScreen makes a new one.
    Engine::Destroy(std::exchange(aimArrowInstance, nullptr));
    // A release while the weapon is not ready fires nothing, and no shot is kept for later.
    if (CanFire() == Readiness::Ready)
        FireWeapon();
}

} // namespace Kestrix
