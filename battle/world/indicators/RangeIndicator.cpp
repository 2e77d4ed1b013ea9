/*
 * Resizes the range ring and switches the cone when the player's weapon or effects change. Both
 * events end in Refresh, which the weapon event calls directly and the effect event calls with the
 * weapon in hand.
 */
#include "battle/world/indicators/RangeIndicator.h"

#include "battle/combat/effects/Effect.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"

namespace Kestrix {
namespace {

constexpr Vector3 origScale{0.3125f, 0.3125f, 0.3125f};
constexpr float ConeScale = 3.125f;
constexpr int ConeEffects[] = {57, 59, 61, 64};

bool HasCone(const UnitPlayer& player)
{
    const Ref<Weapon> held = player.GetCurWeapon();
    // One of the listed effects is enough, but the shotgun must be held as well.
    return held && held->weaponTag == WeaponTag::Shotgun &&
           std::ranges::any_of(ConeEffects, [&](int id) { return static_cast<bool>(player.GetAddedEffect(id)); });
}

} // namespace

ENGINE_TYPE(RangeIndicator, Engine::Component);

void RangeIndicator::Describe(Engine::Type<RangeIndicator>& type)
{
    type.Field("efx", &RangeIndicator::efx)
        .Field("efx2", &RangeIndicator::efx2)
        .Field("wp_range", &RangeIndicator::wp_range)
        .Field("isMoving", &RangeIndicator::isMoving);
}

void RangeIndicator::OnEnable()
{
    Kex::onSwitchWeaponE.Add({this, &RangeIndicator::Refresh});
    Kex::onUpdatePlayerEffectE.Add({this, &RangeIndicator::OnUpdatePlayerEffect});
}

void RangeIndicator::OnDisable()
{
    Kex::onSwitchWeaponE.Remove({this, &RangeIndicator::Refresh});
    Kex::onUpdatePlayerEffectE.Remove({this, &RangeIndicator::OnUpdatePlayerEffect});
}

void RangeIndicator::OnUpdatePlayerEffect()
{
    if (const Ref<UnitPlayer> player = GameControl::GetPlayer())
        Refresh(player->GetCurWeapon());
}

void RangeIndicator::Refresh(Ref<Weapon> wp)
{
    const Ref<UnitPlayer> player = GameControl::GetPlayer();
    if (isMoving || !player)
        return;
    // Without a weapon the last range and the ring's size stay as they were, while the cone below
    // is still updated.
    if (wp)
        wp_range = wp->GetRange();
    // The range stretches x and y and leaves z alone: a range of 8 gives (2.5, 2.5, 0.3125).
    if (wp && efx)
        efx->GetTransform().SetLocalScale(Vector3::Scale(origScale, {wp_range, wp_range, 1}));
    if (!efx2)
        return;
    // Depends on the weapon the player holds, not on the one passed in.
    efx2->SetActive(HasCone(*player));
    if (efx2->ActiveSelf())
        efx2->GetTransform().SetLocalScale(Vector3::One * ConeScale);
}

} // namespace Kestrix
