/*
 * Turns damage events into a flash of the image's alpha and a camera shake. Hit raises the alpha,
 * and each frame lowers it towards a floor and writes it to the image. When the standing tint is
 * enabled, that floor follows the player's remaining hit points.
 */
#include "battle/world/hud/UIPlayerHitEffect.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "engine/ui/graphics/Image.h"

namespace Kestrix_UI {
namespace {

constexpr float FaintestFlash = 0.005f;
constexpr float StrongestFlash = 0.5f;
constexpr float StrongestShake = 0.65f;
constexpr float TintedBelow = 0.9f; ///< Of the full hit points.

} // namespace

ENGINE_TYPE(UIPlayerHitEffect, Engine::Component);

void UIPlayerHitEffect::Describe(Engine::Type<UIPlayerHitEffect>& type)
{
    type.Field("alpha", &UIPlayerHitEffect::alpha)
        .Field("alphaMin", &UIPlayerHitEffect::alphaMin)
        .Field("visibleWhenDamaged", &UIPlayerHitEffect::visibleWhenDamaged)
        .Field("fadeRate", &UIPlayerHitEffect::fadeRate)
        .Holds(&UIPlayerHitEffect::sprite);
}

void UIPlayerHitEffect::Hit(float dmg)
{
    // From 0.2, damage of 0.7 counts as 0.5 and gives an alpha of 0.7, while the shake gets 0.65.
    alpha = std::min(std::max(alphaMin, alpha) + Engine::Math::Clamp(dmg, FaintestFlash, StrongestFlash), 1.0f);
    Kestrix::Kex::CameraShake(std::min(dmg, StrongestShake));
}

void UIPlayerHitEffect::OnCreate()
{
    sprite = GetComponent<Engine::Image>();
}

void UIPlayerHitEffect::OnEnable()
{
    Kestrix::Kex::onPlayerDamagedE.Add({this, &UIPlayerHitEffect::Hit});
}

void UIPlayerHitEffect::OnDisable()
{
    Kestrix::Kex::onPlayerDamagedE.Remove({this, &UIPlayerHitEffect::Hit});
}

void UIPlayerHitEffect::OnFrame()
{
    // The floor may be negative, so the value is clamped only when it is written to the image.
    alpha = std::max(alphaMin, alpha - Engine::Time::Delta() * fadeRate);
    if (sprite)
        sprite->SetColor(sprite->GetColor().WithAlpha(Engine::Math::Clamp01(alpha)));
    // Takes effect on the next frame. With 30 of 100 hit points the floor is 0.6; at full health
    // it is -0.1, which shows no tint.
    if (const auto player = Kestrix::GameControl::GetPlayer(); visibleWhenDamaged && player && player->hitPointFull > 0)
        alphaMin = TintedBelow - player->hitPoint / player->hitPointFull;
}

} // namespace Kestrix_UI
