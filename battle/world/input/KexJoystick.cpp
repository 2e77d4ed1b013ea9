/*
 * Turns a single touch or the mouse into a clamped drag value and detects swipes when the pointer
 * is released. Each frame OnFrame polls the pointer and leads it through begin, stay and end, with
 * the touched flag marking a drag in progress. Staying records the unclamped drags in a ring, and
 * the end searches that ring for a fast outward crossing of the slide limit. The static calls
 * reach whichever joystick started last.
 */
#include "battle/world/input/KexJoystick.h"

#include "battle/core/control/GameControl.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/canvas/Canvas.h"

namespace Kestrix {
namespace {

Ref<KexJoystick> instance;
const Engine::ResetHook reset([] { instance = nullptr; });

std::optional<Vector2> Pointer()
{
    // Exactly one touch counts; with none or several, the left mouse button decides.
    if (Engine::Input::TouchCount() == 1)
        return Engine::Input::GetTouch(0).position;
    return Engine::Input::MouseHeld(0) ? std::optional(Engine::Input::MousePosition()) : std::nullopt;
}

} // namespace

ENGINE_TYPE(KexJoystick, Engine::Component);

void KexJoystick::Describe(Engine::Type<KexJoystick>& type)
{
    type.Field("dragLimit", &KexJoystick::dragLimit)
        .Field("slideLimit", &KexJoystick::slideLimit)
        .Field("joystickCanvas", &KexJoystick::joystickCanvas)
        .Field("joystickBase", &KexJoystick::joystickBase)
        .Field("invalidBeginArea", &KexJoystick::invalidBeginArea)
        .Field("initialPos", &KexJoystick::initialPos)
        .Field("holdingTimeThreshold", &KexJoystick::holdingTimeThreshold)
        .Field("holdingOffsetLimit", &KexJoystick::holdingOffsetLimit)
        .Field("deltaHistoryFrame", &KexJoystick::deltaHistoryFrame)
        .Field("slideSpeedThreshold", &KexJoystick::slideSpeedThreshold)
        .Holds(&KexJoystick::canvasCamera);
}

void KexJoystick::SetShown(bool shown)
{
    if (!instance)
        return;
    if (instance->joystickBase)
        instance->joystickBase->Owner().SetActive(shown);
    instance->Owner().SetActive(shown);
}

bool KexJoystick::IsAvailable()
{
    return instance && instance->Owner().ActiveSelf();
}

void KexJoystick::OnStart()
{
    instance = this;
    // The ring's size is fixed here, so a later change of deltaHistoryFrame has no effect. Zero or
    // less leaves it empty, which turns swipes off.
    deltaHistory.assign(std::max(deltaHistoryFrame, 0), {});
    if (const Ref<Engine::Canvas> canvas = Engine::Canvas::Above(joystickCanvas))
        canvasCamera = canvas->EventCamera();
    Rest();
}

void KexJoystick::OnFrame()
{
    if (GameControl::IsGamePaused())
        return;
    // The frame that begins a drag takes no sample; the value follows from the next frame on.
    if (const std::optional<Vector2> pointer = Pointer()) {
        if (touched)
            OnTouchStay(*pointer);
        else
            MaybeTouchBegin(*pointer);
    } else if (std::exchange(touched, false)) {
        OnTouchEnd();
    }
    if (joystickBase)
        joystickBase->SetLocalPosition(Vector3::From(ToCanvas(screenPos)));
}

bool KexJoystick::MaybeTouchBegin(Vector2 position)
{
    // A refused press leaves touched false, so it is tested again each frame, and a pointer held
    // down while sliding out of the area begins a drag there.
    for (const Ref<Engine::RectTransform>& area : invalidBeginArea) {
        if (area && Engine::RectTransformUtility::RectangleContainsScreenPoint(*area, position, canvasCamera))
            return false;
    }
    OnTouchBegan(position);
    touched = true;
    return true;
}

void KexJoystick::OnTouchBegan(Vector2 position)
{
    screenPos = position;
    deltaHistoryIndex = 0;
    // Zeroed samples have z = 0 and count as inside the circle, so nothing from the previous drag
    // can pass for a swipe in this one.
    std::fill(deltaHistory.begin(), deltaHistory.end(), Vector3::Zero);
    slideDirection = {};
}

void KexJoystick::OnTouchStay(Vector2 position)
{
    stayPosition = position;
    const Vector2 drag = ToCanvas(position) - ToCanvas(screenPos);
    // The sample keeps the full drag and the value is clamped afterwards. With the default limits,
    // a drag of (120, 0) is stored as (120, 0, 1) and gives a value of (50, 0). The test for empty
    // also keeps Sample from taking a remainder by zero.
    if (!deltaHistory.empty())
        Sample(deltaHistoryIndex++) = Vector3::From(drag, drag.Magnitude() > static_cast<float>(slideLimit) ? 1 : 0);
    value = Vector2::ClampMagnitude(drag, static_cast<float>(dragLimit));
    GetTransform().SetLocalPosition(Vector3::From(value));
}

void KexJoystick::OnTouchEnd()
{
    Rest();
    FindSwipe();
}

void KexJoystick::Rest()
{
    GetTransform().SetLocalPosition({});
    // An initialPos of (0.2, 0.3) on a 1920 by 1080 screen rests the base at (384, 324).
    screenPos = Vector2::Scale(initialPos, Engine::Screen::Size());
    value = {};
}

Vector2 KexJoystick::ToCanvas(Vector2 screenPoint) const
{
    if (!joystickCanvas)
        return screenPoint;
    return Engine::RectTransformUtility::ScreenPointToLocalPoint(*joystickCanvas, screenPoint, canvasCamera)
        .value_or(Vector2::Zero);
}

/// From the newest pair to the oldest, so the oldest crossing wins. The first pair reads the slot after the newest.
void KexJoystick::FindSwipe()
{
    const Vector2 screen = Engine::Screen::Size();
    // Stops where the ring's memory ends: after 12 samples in a ring of 10, the last pair is 3 and
    // 2. The floor of 1 keeps number - 1 from going negative, and with an empty ring the loop
    // never runs.
    const int oldest = std::max(1, deltaHistoryIndex - static_cast<int>(deltaHistory.size()) + 1);
    for (int number = deltaHistoryIndex; number >= oldest; --number) {
        const Vector3 current = Sample(number), previous = Sample(number - 1);
        Vector3 step = current - previous;
        // Scales horizontal steps down by the aspect ratio. At 1920 by 1080 a sideways step of 80
        // counts as 45 and misses the default threshold of 50, while a vertical 80 passes.
        step.x /= screen.x / screen.y;
        if (current.z > previous.z && step.Magnitude() >= slideSpeedThreshold) {
            slideNotified = true;
            // The whole drag from where the touch began, neither normalized nor clamped.
            slideDirection = current.XY();
        }
    }
}

} // namespace Kestrix
