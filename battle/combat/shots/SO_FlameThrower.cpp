/*
 * Burns what stands in a level cone in front of it, once per cooldown. Shoot clears the flags and
 * gives a finite flame its stop time; the first OnFrame after that starts the particles, and later
 * ones call BurnCone. StopAfter ends the effect and sets `isUnspawning`, which halts the burning
 * and the redirects while the last particles die out before the pool takes the object back.
 */
#include "battle/combat/shots/SO_FlameThrower.h"

#include "battle/combat/shots/FlameThrowerEfxController.h"
#include "battle/combat/support/Colliders.h"
#include "battle/combat/support/CombatMath.h"
#include "battle/combat/support/NearbyColliders.h"
#include "engine/core/DebugLines.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {
constexpr float DieOutSeconds = 2;
}

ENGINE_TYPE(SO_FlameThrower, ShootObjectBase);

void SO_FlameThrower::Describe(Engine::Type<SO_FlameThrower>& type)
{
    type.Field("isPlayerWeapon", &SO_FlameThrower::isPlayerWeapon, Engine::TemplateOnly)
        .Field("flameThrowerAngle", &SO_FlameThrower::flameThrowerAngle, Engine::TemplateOnly)
        .Field("flameThrowerRadius", &SO_FlameThrower::flameThrowerRadius, Engine::TemplateOnly)
        .Field("infinityFlame", &SO_FlameThrower::infinityFlame, Engine::TemplateOnly)
        .Field("flameDuration", &SO_FlameThrower::flameDuration, Engine::TemplateOnly)
        .Field("flameThrowerDamageCooldown", &SO_FlameThrower::flameThrowerDamageCooldown, Engine::TemplateOnly)
        .Field("efxController", &SO_FlameThrower::efxController, Engine::TemplateOnly)
        .Field("isStop", &SO_FlameThrower::isStop, Engine::ScriptOnly);
}

void SO_FlameThrower::OnStart()
{
    if (efxController)
        return;
    Engine::Log::Error("FlameThrowerEfxController is required");
    Engine::Destroy(Owner());
}

void SO_FlameThrower::Shoot(ShootObjectInfo& soInfo)
{
    type = _SOType::FlameThrower;
    ShootObjectBase::Shoot(soInfo);
    isFired = isStop = false;
    if (!infinityFlame)
        DelayStopFlame(flameDuration - EndMargin);
}

void SO_FlameThrower::Redirect(Vector3 fromPos, Vector3 targetPos, Ref<Engine::Transform>)
{
    // Play would otherwise light the flame again on an object that is already on its way back to
    // the pool.
    if (isUnspawning)
        return;
    GetTransform().SetPosition(fromPos);
    GetTransform().LookAt(targetPos);
    isStop = false;
    if (efxController)
        efxController->Play();
}

void SO_FlameThrower::DelayStopFlame(float activeDuration)
{
    StartSequence(StopAfter(activeDuration));
}

Engine::Sequence SO_FlameThrower::StopAfter(float seconds)
{
    co_await Engine::Seconds(seconds);
    if (efxController)
        efxController->Stop();
    isStop = true;
    // DelayStopFlame can be called more than once, and the exchange keeps a second sequence from
    // returning the object twice.
    if (!std::exchange(isUnspawning, true))
        ObjectPoolManager::Unspawn(Owner(), DieOutSeconds);
}

void SO_FlameThrower::OnFrame()
{
    if (isUnspawning || !efxController) {
        // Cleared so that the debug cone disappears.
        isFired = false;
    } else if (!std::exchange(isFired, true)) {
        // The first frame just lights the flame and sets its reach; burning waits for a later one.
        efxController->Play();
        efxController->SetRange(flameThrowerRadius);
    } else if (Engine::Time::Now() - lastHitCD > flameThrowerDamageCooldown) {
        BurnCone();
    }
}

void SO_FlameThrower::BurnCone()
{
    const Vector3 position = GetTransform().Position();
    for (const auto& col : NearbyColliders(position, flameThrowerRadius, mask)) {
        if (!col || !IsInCone(PositionOf(*col)))
            continue;
        // Stamped for whatever is in the cone, friends included, and before they are passed over.
        // With nobody in the cone the time stays old, so the search repeats in each frame and a
        // newcomer burns at once.
        lastHitCD = Engine::Time::Now();
        HitEffect(col->ClosestPoint(position));
        if (PassesFriend(col, Blockers::Pass))
            continue;
        state = _State::Hit;
        Strike(col);
    }
    // One Strike leaves Hit behind, so the state is put back once the whole cone is done.
    state = _State::Shot;
}

bool SO_FlameThrower::IsInCone(Vector3 point) const
{
    const Engine::Transform& transform = GetTransform();
    // Height is ignored. With the axis along z and an angle of 20, a point at (1, 5, 4) is about
    // 14 degrees off and burns, while (2, 0, 4) is about 27 degrees off and does not. The full
    // cone is thus 40 degrees wide.
    return Vector3::Angle((point - transform.Position()).WithY(0), transform.Forward().WithY(0)) < flameThrowerAngle;
}

void SO_FlameThrower::OnDebugDraw()
{
    if (!isFired)
        return;
    const Vector3 position = GetTransform().Position();
    const Vector3 axis = GetTransform().Forward().WithY(0).Normalized() * flameThrowerRadius;
    for (const float side : {-flameThrowerAngle, flameThrowerAngle}) {
        const Vector3 corner = position + Yaw(side) * axis;
        Engine::DebugLines::Draw(position, corner, Color::Red);
        Engine::DebugLines::Draw(corner, position + axis, Color::Red);
    }
}

} // namespace Kestrix
