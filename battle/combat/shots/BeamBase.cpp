/*
 * Gives the beams their common timing and their test for what they may touch.
 */
#include "battle/combat/shots/BeamBase.h"

#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

ENGINE_TYPE(BeamBase, ShootObjectBase);

void BeamBase::Describe(Engine::Type<BeamBase>& type)
{
    type.Field("beamDuration", &BeamBase::beamDuration, Engine::TemplateOnly)
        .Field("damageCooldown", &BeamBase::damageCooldown, Engine::TemplateOnly)
        .Field("beamWidth", &BeamBase::beamWidth, Engine::TemplateOnly);
}

void BeamBase::ScheduleReturn()
{
    // The beam goes back to the pool slightly before its duration is over, by EndMargin.
    ObjectPoolManager::Unspawn(Owner(), beamDuration - EndMargin);
}

bool BeamBase::IsTickDue() const
{
    // Only asks, without recording the tick: whoever delivers it must set lastHitCD, or the next
    // call is due again.
    return Engine::Time::Now() - lastHitCD > damageCooldown;
}

bool BeamBase::CanTouch(const Ref<Engine::Collider>& col) const
{
    return state != _State::Hit && !PassesFriend(col, Blockers::Pass);
}

} // namespace Kestrix
