#include "battle/core/animation/UnitAnimation.h"

#include "battle/core/support/WarnOnce.h"
#include "battle/core/units/Unit.h"

namespace Kestrix {

ENGINE_TYPE(UnitAnimation, Engine::Component);

void UnitAnimation::Describe(Engine::Type<UnitAnimation>& type)
{
    type.Method("AwakeAnimation", &UnitAnimation::AwakeAnimation)
        .Method("Perform", &UnitAnimation::Perform)
        .Method("AnimateComponent", &UnitAnimation::AnimateComponent)
        .Method("IdleToMove", &UnitAnimation::IdleToMove)
        .Method("MoveToIdle", &UnitAnimation::MoveToIdle)
        .Method("Move", &UnitAnimation::Move)
        .Method("Dash", &UnitAnimation::Dash)
        .Method("ChangeWeaponType", &UnitAnimation::ChangeWeaponType)
        .Method("SetReloadSpeed", &UnitAnimation::SetReloadSpeed)
        .Method("Reload", &UnitAnimation::Reload)
        .Method("AttackRange", &UnitAnimation::AttackRange)
        .Method("AttackMelee", &UnitAnimation::AttackMelee)
        .Method("Hit", &UnitAnimation::Hit)
        .Method("Pause", &UnitAnimation::Pause)
        .Method("LaunchAbility", &UnitAnimation::LaunchAbility)
        .Method("LaunchAbilityOnComponent", &UnitAnimation::LaunchAbilityOnComponent)
        .Method("SetHitPoint", &UnitAnimation::SetHitPoint)
        .Method("SetHitPointPercent", &UnitAnimation::SetHitPointPercent)
        .Method("Destroyed", &UnitAnimation::Destroyed);
}

void UnitAnimation::OnCreate()
{
    const Ref<Unit> unit = GetComponent<Unit>();
    if (unit)
        unit->SetUnitAnimation(this);
    else
        WarnOnce("the animation driver of " + Name() + " has no unit");
    AwakeAnimation(unit);
}

} // namespace Kestrix
