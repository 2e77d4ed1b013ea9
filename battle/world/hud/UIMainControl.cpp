/*
 * Connects input, pausing and screen fades to the battle. On each playing frame it reads the
 * devices and sends moves, weapon changes, aim and shots to the current player. Pause, game-over
 * and restart events arrive through handlers added on enable and removed on disable. Work that
 * spans frames runs as sequences on the live instance, timed by the real clock because a pause
 * sets the time scale to zero.
 */
#include "battle/world/hud/UIMainControl.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/world/camera/CameraControl.h"
#include "battle/world/hud/UI.h"
#include "battle/world/input/KexSimpleInput.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/CameraBlur.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasScaler.h"

namespace Kestrix_UI {

using Engine::CanvasScaler;
using Kestrix::CameraControl;
using Kestrix::GameControl;
using Kestrix::Kex;
using Kestrix::KexJoystick;
using Kestrix::KexSimpleInput;
using Kestrix::UnitPlayer;
namespace Input = Engine::Input;

namespace {

constexpr float PauseBlur = 2;
constexpr float ResumeSeconds = 0.25f;
constexpr float GameOverSeconds = 0.1f;
constexpr float BlackFadeSeconds = 0.5f;
constexpr float WheelCooldown = 0.15f;
constexpr float JoystickDeadZone = 1; ///< Canvas units.

const Engine::ResetHook reset([] { UIMainControl::instance = nullptr; });

// The handles are taken by value because the sequence outlives the call that starts it. The fade
// runs from the opposite end, whatever the group's present alpha: a fade in starts at 0, a fade
// out at 1.
Engine::Sequence Fade(Ref<Engine::CanvasGroup> group, float duration, Ref<Engine::SceneObject> object, bool in)
{
    const float target = in ? 1 : 0;
    if (in)
        UI::SetShown(object, true);
    // A duration of zero or less skips the loop, and with it the division, and goes straight to
    // the target. The group is tested on each pass since it may disappear between frames.
    for (float t = 0; t < 1 && duration > 0 && group;) {
        group->SetAlpha(Engine::Math::Lerp(1 - target, target, t));
        t += Engine::Time::UnscaledDelta() * (1 / duration);
        co_await Engine::NextFrame();
    }
    // The loop ends once t reaches 1 without drawing that value, so the exact target is set here.
    if (group)
        group->SetAlpha(target);
    if (!in)
        UI::SetShown(object, false);
}

void Steer(UnitPlayer& player)
{
    // Held keys win over the joystick. With neither in use the player must be told to stop.
    if (Input::ButtonHeld("Horizontal") || Input::ButtonHeld("Vertical"))
        player.Move({Input::AxisRaw("Horizontal"), Input::AxisRaw("Vertical")});
    else if (KexSimpleInput::instance && KexSimpleInput::instance->Value().Magnitude() > JoystickDeadZone)
        player.Move(KexSimpleInput::instance->Value());
    else
        player.StopMove();
}

/// Each of these buttons includes its mouse button.
void PressButtons(UnitPlayer& player)
{
    // A weapon with continuous fire shoots on each frame the button is held; another needs a new
    // press for each shot.
    if ((player.ContinousFire() && Input::ButtonHeld("Fire1")) || Input::ButtonPressed("Fire1"))
        player.FireWeapon();
    if (Input::ButtonPressed("Fire2"))
        player.FireAbility();
    if (Input::ButtonPressed("Fire3"))
        player.FireAbilityAlt();
}

} // namespace

ENGINE_TYPE(UIMainControl, Engine::Component);

void UIMainControl::Describe(Engine::Type<UIMainControl>& type)
{
    using T = UIMainControl;
    type.Field("enableMouseNKeyInput", &T::enableMouseNKeyInput)
        .Field("enableHPOverlay", &T::enableHPOverlay)
        .Field("enableTextOverlay", &T::enableTextOverlay)
        .Field("listAllAbility", &T::listAllAbility)
        .Field("enableItemSelectTab", &T::enableItemSelectTab)
        .Field("showContinueButtonWhenLost", &T::showContinueButtonWhenLost)
        .Field("uiBlurEffect", &T::uiBlurEffect)
        .Field("blackScreen", &T::blackScreen)
        .Field("limitScale", &T::limitScale)
        .Field("scalerList", &T::scalerList)
        .Method("PrevWeapon", &T::PrevWeapon)
        .Method("NextWeapon", &T::NextWeapon)
        .Holds(&T::_darkening);
}

float UIMainControl::GetScaleFactor()
{
    // With no usable first scaler, pixels and canvas units count as equal.
    if (!instance || instance->scalerList.IsEmpty() || !instance->scalerList[0])
        return 1;
    const CanvasScaler& scaler = *instance->scalerList[0];
    // This mode goes by height: a reference of 720 on a 1080-pixel screen gives about 0.67 units
    // per pixel. In the other modes a scale factor of 2 gives 0.5.
    if (scaler.GetScaleMode() == CanvasScaler::ScaleMode::ScaleWithScreenSize)
        return scaler.ReferenceResolution().y / Engine::Screen::Size().y;
    return 1 / scaler.ScaleFactor();
}

void UIMainControl::PauseGame()
{
    if (!instance)
        return;
    // Marks a resume still waiting as out of date, so it will not restart time under this pause.
    ++instance->_pauseCount;
    CameraControl::FadeBlur(instance->uiBlurEffect, 0, PauseBlur);
    CameraControl::TurnBlurOn();
    GameControl::PauseGame();
    KexJoystick::Hide();
    Engine::Time::SetScale(0);
}

void UIMainControl::ResumeGame()
{
    if (instance)
        instance->StartSequence(instance->_ResumeGame());
}

Engine::Sequence UIMainControl::_ResumeGame()
{
    // If the count is 3 here and a pause makes it 4 during the wait, the comparison below fails
    // and time stays stopped.
    const unsigned pausesBefore = _pauseCount;
    CameraControl::FadeBlur(uiBlurEffect, PauseBlur, 0);
    CameraControl::TurnBlurOff();
    GameControl::ResumeGame();
    KexJoystick::Show();
    // Has to be a real-time wait, as scaled time is still standing at zero.
    co_await Engine::RealSeconds(ResumeSeconds);
    if (_pauseCount == pausesBefore) // Or time would run under a later pause.
        Engine::Time::SetScale(1);
}

void UIMainControl::TogglePause()
{
    // In a state that is neither playing nor paused, nothing happens.
    if (GameControl::IsGamePlaying())
        PauseGame();
    else if (GameControl::IsGamePaused())
        ResumeGame();
}

void UIMainControl::FadeOut(float duration)
{
    if (instance)
        FadeOut(instance->blackScreen, duration);
}

void UIMainControl::FadeIn(float duration)
{
    if (instance)
        FadeIn(instance->blackScreen, duration);
}

void UIMainControl::FadeOut(Ref<Engine::CanvasGroup> group, float duration, Ref<Engine::SceneObject> object)
{
    if (instance)
        instance->StartSequence(Fade(std::move(group), duration, std::move(object), false));
}

void UIMainControl::FadeIn(Ref<Engine::CanvasGroup> group, float duration, Ref<Engine::SceneObject> object)
{
    if (instance)
        instance->StartSequence(Fade(std::move(group), duration, std::move(object), true));
}

Engine::Sequence UIMainControl::WaitForRealSeconds(float time)
{
    // Zero or a negative time completes without a wait.
    if (time > 0)
        co_await Engine::RealSeconds(time);
}

void UIMainControl::PrevWeapon()
{
    if (const Ref<UnitPlayer> player = GameControl::GetPlayer())
        player->ScrollWeapon(-1);
}

void UIMainControl::NextWeapon()
{
    if (const Ref<UnitPlayer> player = GameControl::GetPlayer())
        player->ScrollWeapon(1);
}

void UIMainControl::OnEnable()
{
    Kex::onGamePauseE.Add({this, &UIMainControl::OnGamePause});
    Kex::onGameOverE.Add({this, &UIMainControl::OnGameOver});
    Kex::onGameRestartE.Add({this, &UIMainControl::OnGameRestart});
}

void UIMainControl::OnDisable()
{
    // Must mirror OnEnable pair by pair, or a disabled controller would still receive the events.
    Kex::onGamePauseE.Remove({this, &UIMainControl::OnGamePause});
    Kex::onGameOverE.Remove({this, &UIMainControl::OnGameOver});
    Kex::onGameRestartE.Remove({this, &UIMainControl::OnGameRestart});
}

void UIMainControl::OnStart()
{
    for (const Ref<CanvasScaler>& scaler : scalerList) {
        if (!limitScale || !scaler)
            continue;
        // A 1280-wide design on a 1920-wide screen keeps its pixel size; on a 1024-wide screen it
        // scales with the screen. The width is read once, at start, and GetScaleFactor follows the
        // mode chosen here for the first scaler.
        const bool fits = scaler->ReferenceResolution().x <= Engine::Screen::Size().x;
        scaler->SetScaleMode(fits ? CanvasScaler::ScaleMode::ConstantPixelSize
                                  : CanvasScaler::ScaleMode::ScaleWithScreenSize);
    }
}

void UIMainControl::OnFrame()
{
    const Ref<UnitPlayer> player = GameControl::GetPlayer();
    // Also holds back the wheel's cooldown, which runs only inside ScrollWeapon.
    if (!enableMouseNKeyInput || !GameControl::IsGamePlaying() || !KexJoystick::IsAvailable() || !player ||
        player->IsDead())
        return;
    Steer(*player);
    ScrollWeapon(*player);
    player->AimTurretMouse(Vector3::From(Input::MousePosition()));
    // While a KexSimpleInput exists the fire buttons are not read here; steering, the wheel,
    // aiming and the R key still are.
    if (!KexSimpleInput::instance)
        PressButtons(*player);
    if (Input::KeyPressed(Engine::Key::R))
        player->Reload();
}

void UIMainControl::ScrollWeapon(UnitPlayer& player)
{
    constexpr std::string_view Wheel = "Mouse ScrollWheel";
    // One turn of the wheel can span several frames. The cooldown limits it to one weapon step per
    // 0.15 seconds of game time.
    if (Input::AxisRaw(Wheel) != 0 && scrollCD <= 0) {
        player.ScrollWeapon(Input::Axis(Wheel) > 0 ? 1 : -1);
        scrollCD = WheelCooldown;
    }
    scrollCD -= Engine::Time::Delta();
}

void UIMainControl::OnGamePause(bool isPause)
{
    if (isPause)
        PauseGame();
    else
        ResumeGame();
}

void UIMainControl::OnGameOver(bool)
{
    // Leaves one darkening at a time, and the handle kept here is what a restart stops.
    _darkening.Stop();
    _darkening = StartSequence(GameOverDelay());
}

Engine::Sequence UIMainControl::GameOverDelay()
{
    co_await Engine::RealSeconds(GameOverSeconds);
    // Awaited as part of the sequence that _darkening holds. Started through FadeIn, it would run
    // on its own, out of reach of _darkening.Stop().
    const Engine::Sequence fade = Fade(blackScreen, BlackFadeSeconds, nullptr, true);
    co_await fade;
}

void UIMainControl::OnGameRestart()
{
    _darkening.Stop(); // Or a quick restart would end on a black screen.
    FadeOut(BlackFadeSeconds);
}

} // namespace Kestrix_UI
