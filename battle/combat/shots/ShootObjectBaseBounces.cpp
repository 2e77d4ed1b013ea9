/*
 * Decides what a shot does once it has touched something: turn to another monster, reflect off a
 * wall or break into child shots. BounceOrSplit picks the case from the shot's settings. A bounce
 * ends in BounceSO, which turns the shot and starts a new flight; a split spawns copies of the
 * shot, gives them its settings, launches them and makes the family ignore one another.
 * NotifyBounce records struck monsters in SOBounceManager, and FindNextTarget asks there before it
 * picks one. Children take over the parent's bounce counts, so a split grants no fresh bounces.
 */
#include "battle/combat/shots/SOBounceManager.h"
#include "battle/combat/shots/ShootObjectInfo.h"
#include "battle/combat/support/Colliders.h"
#include "battle/combat/support/CombatMath.h"
#include "battle/combat/support/NearbyColliders.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {

constexpr int MonsterMask = Engine::Layers::Mask(Kex::GetLayerMonster());
/// The shot stands on the wall, so the ray that finds the wall's normal starts this far back.
constexpr float WallRaySetback = 2;
/// One a degree: a script's wild count must not stall the frame.
constexpr int MostSplitChildren = 360;

/// The plain values that a template can set. References stay: they may point into the copy's own object.
void CopySettings(ShootObjectBase& from, ShootObjectBase& to)
{
    Engine::Object* const source = &from;
    Engine::Object* const target = &to;
    for (const Engine::Member* member : from.GetType().AllMembers()) {
        if (member->kind == Engine::Member::Kind::Field && Has(member->access, Engine::TemplateOnly) &&
            member->type->kind != Engine::ValueType::Kind::Handle)
            member->type->assign(member->Address(target), member->Address(source));
    }
}

} // namespace

// Gives nullopt when the query meets no collider, but an empty list when it met some and none
// qualified. ClosestMonsters turns both into an empty list.
std::optional<List<Ref<Engine::Collider>>> ShootObjectBase::FindClosestUnits(Engine::Collider& col, int layerMask,
                                                                             float range, int countLimit)
{
    const Vector3 center = PositionOf(col);
    const NearbyColliders nearby(center, range, layerMask);
    if (nearby.IsEmpty())
        return std::nullopt;

    std::vector<Ref<Engine::Collider>> kept;
    // The collider searched from is skipped, as are dead units and units outside every area. A
    // collider without a unit stays in.
    for (const auto& other : nearby) {
        const Ref<Unit> unit = UnitOf(other);
        if (other != &col && (!unit || (!unit->IsDead() && unit->IsInsideAnyAread())))
            kept.push_back(other);
    }
    // Equal distances are settled by instance ID, so the order does not hang on how the query
    // listed them.
    const auto rank = [&](const Ref<Engine::Collider>& other) {
        return std::pair(Vector3::Distance(center, PositionOf(*other)), other->InstanceId());
    };
    std::ranges::sort(kept, {}, rank);
    // This can only shorten the list: with five kept, a limit of 3 leaves 3, 10 leaves 5 and -1
    // leaves none.
    kept.resize(std::clamp(countLimit, 0, static_cast<int>(kept.size())));
    return List<Ref<Engine::Collider>>(std::move(kept));
}

// AddMonster comes first in the test below, so a monster is recorded even where repeats are
// allowed.
void ShootObjectBase::NotifyBounce(Ref<Engine::Collider> col)
{
    if (!enableBounceMonster || !col || !IsOnMonsterLayer(*col))
        return;
    // Where repeats are allowed they count too, or two monsters would pass the shot back and forth for ever.
    if (SOBounceManager::AddMonster(col) || enableRepeatedlyBounceMonster)
        CountUp(curBounceMonsterCount);
}

// A piercing shot does not bounce here, and its split does not mark it for destruction. Any other
// shot that splits on a monster is marked. A splitting shot that meets a wall falls to the last
// case and turns only if enableBounceWall is set.
void ShootObjectBase::BounceOrSplit(Ref<Engine::Collider> col)
{
    if (!col)
        return;
    if (shootThrough) {
        if (splitUponHit)
            Split(*col);
    } else if (splitUponHit && IsOnMonsterLayer(*col)) {
        forceDestroyProjectile = true;
        Split(*col);
    } else if (enableBounceWall || enableBounceMonster || splitUponHit) {
        Bounce(*col);
    }
}

void ShootObjectBase::Bounce(Engine::Collider& col)
{
    // BeginHit turns down the last hit collider, so the shot can leave this one without striking
    // it again.
    lastHitCollider = col;
    const int layer = col.Owner().Layer();
    if (layer == Kex::GetLayerMonster())
        BounceMonster(col);
    else if (layer != Kex::GetLayerPlayer() && layer != Kex::GetLayerPet())
        BounceWall(col);
}

void ShootObjectBase::BounceWall(Engine::Collider&)
{
    if (!enableBounceWall || bounceWallCount < curBounceWallCount)
        return;
    // A collider carries no normal, so a ray along the flight finds it. A heading of (0.6, 0, 0.8)
    // on a wall with normal (0, 0, -1) leaves as (0.6, 0, -0.8). A miss neither counts nor turns
    // the shot.
    const Vector3 forward = GetTransform().Forward();
    const Engine::Ray ray{GetTransform().Position() - forward * WallRaySetback, forward};
    if (const auto wall = Engine::Physics::Raycast(ray, static_cast<float>(bounceRange), Kex::BuildingMask)) {
        CountUp(curBounceWallCount);
        BounceSO(Quaternion::FromToRotation(Vector3::Forward, Vector3::Reflect(forward, wall->normal)));
    }
}

// Without a next target the count goes one past the limit, 4 for a limit of 3, which makes
// FindNextTarget give up at once. The sum is made in double, so the addition cannot overflow as an
// int.
void ShootObjectBase::BounceMonster(Engine::Collider& colMonster)
{
    if (const Ref<Engine::Collider> next = FindNextTarget(colMonster))
        BounceSO(LookLevel(GetTransform().Position(), PositionOf(*next)));
    else
        curBounceMonsterCount = Engine::Math::ToInt(bounceMonsterCount + 1.0);
}

Ref<Engine::Collider> ShootObjectBase::FindNextTarget(Engine::Collider& colMonster)
{
    if (!enableBounceMonster || bounceMonsterCount < curBounceMonsterCount)
        return nullptr;
    // Each search that gets this far shrinks the range for good, even if it finds nobody: with a
    // weakening of 0.2, 10 becomes 8 and then 6.4.
    srcRange *= 1 - bounceMonsterRangeWeaken;
    for (const auto& candidate : ClosestMonsters(colMonster, bounceRange, bounceMonsterCount))
        if (enableRepeatedlyBounceMonster || !SOBounceManager::Contains(candidate))
            return candidate;
    return nullptr;
}

List<Ref<Engine::Collider>> ShootObjectBase::ClosestMonsters(Engine::Collider& col, int range, int countLimit)
{
    return FindClosestUnits(col, MonsterMask, static_cast<float>(range), countLimit)
        .value_or(List<Ref<Engine::Collider>>());
}

void ShootObjectBase::BounceSO(Quaternion shootRot)
{
    GetTransform().SetRotation(shootRot);
    BeginFlight();
}

void ShootObjectBase::Split(Engine::Collider& col)
{
    if (isSplited || !IsOnMonsterLayer(col) || type != _SOType::Simple)
        return;
    if (splitMode == _SplitMode::AOE)
        SplitAOE();
    else if (splitMode == _SplitMode::Aim)
        SplitAim(col);
    // Set even if no child came out, so a piercing shot does not split again on the next monster.
    isSplited = true;
}

// Fires one child at each monster found, so there may be fewer than splitCount. The struck monster
// is no target, and goes along as the child's last hit because the children start out beside it.
void ShootObjectBase::SplitAim(Engine::Collider& col)
{
    const Vector3 position = GetTransform().Position();
    std::vector<Ref<Engine::Collider>> family{thisCollider};
    for (const auto& target : ClosestMonsters(col, splitRange, splitCount))
        JoinSplit(family, FireSplitSO(position, LookLevel(position, PositionOf(*target)), thisT, col, nullptr));
}

void ShootObjectBase::SplitAOE()
{
    const Vector3 position = GetTransform().Position();
    const int count = std::min(splitCount, MostSplitChildren);
    std::vector<Ref<Engine::Collider>> family{thisCollider};
    for (int i = 0; i < count; ++i) {
        // Four children face 0, 90, 180 and 270 degrees. A count of zero or less never reaches the
        // division.
        const Quaternion rotation = Yaw(360 / static_cast<float>(count) * static_cast<float>(i));
        JoinSplit(family, FireSplitSO(position, rotation, thisT, nullptr, nullptr));
    }
}

// A newcomer ignores everyone before it and then joins, which covers each pair once: a parent and
// three children take 1 + 2 + 3 calls.
void ShootObjectBase::JoinSplit(std::vector<Ref<Engine::Collider>>& family, const Ref<ShootObjectBase>& child)
{
    if (!child)
        return;
    for (const Ref<Engine::Collider>& member : family)
        child->IgnoreCollider(member);
    family.push_back(child->thisCollider);
}

Ref<ShootObjectBase> ShootObjectBase::FireSplitSO(Vector3 shootPos, Quaternion shootRot,
                                                  Ref<Engine::Transform> shootPoint, Ref<Engine::Collider> lastHitCol,
                                                  Ref<Engine::Transform> target)
{
    const Ref<ShootObjectBase> child = SpawnCopy(shootPos, shootRot);
    if (!child)
        return nullptr;
    // SpawnCopy has just given the child the parent's split settings. They are overwritten here,
    // or children would split in turn.
    child->splitCount = 0;
    child->isSplitSO = true;
    child->splitUponHit = false;

    const Ref<AttackInstance> attack = attInstance ? attInstance->Clone() : nullptr;
    if (attack)
        CountUp(attack->aStats->splitCount);
    LaunchCopy(*child, static_cast<float>(splitRange), attack, std::move(shootPoint), lastHitCol, std::move(target));
    // Must follow the launch: LaunchCopy still reads lastHitCol, and this line moves it away.
    child->lastHitCollider = std::move(lastHitCol);
    return child;
}

Ref<ShootObjectBase> ShootObjectBase::SpawnCopy(Vector3 position, Quaternion rotation)
{
    const Ref<Engine::SceneObject> object = ObjectPoolManager::Spawn(Owner(), position, rotation);
    const Ref<ShootObjectBase> copy = object ? object->GetComponent<ShootObjectBase>() : nullptr;
    if (copy)
        CopySettings(*this, *copy);
    return copy;
}

void ShootObjectBase::LaunchCopy(ShootObjectBase& copy, float range, Ref<AttackInstance> attack,
                                 Ref<Engine::Transform> shootPoint, const Ref<Engine::Collider>& from,
                                 Ref<Engine::Transform> target) const
{
    Engine::Transform* const origin = from ? &from->GetTransform() : nullptr;
    copy.Shoot(*New<ShootObjectInfo>(srcLayer, range, std::move(shootPoint), std::move(attack), nullptr, origin,
                                     std::move(target)));
    // Written after Shoot, so the parent's counts stand whatever Shoot does to them.
    copy.curBounceMonsterCount = curBounceMonsterCount;
    copy.curBounceWallCount = curBounceWallCount;
}

} // namespace Kestrix
