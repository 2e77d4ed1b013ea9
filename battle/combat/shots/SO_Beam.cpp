/*
 * Casts a beam forward in each frame and hurts what it reaches whenever a tick is due. Shoot
 * resets the state, then OnFrame asks Connect for a length, draws the line and hands the hit to
 * Tick or, for a piercing beam, to PiercingTick. The first tick of a beam that does not pierce
 * also builds its bounces or its split; later ticks only hurt again what was reached. Contacts go
 * through Contact, which strikes and then reports the bounce, and `isBeamFired` separates the
 * first connecting frame from the rest.
 */
#include "battle/combat/shots/SO_Beam.h"

#include "battle/combat/shots/BeamParticleEfxController.h"
#include "battle/combat/shots/SOBounceManager.h"
#include "battle/combat/support/Colliders.h"
#include "battle/combat/support/CombatMath.h"
#include "battle/combat/support/NearbyColliders.h"
#include "engine/graphics/LineRenderer.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {

// Bounces look for monsters and terrain alone, whatever `mask` the beam itself is cast with.
constexpr int ChainMask = Engine::Layers::Mask(Kex::GetLayerMonster()) | Engine::Layers::Mask(Kex::GetLayerTerrain());
/// A cast skips what it starts in, so a target at the muzzle is looked for again from this far back.
constexpr float RetrySetback = 1.5f;
/// A line's whole chain runs in one frame, and a kill or a friendly monster keeps a bounce from being counted.
constexpr int LongestChain = 100;

} // namespace

ENGINE_ENUM(BeamType, LineRenderer, Particle);
ENGINE_TYPE(SO_Beam, BeamBase);

void SO_Beam::Describe(Engine::Type<SO_Beam>& type)
{
    type.Field("beamType", &SO_Beam::beamType, Engine::TemplateOnly)
        .Field("line", &SO_Beam::line, Engine::TemplateOnly)
        .Field("particle", &SO_Beam::particle, Engine::TemplateOnly)
        .Field("infinityBeam", &SO_Beam::infinityBeam, Engine::TemplateOnly)
        .Field("continousEffect", &SO_Beam::continousEffect, Engine::TemplateOnly)
        .Holds(&SO_Beam::lastTarget);
}

void SO_Beam::Init()
{
    type = _SOType::Beam;
    BeamBase::Init();
}

void SO_Beam::OnEnable()
{
    BeamBase::OnEnable();
    // Paired with the removal in OnDisable, so a beam that is disabled no longer answers the
    // player's moves.
    Kex::onPlayerStartMoveE.Add({this, &SO_Beam::OnStartMove});
}

void SO_Beam::OnDisable()
{
    BeamBase::OnDisable();
    Kex::onPlayerStartMoveE.Remove({this, &SO_Beam::OnStartMove});
}

void SO_Beam::Shoot(ShootObjectInfo& soInfo)
{
    type = _SOType::Beam;
    BeamBase::Shoot(soInfo);
    isBeamFired = false;
    lastTarget = nullptr;
    if (DrawsLine()) {
        line->useWorldSpace = false;
        line->SetPositionCount(2);
    }
    if (!infinityBeam)
        ScheduleReturn();
}

void SO_Beam::Redirect(Vector3 fromPos, Vector3 targetPos, Ref<Engine::Transform> target)
{
    // The first call after Shoot finds `lastTarget` null and so places the beam. A call with
    // another target leaves both the beam and `lastTarget` as they are.
    if (lastTarget && lastTarget != target) {
        Kex::ShootTargetChanged(fromPos, targetPos, target);
        return;
    }
    GetTransform().SetPosition(fromPos);
    GetTransform().LookAt(targetPos);
    lastTarget = std::move(target);
}

void SO_Beam::UnspawnSelf()
{
    if (infinityBeam)
        ObjectPoolManager::Unspawn(Owner());
}

void SO_Beam::OnFrame()
{
    Engine::RaycastHit hit;
    const std::optional<float> reach = Connect(hit);
    if (!reach) {
        UnspawnSelf();
        return;
    }
    // A piercing beam is drawn and cast over its full range, since the first thing it meets does
    // not end it.
    const float length = shootThrough ? srcRange : *reach;
    if (DrawsLine() && !isBeamFired) {
        // Both ends are set before the tick, because a bounce in that tick appends its points
        // after them. Later frames leave the line alone, which keeps the bends.
        line->SetPosition(0, Vector3::Zero);
        line->SetPosition(1, Vector3::Forward * length);
    }
    // `isBeamFired` is still false in the first connecting frame, so a piercing beam starts to
    // hurt in a later one.
    if (IsTickDue() && !shootThrough)
        Tick(hit);
    else if (IsTickDue() && isBeamFired)
        PiercingTick(hit, length);
    // Back to Shot, so the next Tick shows its own impact effect. Without this, a contact that got
    // through leaves Hit behind and Tick skips that effect.
    if (continousEffect)
        state = _State::Shot;
    isBeamFired = true;
}

std::optional<float> SO_Beam::Connect(Engine::RaycastHit& hit) const
{
    const Engine::Transform& transform = GetTransform();
    const bool found = CastForward(hitRadius, srcRange, hit);
    if (found && toT && toT == &hit.collider->GetTransform())
        return Vector3::Distance(transform.Position(), hit.point);
    // With no target, or one without a collider, anything in the way counts as reached, but the
    // length is the full range and not the distance to it.
    if (!toT || !toT->GetComponent<Engine::Collider>())
        return found ? std::optional(srcRange) : std::nullopt;

    // Here the target has a collider, yet the first cast missed it or met something else. The
    // second cast takes whatever it meets, which need not be the target, and a miss means that the
    // beam reaches nothing.
    const Engine::Ray retry{transform.Position() - transform.Forward() * RetrySetback, transform.Forward()};
    const std::optional<Engine::RaycastHit> again = Engine::Physics::SphereCast(retry, hitRadius, srcRange, mask);
    if (!again)
        return std::nullopt;
    hit = *again;
    return Vector3::Distance(retry.origin, hit.point);
}

void SO_Beam::Tick(const Engine::RaycastHit& hit)
{
    if (state == _State::Shot)
        HitEffect(hit.point);
    state = _State::Shot;
    FireBeam(hit);
    lastHitCD = Engine::Time::Now();
}

void SO_Beam::PiercingTick(const Engine::RaycastHit& hit, float length)
{
    lastHitCD = Engine::Time::Now();
    std::array<Engine::RaycastHit, NearbyColliders::Limit> hits;
    const Engine::Ray ray{GetTransform().Position(), GetTransform().Forward()};
    const int count = Engine::Physics::SphereCastAll(ray, beamWidth, hits, length, mask);

    int monsters = 0;
    int others = 0;
    for (const Engine::RaycastHit& pierced : std::span(hits).first(count)) {
        ++(IsOnMonsterLayer(*pierced.collider) ? monsters : others);
        // Checked before the burn: with `monsterThroughAmount` at 2, the third monster ends the
        // loop unhurt, and so does everything after it in the list, whatever its layer.
        if (monsters > monsterThroughAmount || others > buildingThroughAmount)
            break;
        Burn(pierced.collider, pierced.point);
    }
    if (splitUponHit)
        SplitBeam(hit);
}

void SO_Beam::Contact(Ref<Engine::Collider> col)
{
    if (!CanTouch(col))
        return;
    state = _State::Hit;
    Strike(col);
    NotifyBounce(col);
}

void SO_Beam::Burn(const Ref<Engine::Collider>& col, Vector3 impact)
{
    HitEffect(impact);
    // One tick can burn several colliders, and each contact that gets through leaves Hit behind,
    // so the state returns to Shot before the next.
    state = _State::Shot;
    Contact(col);
}

bool SO_Beam::DrawsLine() const
{
    return beamType == BeamType::LineRenderer && line;
}

void SO_Beam::ExtendLine(Vector3 worldPoint)
{
    // The line is kept in local space, so a world point is converted first. Dropping y keeps the
    // bends level with the line's own object.
    if (DrawsLine())
        line->AddPosition(line->GetTransform().InverseTransformPoint(worldPoint).WithY(0));
}

void SO_Beam::FireBeam(const Engine::RaycastHit& hit)
{
    // The first tick hits directly and then splits or bounces. After that, a bouncing line burns
    // everything on the shared bounce list instead of casting its chain again, and any other beam
    // burns just what lies straight ahead.
    if (!isBeamFired) {
        Contact(hit.collider);
        _chainLength = 0;
        if (splitUponHit && IsOnMonsterLayer(*hit.collider))
            SplitBeam(hit);
        else
            BounceBeam(hit, GetTransform().Forward());
    } else if (Bounces() && beamType == BeamType::LineRenderer) {
        // A snapshot, because a kill empties the list.
        for (const Ref<Engine::Collider>& col : SOBounceManager::GetBounceMonsters().Snapshot())
            if (col)
                Burn(col, PositionOf(*col));
    } else {
        Burn(hit.collider, hit.point);
    }
}

void SO_Beam::BounceBeam(const Engine::RaycastHit& hit, Vector3 fromDir)
{
    // The increment stands last, so calls that could not bounce anyway are not counted. The 101st
    // counted call ends the chain.
    if (shootThrough || !Bounces() || ++_chainLength > LongestChain)
        return;
    if (hit.collider->Owner().Layer() == Kex::GetLayerTerrain())
        BeamBounceWall(hit, fromDir);
    else if (IsOnMonsterLayer(*hit.collider))
        BeamBounceMonster(hit);
}

void SO_Beam::BeamBounceWall(const Engine::RaycastHit& fromHit, Vector3 fromDir)
{
    if (curBounceWallCount >= bounceWallCount)
        return;
    // Counted before the cast, so a bounce that leads to nothing uses up one of the allowed walls
    // too.
    ++curBounceWallCount;
    // A direction of (0.6, 0, 0.8) on a wall with normal (-1, 0, 0) leaves as (-0.6, 0, 0.8).
    // Without y the chain stays level even on sloping ground.
    const Engine::Ray ray{fromHit.point, Vector3::Reflect(fromDir, fromHit.normal).WithY(0).Normalized()};
    const std::optional<Engine::RaycastHit> next = Engine::Physics::Raycast(ray, srcRange, ChainMask);
    ExtendLine(next ? next->point : ray.PointAt(srcRange));
    if (!next)
        return;
    Burn(next->collider, fromHit.point);
    BounceBeam(*next, ray.direction);
}

void SO_Beam::BeamBounceMonster(const Engine::RaycastHit& fromHit)
{
    const Ref<Engine::Collider> next = FindNextTarget(*fromHit.collider);
    if (!next)
        return;
    const Vector3 offset = PositionOf(*next) - fromHit.point;
    const Engine::Ray ray{fromHit.point, offset.WithY(0)};
    // The nearer of the two may be the monster that the ray starts on.
    std::array<Engine::RaycastHit, 2> toHits;
    const int count = Engine::Physics::RaycastAll(ray, toHits, offset.Magnitude(), ChainMask);
    // The first hit that is not the starting monster takes the chain. As the mask includes
    // terrain, that can be a wall instead of the monster that was sought.
    for (const Engine::RaycastHit& toHit : std::span(toHits).first(count))
        if (toHit.collider != fromHit.collider)
            return ChainTo(fromHit, toHit, ray.direction);
}

void SO_Beam::ChainTo(const Engine::RaycastHit& fromHit, const Engine::RaycastHit& toHit, Vector3 direction)
{
    // A particle beam hands the rest of the chain to a child that starts at this monster, at the
    // height of the hit. A line beam goes on by itself: it adds a point, burns and bounces again
    // from there.
    if (beamType == BeamType::Particle) {
        const Vector3 from = PositionOf(*fromHit.collider);
        FireBounceBeam(from.WithY(fromHit.point.y), LookLevel(from, PositionOf(*toHit.collider)), thisT,
                       fromHit.collider, toHit.collider->GetTransform());
        state = _State::Shot;
    } else if (beamType == BeamType::LineRenderer) {
        ExtendLine(toHit.point);
        Burn(toHit.collider, toHit.point);
        BounceBeam(toHit, direction);
    }
}

Ref<ShootObjectBase> SO_Beam::FireBounceBeam(Vector3 shootPos, Quaternion shootRot, Ref<Engine::Transform> shootPoint,
                                             Ref<Engine::Collider> lastHitCol, Ref<Engine::Transform> target)
{
    const Ref<ShootObjectBase> child = SpawnCopy(shootPos, shootRot);
    if (child)
        LaunchCopy(*child, srcRange, attInstance, std::move(shootPoint), lastHitCol, std::move(target));
    return child;
}

void SO_Beam::SplitBeam(const Engine::RaycastHit& hit)
{
    // The flag turns later calls away, which matters because a piercing beam calls this at each of
    // its ticks.
    if (isSplited || !IsOnMonsterLayer(*hit.collider))
        return;
    isSplited = true;
    for (const auto& target : ClosestMonsters(*hit.collider, splitRange, splitCount))
        FireSplitSO(hit.point, LookLevel(hit.point, PositionOf(*target)), hit.collider->GetTransform(), hit.collider,
                    target->GetTransform());
}

} // namespace Kestrix
