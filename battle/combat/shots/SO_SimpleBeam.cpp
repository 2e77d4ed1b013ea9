/*
 * Casts a sphere forward in each frame and passes the result to the particle effect, then strikes
 * the collider it met if a tick is due. Init finds the effect controller, and Shoot gives it the
 * range of the launch.
 */
#include "battle/combat/shots/SO_SimpleBeam.h"

#include "battle/combat/shots/BeamParticleEfxController.h"
#include "battle/combat/support/Colliders.h"

namespace Kestrix {

ENGINE_TYPE(SO_SimpleBeam, BeamBase);

void SO_SimpleBeam::Describe(Engine::Type<SO_SimpleBeam>& type)
{
    type.Holds(&SO_SimpleBeam::efxController);
}

void SO_SimpleBeam::Init()
{
    type = _SOType::Beam;
    if (!init)
        efxController = GetComponentInChildren<BeamParticleEfxController>(Engine::Search::IncludeInactive);
    BeamBase::Init();
}

void SO_SimpleBeam::Shoot(ShootObjectInfo& soInfo)
{
    type = _SOType::Beam;
    BeamBase::Shoot(soInfo);
    // srcRange comes from the launch info, so it is read after the base call.
    if (efxController)
        efxController->MaxBeamLength = srcRange;
    ScheduleReturn();
}

void SO_SimpleBeam::OnFrame()
{
    origin = GetTransform().Position();
    const bool found = CastForward(beamWidth, srcRange, hitPoint);
    // Misses are reported too, so the drawn beam does not wait for ticks.
    if (efxController)
        efxController->RayCastHit(found, hitPoint);
    if (!found || !IsTickDue())
        return;

    const Ref<Engine::Collider> col = hitPoint.collider;
    if (CanTouch(col)) {
        state = _State::Shot;
        Strike(col);
        NotifyBounce(col);
    }
    // Only a unit starts the cooldown, so a wall is hit every frame.
    if (UnitOf(col))
        lastHitCD = Engine::Time::Now();
}

} // namespace Kestrix
