/*
 * Keeps the registry of units and answers searches over it, such as the nearest hostile, the
 * targets in range or the units outside the window. AddUnit and RemoveUnit maintain allUnitList,
 * and the unit searches walk it through ForEachUnit, skipping null entries. Collect and
 * CollectNearest fill a list with what a filter accepts, while BestHostile keeps a single winner.
 * Sorting goes through one shared comparer whose playerPos is set before each sort. Describe
 * offers the same searches to scripts, with small adapters where the argument types differ.
 */
#include "battle/core/units/UnitTracker.h"

#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/hub/Kex.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"

namespace Kestrix {

ENGINE_TYPE(UnitTracker);
ENGINE_TYPE(UnitTracker::UnitComparer);

namespace {

using Engine::Camera;
using Engine::Layers::Mask;

// Sight is tested with a sphere of this radius moved along a level line at this height.
constexpr float SightHeight = 1;
constexpr float SightRadius = 0.2f;
constexpr int WallMask =
    Mask(Kex::GetLayerTerrain()) | Mask(Kex::GetLayerStage()) | Mask(Kex::GetLayerSingleSideWall());

// The registry, the comparer and the border are static and would otherwise outlive a reset.
const Engine::ResetHook reset([] {
    UnitTracker::Clear();
    UnitTracker::unitComparer = nullptr;
    UnitTracker::border_offset = {};
});

/// Nothing that `visit` does may change the registry.
template <class Visitor>
void ForEachUnit(Visitor visit)
{
    for (const Ref<Unit>& unit : UnitTracker::allUnitList.Items())
        if (unit)
            visit(*unit);
}

// Replaces what `res` held; the results come in registry order.
template <class Filter>
void Collect(UnitTracker::Units& res, Filter filter)
{
    res.clear();
    ForEachUnit([&](Unit& unit) {
        if (filter(unit))
            res.emplace_back(unit);
    });
}

// Sorts everything the filter accepts and then cuts the list: with a limit of 3, seven matches
// become the nearest three and two stay two. A negative limit counts as 0.
template <class Filter>
void CollectNearest(UnitTracker::Units& res, Vector3 pos, int limit, Filter filter)
{
    Collect(res, filter);
    UnitTracker::UnitComparer& comparer = UnitTracker::GetUnitComparer();
    // Must be set before the sort, as the comparer is shared and still holds the point of the last
    // search.
    comparer.playerPos = pos;
    std::ranges::sort(res, [&comparer](const Ref<Unit>& a, const Ref<Unit>& b) { return comparer.Compare(a, b) < 0; });
    res.resize(std::min(res.size(), static_cast<std::size_t>(std::max(0, limit))));
}

// The border shrinks the window on every side: with an offset of (50, 50), a 1920 by 1080 screen
// counts from 50 to 1870 across and from 50 to 1030 up.
bool IsInWindow(Vector3 screenPoint)
{
    const Vector2 inset = UnitTracker::border_offset;
    return Engine::Rect::FromMinMax(inset, Engine::Screen::Size() - inset).Contains(screenPoint.XY());
}

/// A unit behind the camera does not count as outside.
bool IsOutsideWindow(const Camera& camera, const Unit& unit)
{
    const Vector3 point = camera.WorldToScreenPoint(unit.Position());
    return point.z >= 0 && !IsInWindow(point);
}

bool CanBeTargeted(const Unit& unit)
{
    return unit.canBeAimed && unit.aimLevel != AimLevel::None && unit.IsInsideAnyAread();
}

/// How far `unit` is when `self` may pick it as a target of those types; else infinity.
float TargetDistance(const Unit& self, const Unit& unit, UnitType unitTypes)
{
    // Infinity fails the `< range` test of both callers whatever the range, so they need no
    // separate check for unsuitable units.
    return HasAny(unit.unitType, unitTypes) && &unit != &self && CanBeTargeted(unit)
               ? Kex::DistanceToUnitBound(self.Position(), unit)
               : Engine::Math::Infinity;
}

/// The hostile in range with the best aim level and then the lowest `rank(unit, distance)`. `accept` is asked last,
/// and only about a unit that would win, because it may be costly.
template <class Rank, class Accept>
Ref<Unit> BestHostile(Vector3 pos, float range, bool mustBeInWindow, Rank rank, Accept accept)
{
    // Without a main camera the window condition is dropped and the search still finds units.
    const Ref<Camera> camera = mustBeInWindow ? Camera::Main() : nullptr;
    Unit* best = nullptr;
    float bestRank = 0;
    ForEachUnit([&](Unit& unit) {
        if (!unit.IsHostile() || unit.IsDead() || !CanBeTargeted(unit))
            return;
        const float distance = Kex::DistanceToUnitBound(pos, unit);
        const float unitRank = rank(unit, distance);
        // A smaller aimLevel value wins whatever the rank. On a full tie the unit found first
        // stays, because the rank has to be strictly lower.
        const bool wins =
            !best || unit.aimLevel < best->aimLevel || (unit.aimLevel == best->aimLevel && unitRank < bestRank);
        if (distance < range && wins && !(camera && IsOutsideWindow(*camera, unit)) && accept(unit)) {
            best = &unit;
            bestRank = unitRank;
        }
    });
    return best;
}

// Either the held weapon or the merged effect record of a player can grant this; for anyone else,
// or null, it is false.
bool ShootsThroughWalls(const Ref<Unit>& unit)
{
    if (!unit || !unit->IsPlayer())
        return false;
    const Ref<Weapon> weapon = unit->GetCurWeapon();
    return (weapon && weapon->GetThroughWall() > 0) ||
           (unit->activeEffect && unit->activeEffect->GetPropertyBool(EffectKey::ThroughWall));
}

/// Scripts bring a list with room for the results, and get their number. Too little room is a range error.
template <class T, class Search>
int FillForScript(const List<T>& res, Search search)
{
    // Gathered apart from the script's list, so that nothing is written to it when the room is too
    // small. With 10 places and 4 results, the first 4 are overwritten, the other 6 keep their old
    // content, and 4 is returned.
    std::vector<T> found;
    search(found);
    const int count = static_cast<int>(found.size());
    if (count > res.Count())
        Engine::ThrowOutOfRange(res.Count(), res.Count());
    std::ranges::move(found, res.Items().begin());
    return count;
}

} // namespace

void UnitTracker::UnitComparer::Describe(Engine::Type<UnitComparer>& type)
{
    type.Field("playerPos", &UnitComparer::playerPos).Method("Compare", &UnitComparer::Compare);
}

// Orders by distance to playerPos, with null after any unit. Squared distances give the same order
// without a square root.
int UnitTracker::UnitComparer::Compare(const Ref<Unit>& a, const Ref<Unit>& b) const
{
    if (!a)
        return 1;
    if (!b)
        return -1;
    const auto distance = [this](const Unit& unit) {
        const float squared = (unit.Position() - playerPos).SqrMagnitude();
        // NaN compares false with everything, which would break the strict ordering that sorting
        // requires; as infinity the unit goes to the end.
        return std::isnan(squared) ? Engine::Math::Infinity : squared;
    };
    const float fromA = distance(*a);
    const float fromB = distance(*b);
    return fromA < fromB ? -1 : fromB < fromA ? 1 : 0;
}

UnitTracker::UnitComparer& UnitTracker::GetUnitComparer()
{
    if (!unitComparer)
        unitComparer = New<UnitComparer>();
    return *unitComparer;
}

void UnitTracker::Describe(Engine::Type<UnitTracker>& type)
{
    using UnitList = List<Ref<Unit>>;
    using ObjectList = List<Ref<Engine::SceneObject>>;

    type.StaticProperty("unitComparer", [] { return Ref<UnitComparer>(GetUnitComparer()); })
        .StaticField("allUnitList", &allUnitList)
        .StaticField("border_offset", &border_offset)
        .StaticMethod("AddUnit", &AddUnit)
        .StaticMethod("RemoveUnit", &RemoveUnit)
        .StaticMethod("Clear", &Clear)
        .StaticMethod("GetAllUnitList", &GetAllUnitList)
        .StaticMethod("GetHostileUnitCount", &GetHostileUnitCount)
        .StaticMethod("GetWeakestHostile", &GetWeakestHostile)
        .StaticMethod("FindNearestTargetInRange", &FindNearestTargetInRange)
        .StaticMethod("GetTargetHome", &GetTargetHome)
        .StaticMethod("GetUnitsByType", &GetUnitsByType);
    // Scripts pass a List, while the method takes a span over its items.
    type.StaticMethod("GetNearestHostile",
                      [](Ref<Unit> self, Vector3 pos, float distance, List<int> ignoreLayer, bool bMustInWindow) {
                          return GetNearestHostile(self, pos, distance, ignoreLayer.Items(), bMustInWindow);
                      });
    type.StaticMethod("FindTargetsInRange", [](Unit& self, float range, UnitType types, UnitList res, int& count) {
        count = FillForScript(res, [&](Units& found) { FindTargetsInRange(self, range, types, found); });
    });
    // The second argument is accepted for scripts but not used by the search.
    type.StaticMethod(
        "GetNearestHostileInWindow", [](Camera& main, Ref<Unit>, Vector3 pos, int limit, UnitList res, int& count) {
            count = FillForScript(res, [&](Units& found) { GetNearestHostileInWindow(main, pos, limit, found); });
            return res;
        });
    type.StaticMethod("GetNearestOthersInWindow", [](Camera& main, Ref<Unit>, Vector3 pos, UnitType types, int limit,
                                                     UnitList res, int& count) {
        count = FillForScript(res, [&](Units& found) { GetNearestOthersInWindow(main, pos, types, limit, found); });
        return res;
    });
    type.StaticMethod("GetGameObjectsOutOfWindow", [](Camera& main, ObjectList gos, ObjectList res, int& count) {
        count = FillForScript(res, [&](auto& found) { GetGameObjectsOutOfWindow(main, gos, found); });
        return res;
    });
}

// Adding a unit twice has no effect, so searches and counts meet it once.
void UnitTracker::AddUnit(Unit& unit)
{
    if (!allUnitList.Contains(unit))
        allUnitList.Add(unit);
}

void UnitTracker::RemoveUnit(Ref<Unit> unit)
{
    allUnitList.Remove(unit);
}

// Leaves out units whose own object is switched off, as well as dead ones and those that are no
// monsters.
int UnitTracker::GetHostileUnitCount()
{
    int count = 0;
    ForEachUnit([&](const Unit& unit) {
        count += !unit.IsDead() && unit.Owner().ActiveSelf() && unit.IsHostile() && Kex::IsMonster(unit.unitType);
    });
    return count;
}

bool UnitTracker::IsSightClear(Vector3 from, Vector3 to, int blockMask)
{
    // Height is ignored at both ends: from (0, 5, 0) to (3, 0, 4) the line is (3, 0, 4), and the
    // sphere travels 5 units at height 1.
    const Vector3 line = (to - from).WithY(0);
    return !Engine::Physics::SphereCast({from.WithY(SightHeight), line}, SightRadius, line.Magnitude(), blockMask);
}

// Distance is measured from `pos`, but sight runs from the position of `self` when there is one.
// An ignored layer works twice: units on it are skipped, and whatever lies on it blocks sight
// along with the walls.
Ref<Unit> UnitTracker::GetNearestHostile(Ref<Unit> self, Vector3 pos, float distance, std::span<const int> ignoreLayer,
                                         bool bMustInWindow)
{
    int ignoredMask = 0;
    for (const int layer : ignoreLayer)
        ignoredMask |= Mask(layer);
    const bool throughWalls = ShootsThroughWalls(self);
    const Vector3 eye = self ? self->Position() : pos;

    const auto canBeShot = [&](const Unit& unit) {
        return !(Mask(unit.Owner().Layer()) & ignoredMask) &&
               (throughWalls || IsSightClear(eye, unit.Position(), WallMask | ignoredMask));
    };
    const auto byDistance = [](const Unit&, float unitDistance) { return unitDistance; };
    return BestHostile(pos, distance, bMustInWindow, byDistance, canBeShot);
}

// Compares hit points as such, not as a share of the full ones, and does not test sight. Aim level
// still goes first, as in BestHostile.
Ref<Unit> UnitTracker::GetWeakestHostile(Ref<Unit>, Vector3 pos, float distance, bool bMustInWindow)
{
    const auto byHitPoints = [](const Unit& unit, float) { return unit.hitPoint; };
    return BestHostile(pos, distance, bMustInWindow, byHitPoints, [](const Unit&) { return true; });
}

void UnitTracker::FindTargetsInRange(const Unit& self, float range, UnitType unitTypes, Units& res)
{
    Collect(res, [&](const Unit& unit) { return TargetDistance(self, unit, unitTypes) < range; });
}

Ref<Unit> UnitTracker::FindNearestTargetInRange(const Unit& self, float range, UnitType unitTypes)
{
    Unit* nearest = nullptr;
    ForEachUnit([&](Unit& unit) {
        // The range shrinks to each unit found, so only a nearer one can replace it: with a range
        // of 20 and units at 15, 9 and 12, the second is kept.
        if (const float distance = TargetDistance(self, unit, unitTypes); distance < range) {
            nearest = &unit;
            range = distance;
        }
    });
    return nearest;
}

List<Ref<Unit>> UnitTracker::GetTargetHome()
{
    List<Ref<Unit>> homes;
    Collect(homes.Items(), [](const Unit& unit) { return unit.unitType == UnitType::Home && unit.canBeAimed; });
    return homes;
}

// Returns a list of its own, so the registry may change while the result is being walked.
List<Ref<Unit>> UnitTracker::GetUnitsByType(UnitType uTypes)
{
    List<Ref<Unit>> units;
    Collect(units.Items(), [uTypes](const Unit& unit) { return IsWithin(unit.unitType, uTypes); });
    return units;
}

// The units taken are those outside the window but not behind the camera, nearest to playerPos
// first.
void UnitTracker::GetNearestHostileInWindow(const Camera& main, Vector3 playerPos, int limit, Units& res)
{
    CollectNearest(res, playerPos, limit, [&](const Unit& unit) {
        return unit.IsHostile() && unit.canBeAimed && unit.canBeIndicated && unit.unitType != UnitType::Neutral &&
               unit.IsInsideAnyAread() && !unit.IsDead() && IsOutsideWindow(main, unit);
    });
}

// Looser than the search for hostiles: neither canBeAimed nor being dead plays a part here.
void UnitTracker::GetNearestOthersInWindow(const Camera& main, Vector3 playerPos, UnitType type, int limit, Units& res)
{
    CollectNearest(res, playerPos, limit, [&](const Unit& unit) {
        return !unit.IsHostile() && unit.canBeIndicated && IsWithin(unit.unitType, type) && IsOutsideWindow(main, unit);
    });
}

void UnitTracker::GetGameObjectsOutOfWindow(const Camera& main, const List<Ref<Engine::SceneObject>>& gos,
                                            std::vector<Ref<Engine::SceneObject>>& res)
{
    res.clear();
    // Only the x and y of the screen point count here; unlike in IsOutsideWindow, depth is not
    // looked at. Null objects are skipped and the order of `gos` is kept.
    for (const Ref<Engine::SceneObject> object : gos)
        if (object && !IsInWindow(main.WorldToScreenPoint(object->GetTransform().Position())))
            res.push_back(object);
}

} // namespace Kestrix
