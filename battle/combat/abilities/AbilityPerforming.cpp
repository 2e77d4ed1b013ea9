/*
 * Carries out an ability's attack and the push that can go with it. ApplyAttack runs once the
 * delay is over and branches on the type. The push is separate: StartPush resets it on activation,
 * and UpdateAttachMovement moves the caster forward along a curve while the lock lasts.
 */
#include "battle/combat/abilities/Ability.h"
#include "battle/combat/support/NearbyColliders.h"
#include "battle/core/player/UnitPlayer.h"

namespace Kestrix {

void Ability::ApplyAttack()
{
    const Ref<Unit> source = srcUnit;
    switch (type) {
    case _AbilityType::AOE:
    case _AbilityType::AOESelf: AttackArea(source, applyPos); break;
    // The second argument is the unit to leave out, here the source itself.
    case _AbilityType::All: AttackAll(source, source); break;
    case _AbilityType::Self: AttackSelf(source); break;
    case _AbilityType::Shoot: ShootFromAllMuzzles(source, applyPos, ignoreY); break;
    case _AbilityType::Movement: MoveSource(); break;
    default:
        if (type >= _AbilityType::Custom)
            Kex::CallLuaFunction("FireAbility", Ref<Ability>(this));
    }
    // The source dies right after the attack, even if the lock is still counting down.
    if (killBodyOnFinish && srcUnit) {
        srcUnit->hitPoint = 0;
        srcUnit->Destroyed(destroyType);
    }
}

void Ability::ShootSO(bool relative, int slot, bool temporarily, Vector3 posOffset, Vector3 rotOffset)
{
    ShootFrom({relative, slot, temporarily, posOffset, rotOffset}, srcUnit, applyPos, ignoreY);
}

void Ability::MoveSource()
{
    if (!srcUnit)
        return;
    Engine::Transform& body = srcUnit->GetTransform();
    switch (moveType) {
    case _MoveType::Blink: body.SetPosition(body.TransformPoint(Vector3::Forward * range)); break;
    case _MoveType::Dash:
        if (const Ref<UnitPlayer> player = srcUnit->GetUnitPlayer())
            player->Dash(range, duration);
        break;
    case _MoveType::Teleport:
        // The point is brought to the body's height so that the move stays level. With a range of
        // 10, a point 15 away moves the body 10 units, and a point 4 away is reached exactly.
        body.SetPosition(Vector3::MoveTowards(body.Position(), applyPos.WithY(body.Position().y), range));
        break;
    }
}

void Ability::StartPush()
{
    collided = false;
    currentTimeOfAttachMovement = 0;
    lastAttachMovement = 0;
}

void Ability::UpdateAttachMovement()
{
    if (!attachMovement || collided || !srcUnit || srcUnit->IsStunned())
        return;
    // The frame in which the delay ends counts twice: once here and once for the push.
    if (currentTimeOfAttachMovement < attachMovementDelay)
        currentTimeOfAttachMovement += Engine::Time::Delta();
    // During the delay the step is 0, so the code below only looks for obstacles.
    const float step = currentTimeOfAttachMovement >= attachMovementDelay ? AdvancePush() : 0;

    // An obstacle counts during the delay too, even one that is gone when the push would begin.
    Engine::Transform& body = srcUnit->GetTransform();
    // Once set, this ends the push until the next StartPush.
    collided = stopMovementWhenCollided &&
               Engine::Physics::Raycast({body.Position(), body.Forward()}, movementColliderRadius, DefaultQueryMask);
    if (!collided)
        body.Translate(body.Forward().WithY(0).Normalized() * step, Engine::Space::World);
}

// Returns the distance gained since the last call, not the total. With a length of 2, a delay of
// 0.5 and a time of 1.25, progress is 0.5; if the curve gives 0.5 there and the distance is 4, the
// total is 2, and after an earlier 1.8 the step is 0.2. When the delay leaves no time for a push,
// progress is 1 and the whole distance comes in one step.
float Ability::AdvancePush()
{
    currentTimeOfAttachMovement += Engine::Time::Delta();
    const float pushLength = animationLength - attachMovementDelay;
    const float progress = pushLength > 0 ? (currentTimeOfAttachMovement - attachMovementDelay) / pushLength : 1;
    const float reached = attachMovementCurve.Evaluate(progress) * attachMovementDistance;
    return reached - std::exchange(lastAttachMovement, reached);
}

} // namespace Kestrix
