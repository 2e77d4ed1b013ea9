/*
 * Registers two plain records and their fields with the engine's type system, under the names
 * given here as strings; neither record is registered with a base type.
 */
#include "battle/core/support/BattleRecords.h"

namespace Kestrix {

ENGINE_TYPE(ComponentAnimator);
ENGINE_TYPE(ContackEffect);

void ComponentAnimator::Describe(Engine::Type<ComponentAnimator>& type)
{
    type.Field("ID", &ComponentAnimator::ID)
        .Field("delay", &ComponentAnimator::delay)
        .Field("restDelay", &ComponentAnimator::restDelay);
}

void ContackEffect::Describe(Engine::Type<ContackEffect>& type)
{
    type.Field("effectSn", &ContackEffect::effectSn).Field("targetType", &ContackEffect::targetType);
}

} // namespace Kestrix
