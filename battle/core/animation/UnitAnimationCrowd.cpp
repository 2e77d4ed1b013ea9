/*
 * Registers the crowd's animation type and notes the controller's parameters when the unit wakes;
 * without an animator or controller nothing is noted.
 */
#include "battle/core/animation/UnitAnimationCrowd.h"

#include "battle/core/units/Unit.h"

namespace Kestrix {

ENGINE_TYPE(UnitAnimationCrowd, UnitAnimation);

void UnitAnimationCrowd::Describe(Engine::Type<UnitAnimationCrowd>& type)
{
    DescribeDriver(type);
}

void UnitAnimationCrowd::AwakeAnimation(Ref<Unit>)
{
    if (animator && animator->controller)
        NoteParameters(animator->controller->parameters);
}

} // namespace Kestrix
