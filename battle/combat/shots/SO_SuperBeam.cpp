/*
 * Casts a wide sphere forward on due ticks, shows the impact where it lands and strikes if the
 * collider may be touched.
 */
#include "battle/combat/shots/SO_SuperBeam.h"

namespace Kestrix {

ENGINE_TYPE(SO_SuperBeam, BeamBase);

void SO_SuperBeam::Describe(Engine::Type<SO_SuperBeam>& type)
{
    type.Field("infinityBeam", &SO_SuperBeam::infinityBeam, Engine::TemplateOnly)
        .Field("continousEffect", &SO_SuperBeam::continousEffect, Engine::TemplateOnly)
        .Field("isBeamFired", &SO_SuperBeam::isBeamFired, Engine::TemplateOnly);
}

void SO_SuperBeam::Init()
{
    type = _SOType::SuperBeam;
    BeamBase::Init();
}

void SO_SuperBeam::Shoot(ShootObjectInfo& soInfo)
{
    type = _SOType::SuperBeam;
    BeamBase::Shoot(soInfo);
    ScheduleReturn();
}

void SO_SuperBeam::OnFrame()
{
    Engine::RaycastHit hit;
    if (!IsTickDue() || !CastForward(hitRadius, srcRange, hit))
        return;
    HitEffect(hit.point);
    if (CanTouch(hit.collider)) {
        state = _State::Hit;
        Strike(hit.collider);
    }
    // A miss returns before this line, so it does not restart the wait and a later frame can cast
    // again.
    lastHitCD = Engine::Time::Now();
}

} // namespace Kestrix
