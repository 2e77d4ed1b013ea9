/*
 * Shows a unit's hit points as a bar, a trailing white bar and a number, and tells listeners about
 * aiming. The base class calls OverlayUpdate in its late frame once it knows there is a unit, and
 * the bar is then hidden or refreshed. Aim events come from the hub while the overlay is enabled.
 */
#include "battle/world/overlays/UIUnitHPOverlay.h"

#include "battle/core/hub/Kex.h"
#include "battle/core/units/Unit.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

namespace Kestrix_UI {

ENGINE_TYPE(UIUnitHPOverlay, UIUnitOverlay);

void UIUnitHPOverlay::Describe(Engine::Type<UIUnitHPOverlay>& type)
{
    using T = UIUnitHPOverlay;
    type.Field("HPImage", &T::HPImage)
        .Field("HPWhiteImage", &T::HPWhiteImage)
        .Field("DecreaseSpeed", &T::DecreaseSpeed)
        .Field("UpImg", &T::UpImg)
        .Field("DownImg", &T::DownImg)
        .Field("HPText", &T::HPText)
        .Field("HideWhenFull", &T::HideWhenFull)
        .Method("AddOnBeenAimed", &T::AddOnBeenAimed)
        .Method("RemoveOnBeenAimed", &T::RemoveOnBeenAimed)
        .Method("SetArmorCounter", &T::SetArmorCounter)
        .Holds(&T::onBeenAimed);
}

void UIUnitHPOverlay::SetArmorCounter(int ct)
{
    if (DownImg)
        DownImg->Owner().SetActive(ct == -1);
    if (UpImg)
        UpImg->Owner().SetActive(ct != -1 && ct != 0);
}

void UIUnitHPOverlay::OnEnable()
{
    Kestrix::Kex::onBeenAimedE.Add({this, &UIUnitHPOverlay::OnBeenAimed});
}

void UIUnitHPOverlay::OnDisable()
{
    Kestrix::Kex::onBeenAimedE.Remove({this, &UIUnitHPOverlay::OnBeenAimed});
}

void UIUnitHPOverlay::OnBeenAimed(Ref<Kestrix::Unit> aimed)
{
    // Each enabled overlay hears of each aimed unit. The false sent for other units lets a
    // listener take back a mark it set earlier.
    onBeenAimed(this, aimed == unit);
}

void UIUnitHPOverlay::OverlayUpdate()
{
    // One reason is enough to hide the bar. With HideWhenFull a unit at 100 of 100 is hidden and
    // one at 99 is shown.
    const bool hidden = (HideWhenFull && unit->hitPoint >= unit->hitPointFull) || unit->IsDead() ||
                        unit->aimLevel == Kestrix::AimLevel::None;
    // The body is switched and not the owner, because a pool would take an inactive owner for a
    // free overlay and give it to another unit.
    UI::SetShown(uiBody, !hidden);
    if (hidden)
        return;
    UIUnitOverlay::OverlayUpdate();
    UI::SetFill(HPImage, unit->hitPoint, unit->hitPointFull);
    // Comes after the fill is set, since the white bar trails the main one.
    UI::Trail(HPWhiteImage, HPImage, DecreaseSpeed);
    if (HPText)
        HPText->SetText(Engine::Strings::ToString(unit->hitPoint));
}

} // namespace Kestrix_UI
