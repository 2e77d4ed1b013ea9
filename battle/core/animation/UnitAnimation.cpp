/*
 * Hands an animation driver to the unit on its object at creation, then lets it set itself up,
 * with or without a unit.
 */
#include "battle/core/animation/UnitAnimation.h"

#include "battle/core/support/WarnOnce.h"
#include "battle/core/units/Unit.h"

namespace Kestrix {

ENGINE_TYPE(UnitAnimation, Engine::Component);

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
