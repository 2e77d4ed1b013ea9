/*
 * Draws the player's hit points, weapon charge and a frame rate, and keeps the hit-point widget
 * over the player on screen. The work runs in the late frame from a cached player and main camera,
 * both looked up again while they are missing. The static instance lets other code reach the HUD's
 * own camera.
 */
#include "battle/world/hud/UIHUD.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/world/hud/UIMainControl.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

namespace Kestrix_UI {

static const Engine::ResetHook reset([] { UIHUD::instance = nullptr; });

ENGINE_TYPE(UIHUD, Engine::Component);

void UIHUD::Describe(Engine::Type<UIHUD>& type)
{
    type.Field("bloodStick", &UIHUD::bloodStick)
        .Field("lbHP", &UIHUD::lbHP)
        .Field("sliderHPBar", &UIHUD::sliderHPBar)
        .Field("sliderHPWhiteBar", &UIHUD::sliderHPWhiteBar)
        .Field("HPDecreaseSpeed", &UIHUD::HPDecreaseSpeed)
        .Field("chargeBar", &UIHUD::chargeBar)
        .Field("chargeBarBg", &UIHUD::chargeBarBg)
        .Field("offset", &UIHUD::offset)
        .Field("HUDCamera", &UIHUD::HUDCamera)
        .Field("FPS", &UIHUD::FPS)
        .Holds(&UIHUD::player, &UIHUD::mainCamera);
}

Ref<Engine::Camera> UIHUD::FindCamera()
{
    return instance ? instance->HUDCamera : nullptr;
}

void UIHUD::OnEnable()
{
    mainCamera = Engine::Camera::Main();
}

void UIHUD::OnStart()
{
    player = Kestrix::GameControl::GetPlayer();
}

void UIHUD::OnLateFrame()
{
    if (Engine::Application::isDevelopmentBuild)
        ShowFrameRate();
    // The frame that finds a player draws nothing yet; the widgets follow from the next one.
    if (!player) {
        player = Kestrix::GameControl::GetPlayer();
        return;
    }
    FollowPlayer();
    ShowHitPoints();
    ShowCharge();
}

void UIHUD::ShowFrameRate()
{
    // Averages two frames: 0.016 and 0.024 seconds give 2 / 0.040, or 50.00.
    if (FPS)
        FPS->SetText(Engine::Strings::ToString(2 / (Engine::Time::Delta() + lastDeltaTime), "F2"));
    lastDeltaTime = Engine::Time::Delta();
}

void UIHUD::FollowPlayer()
{
    // The camera may have been enabled after the HUD.
    if (!bloodStick || (!mainCamera && !(mainCamera = Engine::Camera::Main())))
        return;
    const Vector2 onScreen = mainCamera->WorldToScreenPoint(player->GetTransform().Position() + offset).XY();
    // Moves the origin from the screen's corner to its centre. On a 1920 by 1080 screen, (960,
    // 700) becomes (0, 160), which a factor of 0.5 turns into (0, 80) canvas units.
    const Vector2 bloodStickPos = onScreen - Engine::Screen::Size() / 2;
    bloodStick->SetLocalPosition(Vector3::From(bloodStickPos * UIMainControl::GetScaleFactor()));
}

void UIHUD::ShowHitPoints()
{
    // The main bar comes first because the white one trails the fill just set. At 0.008 a frame, a
    // full white bar takes about 125 frames to drain.
    UI::SetFill(sliderHPBar, player->hitPoint, player->curHitPointFull);
    UI::Trail(sliderHPWhiteBar, sliderHPBar, HPDecreaseSpeed);
    if (lbHP)
        lbHP->SetText(std::to_string(Engine::Math::RoundToInt(player->hitPoint)));
}

void UIHUD::ShowCharge()
{
    // A finished charge counts too, so the bar stays up until neither state holds.
    const bool charging = player->Charging() || player->ChargeReady();
    if (charging)
        UI::SetFill(chargeBar, player->GetCurChargeTime(), player->GetChargeTime());
    if (chargeBarBg)
        chargeBarBg->Owner().SetActive(charging);
}

} // namespace Kestrix_UI
