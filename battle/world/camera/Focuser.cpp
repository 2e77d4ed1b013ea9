/*
 * Runs a focus as a countdown. Run waits out the delay, then Begin either refuses or sets
 * restFocusTime to the length of all three phases, freezes the player and the units and hides the
 * joystick. OnFrame counts down through Advance, where StepCameraPoint turns the time left into a
 * point for CameraControl. Finish tells the listeners, then releases the camera and the joystick
 * unless a new focus has begun.
 */
#include "battle/world/camera/Focuser.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/units/UnitTracker.h"
#include "battle/world/camera/CameraControl.h"
#include "battle/world/input/KexJoystick.h"

namespace Kestrix {
namespace {

constexpr int BeforeTheRig = -1;
/// Seconds that a kept hold still lasts after Return.
constexpr float HoldSlack = 0.1f;

} // namespace

ENGINE_TYPE(Focuser, Engine::Component);

void Focuser::Describe(Engine::Type<Focuser>& type)
{
    type.Order(BeforeTheRig)
        .Field("focusOnStart", &Focuser::focusOnStart)
        .Field("focusStay", &Focuser::focusStay)
        .Field("focusArea", &Focuser::focusArea)
        .Field("focusDelay", &Focuser::focusDelay)
        .Field("focusDuration", &Focuser::focusDuration)
        .Field("focusCurve", &Focuser::focusCurve)
        .Field("keepFocusDuration", &Focuser::keepFocusDuration)
        .Field("focusReturnDuration", &Focuser::focusReturnDuration)
        .Field("focusReturnCurve", &Focuser::focusReturnCurve)
        .Field("focusOffset", &Focuser::focusOffset)
        .Method("Run", &Focuser::Run)
        .Method("Return", &Focuser::Return)
        .Method("AddOnFinish", &Focuser::AddOnFinish)
        .Holds(&Focuser::onFinish);
}

void Focuser::OnStart()
{
    if (focusOnStart)
        Run();
}

void Focuser::Run()
{
    restFocusDelay = focusDelay;
    if (restFocusDelay <= 0)
        Begin();
}

void Focuser::OnFrame()
{
    if (restFocusDelay > 0 && (restFocusDelay -= Engine::Time::Delta()) <= 0)
        Begin();
    if (restFocusTime > 0)
        Advance();
}

void Focuser::Begin()
{
    const float total = focusDuration + keepFocusDuration + focusReturnDuration;
    const Ref<UnitPlayer> player = GameControl::GetPlayer();
    // Written as a negation so that a NaN total is refused too.
    if (!(total > 0) || !player || player->IsDead() || !focusArea) {
        Refuse();
        return;
    }
    restFocusTime = total;
    // A copy for this focus, so that Return can end the hold without changing the setting for the
    // next one.
    _focusStay = focusStay;
    _holding = false;
    player->WaitPerform(total, true);
    cameraPosBackup = player->Position();
    for (const Ref<Unit>& unit : UnitTracker::allUnitList.Snapshot()) {
        if (unit)
            unit->WaitPerform(total, true);
    }
    KexJoystick::Hide();
}

void Focuser::Advance()
{
    restFocusTime -= Engine::Time::Delta();
    if (focusArea)
        CameraControl::ManualFocus(StepCameraPoint(focusArea->TransformPoint(focusOffset)));
    if (!focusArea || !(restFocusTime > 0))
        Finish();
}

Vector3 Focuser::StepCameraPoint(Vector3 focusPoint)
{
    const bool keptInHold = _holding && _focusStay;
    // With phases of 1, 2 and 1 seconds the clock starts at 4: above 3 it pans out, halfway at
    // 3.5, then it holds, and from 1 on it pans back. The _holding test keeps a rewound clock out
    // of this branch when keepFocusDuration is shorter than HoldSlack.
    if (!_holding && restFocusTime > keepFocusDuration + focusReturnDuration) {
        const float elapsed = focusDuration + keepFocusDuration + focusReturnDuration - restFocusTime;
        return Vector3::Lerp(cameraPosBackup, focusPoint, focusCurve.Evaluate(elapsed / focusDuration));
    }
    if (!keptInHold && restFocusTime >= 0 && restFocusTime <= focusReturnDuration) {
        const float progress =
            focusReturnDuration > 0 ? (focusReturnDuration - restFocusTime) / focusReturnDuration : 1;
        return Vector3::Lerp(focusPoint, cameraPosBackup, focusReturnCurve.Evaluate(progress));
    }
    _holding = true;
    // Rewinding the clock every frame keeps the hold going until Return; then the slack runs out
    // and the pan back starts from its beginning.
    if (_focusStay)
        restFocusTime = focusReturnDuration + HoldSlack;
    return focusPoint;
}

/// A focus in progress goes on, and gives the joystick back at its own end: cutting it short here would leave the
/// joystick hidden, since only the focus that hid it shows it again.
void Focuser::Refuse()
{
    Engine::Guarded([this] { onFinish(); });
    CameraControl::StopManualFocus();
}

void Focuser::Finish()
{
    // Cleared before the listeners run, so that a value above 0 afterwards can only come from a
    // focus begun meanwhile.
    restFocusTime = 0;
    Engine::Guarded([this] { onFinish(); });
    if (restFocusTime > 0) // A listener has begun the next focus.
        return;
    CameraControl::StopManualFocus();
    KexJoystick::Show();
}

} // namespace Kestrix
