/*
 * Flies a shot along a straight centre line and swings it sideways on a sine wave. Shoot fixes the
 * direction and the starting centre; OnFrame then advances the centre, reads both curves at the
 * travelled fraction and places the object beside it. Contact ends the flight, with null when the
 * range or time has run out.
 */
#include "battle/combat/shots/SO_Curval.h"

#include "battle/combat/support/Colliders.h"
#include "battle/combat/support/CombatMath.h"

namespace Kestrix {

namespace {
constexpr float RadiansPerWaveStep = 0.01f;
}

ENGINE_TYPE(SO_Curval, ShootObjectBase);

void SO_Curval::Describe(Engine::Type<SO_Curval>& type)
{
    type.Field("WaveSpeed", &SO_Curval::WaveSpeed, Engine::TemplateOnly)
        .Field("Amplitude", &SO_Curval::Amplitude, Engine::TemplateOnly);
}

void SO_Curval::Init()
{
    type = _SOType::Curval;
    ShootObjectBase::Init();
}

void SO_Curval::Shoot(ShootObjectInfo& soInfo)
{
    type = _SOType::Curval;
    ShootObjectBase::Shoot(soInfo);
    _curCenter = _startPoint = GetTransform().Position();
    _startDir = GetTransform().Forward();
}

float SO_Curval::GetRangePerFrame() const
{
    return Engine::Time::Delta() * GetSpeed();
}

void SO_Curval::OnFrame()
{
    if (state != _State::Shot)
        return;
    const float step = StepToContact(GetRangePerFrame(), hitPoint);
    travelledDistance += step;
    // The centre is kept apart from the transform, or the sideways offsets would add up from frame
    // to frame.
    _curCenter += _startDir * step;
    travelProgress = Engine::Math::Clamp01(travelledDistance / AsDivisor(srcRange));
    // A curve value of 20 adds 0.2 radians, so half a wave takes about 16 frames.
    _curSinRad += WaveSpeed.Evaluate(travelProgress) * RadiansPerWaveStep;

    const Vector3 sideways = Vector3::Cross(_startDir, Vector3::Up);
    GetTransform().SetPosition(_curCenter + sideways * std::sin(_curSinRad) * Amplitude.Evaluate(travelProgress));
    if (IsFlightOver())
        Contact(nullptr);
}

void SO_Curval::Contact(Ref<Engine::Collider> col)
{
    const Ref<Unit> unit = UnitOf(col);
    // BeginHit comes last, so a friend or a dead unit does not begin a hit.
    if (PassesFriend(col, Blockers::Stop) || (unit && unit->IsDead()) || !BeginHit(col))
        return;
    StrikeOrEnd(col);
    NotifyBounce(col);
    BounceOrSplit(col);
    HitEffect(GetTransform().Position());
    ProjectileHitDelay();
}

} // namespace Kestrix
