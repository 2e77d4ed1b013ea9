/*
 * Drives the camera rig through one static instance, which OnCreate sets and the static operations
 * use. The rig object carries the position: OnFrame puts it on a held manual focus point, or else
 * eases it towards the player within the limits. The child camera carries the rest in local space:
 * Shake writes x and y and ZoomToward writes z, so neither overwrites the other. Blur fades run as
 * sequences on the rig, apart from OnFrame.
 */
#include "battle/world/camera/CameraControl.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "engine/core/DebugLines.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraBlur.h"
#include "engine/media/AudioListener.h"

namespace Kestrix {
namespace {

namespace Math = Engine::Math;

constexpr float FullBlur = 2;
constexpr float BlurFadeRate = 4; ///< Fades a real second.
constexpr float ShakeScale = 0.5f;
constexpr float ShakeDecayRate = 5;

const Engine::ResetHook reset([] { CameraControl::instance = nullptr; });

// Steps by unscaled time, so the game's time scale does not slow a fade. At 0.0625 seconds a frame
// progress grows by 0.25, which gives four steps; the exact target is written after the loop,
// which never reaches it.
Engine::Sequence FadeBlurRoutine(Ref<Engine::CameraBlur> blur, float startValue, float targetValue)
{
    blur->SetEnabled(true);
    for (float progress = 0; progress < 1;) {
        blur->blurSize = Math::Lerp(startValue, targetValue, progress);
        progress += BlurFadeRate * Engine::Time::UnscaledDelta();
        co_await Engine::NextFrame();
    }
    blur->blurSize = targetValue;
    if (blur && (targetValue == 0 || targetValue == 1))
        blur->SetEnabled(targetValue == 1);
}

} // namespace

ENGINE_TYPE(CameraControl, Engine::Component);

void CameraControl::Describe(Engine::Type<CameraControl>& type)
{
    type.Field("trackSpeed", &CameraControl::trackSpeed)
        .Field("posOffset", &CameraControl::posOffset)
        .Field("enableLimit", &CameraControl::enableLimit)
        .Field("minPosX", &CameraControl::minPosX)
        .Field("minPosZ", &CameraControl::minPosZ)
        .Field("maxPosX", &CameraControl::maxPosX)
        .Field("maxPosZ", &CameraControl::maxPosZ)
        .Field("zoomFactor", &CameraControl::zoomFactor)
        .Field("enableDynamicZoom", &CameraControl::enableDynamicZoom)
        .Field("zoomVelocityFactor", &CameraControl::zoomVelocityFactor)
        .Field("zoomSpeed", &CameraControl::zoomSpeed)
        .Field("shakeMultiplier", &CameraControl::shakeMultiplier)
        .Field("showGizmo", &CameraControl::showGizmo)
        .Holds(&CameraControl::cam, &CameraControl::blurEffect);
}

Ref<Engine::Camera> CameraControl::GetMainCamera()
{
    return instance ? instance->cam : nullptr;
}

void CameraControl::SetZoomFactor(float zoomFactor)
{
    if (instance)
        instance->zoomFactor = zoomFactor;
}

void CameraControl::SetCameraPos(Vector3 pos)
{
    if (instance)
        instance->GetTransform().SetPosition(pos + instance->posOffset);
}

void CameraControl::ManualFocus(Vector3 pos)
{
    if (!instance)
        return;
    // Only stored here: the rig moves in OnFrame and stays on this point until StopManualFocus, so
    // a moving focus has to be sent again every frame.
    instance->manualFocusPos = pos;
    instance->manualFocus = true;
}

void CameraControl::StopManualFocus()
{
    if (instance)
        instance->manualFocus = false;
}

void CameraControl::TurnBlurOn()
{
    if (instance)
        FadeBlur(instance->blurEffect, 0, FullBlur);
}

void CameraControl::TurnBlurOff()
{
    if (instance)
        FadeBlur(instance->blurEffect, FullBlur, 0);
}

void CameraControl::FadeBlur(Ref<Engine::CameraBlur> blur, float startValue, float targetValue)
{
    if (instance && blur)
        instance->StartSequence(FadeBlurRoutine(std::move(blur), startValue, targetValue));
}

void CameraControl::CameraShake(float magnitude)
{
    // A NaN or infinite magnitude would never fade, because Shake only multiplies it. A magnitude
    // of 1 becomes 0.5 here and, with shakeMultiplier at 0.5, gives offsets of up to 0.25 either
    // way.
    if (instance && magnitude != 0 && std::isfinite(magnitude))
        instance->camShakeMagnitude = magnitude * ShakeScale;
}

void CameraControl::OnCreate()
{
    instance = this;
    cam = GetComponentInChildren<Engine::Camera>();
    if (cam) {
        // Every later zoom is a multiple of these two values, so they must be read before
        // ZoomToward first changes the camera.
        defaultZoom = cam->GetTransform().LocalPosition().z;
        defaultZoomOrtho = cam->orthographicSize;
        YieldToOtherListeners();
    }
    blurEffect = GetComponentInChildren<Engine::CameraBlur>();
    if (blurEffect)
        blurEffect->SetEnabled(false);
}

void CameraControl::YieldToOtherListeners() const
{
    const Ref<Engine::AudioListener> own = cam->GetComponent<Engine::AudioListener>();
    if (!own)
        return;
    for (const Ref<Engine::AudioListener>& listener : Engine::SceneObject::FindAll<Engine::AudioListener>()) {
        if (listener != own) {
            own->SetEnabled(false);
            Engine::Log::Warning("There is already exist an audio listener");
        }
    }
}

void CameraControl::OnEnable()
{
    Kex::onCameraShakeE.Add({this, &CameraControl::CameraShake});
}

void CameraControl::OnDisable()
{
    Kex::onCameraShakeE.Remove({this, &CameraControl::CameraShake});
}

void CameraControl::OnStart()
{
    // Starts on the player instead of gliding in from the rig's place in the scene. The limits are
    // not applied here; Follow brings them in.
    if (const Ref<UnitPlayer> player = GameControl::GetPlayer(); player && trackSpeed > 0)
        GetTransform().SetPosition(player->Position() + posOffset);
}

void CameraControl::OnFrame()
{
    // The random offset does not depend on the frame time, so without this check the camera would
    // go on jittering while time stands still.
    if (cam && Engine::Time::Scale() > 0)
        Shake();

    const Ref<UnitPlayer> player = manualFocus ? nullptr : GameControl::GetPlayer();
    if (manualFocus)
        GetTransform().SetPosition(manualFocusPos + posOffset);
    else if (player)
        Follow(player->Position());

    if (cam && player) {
        // With zoomVelocityFactor at 3, a speed of 1.5 gives 1 + 0.5 = 1.5, so a default z of -10
        // eases towards -15.
        const float factor = enableDynamicZoom ? 1 + player->GetVelocity() / zoomVelocityFactor : zoomFactor;
        ZoomToward(defaultZoom * factor, defaultZoomOrtho * factor);
    } else if (cam) {
        // With the current size as its own target the orthographic size stays put; only the
        // distance returns to its default. Manual focus ends up here too, since it leaves player
        // null.
        ZoomToward(defaultZoom, cam->orthographicSize);
    }
}

void CameraControl::Shake()
{
    const auto offset = [this] { return shakeMultiplier * camShakeMagnitude * (2 * Engine::Random::Value() - 1); };
    Engine::Transform& camT = cam->GetTransform();
    camT.SetLocalPosition({offset(), offset(), camT.LocalPosition().z});
    // The loss follows the frame time: at 0.02 seconds a frame, 90 percent of the magnitude is
    // left for the next one.
    camShakeMagnitude *= 1 - ShakeDecayRate * Engine::Time::Delta();
}

void CameraControl::Follow(Vector3 point)
{
    Vector3 target = point + posOffset;
    // Clamped after the offset is added, so the limits bound the rig and not the player: with an
    // offset of 2 and maxPosX at 30, a player at x 29 gives 31 and the rig aims for 30.
    if (enableLimit)
        target = {Math::Clamp(target.x, minPosX, maxPosX), target.y, Math::Clamp(target.z, minPosZ, maxPosZ)};
    GetTransform().SetPosition(Vector3::Lerp(GetTransform().Position(), target, Engine::Time::Delta() * trackSpeed));
}

void CameraControl::ZoomToward(float distance, float size)
{
    // A zoomVelocityFactor of 0 makes the factor infinite or NaN. Once stored, such a value would
    // stay, as each Lerp starts from the current one.
    if (!std::isfinite(size))
        return;
    const float share = Engine::Time::Delta() * zoomSpeed;
    Engine::Transform& camT = cam->GetTransform();
    camT.SetLocalPosition(camT.LocalPosition().WithZ(Math::Lerp(camT.LocalPosition().z, distance, share)));
    cam->orthographicSize = Math::Lerp(cam->orthographicSize, size, share);
}

void CameraControl::OnDebugDraw()
{
    if (!enableLimit || !showGizmo)
        return;
    const float height = GetTransform().Position().y;
    const auto limits = Engine::Bounds::FromMinMax({minPosX, height, minPosZ}, {maxPosX, height, maxPosZ});
    Engine::DebugLines::DrawBox(limits.center, limits.Size(), {}, Color::Cyan);
}

} // namespace Kestrix
