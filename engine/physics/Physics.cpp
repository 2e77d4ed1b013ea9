/*
 * Answers casts and overlap tests from the index of colliders, and passes the ignore rules on to
 * the contacts. A cast first becomes a Sweep, which refuses unusable input; the index then offers
 * candidates and an exact test decides. SphereCast keeps one best hit and shortens its sweep as it
 * goes, while SphereCastAll and OverlapSphere gather hits in a shared list and write the nearest
 * into the caller's buffer.
 */
#include "engine/physics/Physics.h"

#include "engine/core/types/Type.h"
#include "engine/physics/detail/World.h"

#include <stdexcept>

namespace Engine {

using namespace PhysicsDetail;

namespace {

/// The most that a query gives a script.
constexpr int ScriptResultLimit = 256;

struct Found {
    Collider* collider;
    SweepHit hit;

    bool operator<(const Found& other) const
    {
        // The id settles equal distances, so the result does not depend on the order in which the
        // index visits colliders.
        return hit.distance != other.hit.distance ? hit.distance < other.hit.distance
                                                  : collider->InstanceId() < other.collider->InstanceId();
    }
    RaycastHit ToHit() const { return {collider, hit.point, hit.normal, hit.distance}; }
};

/// Shared by all queries, which never nest.
std::vector<Found>& EmptyScratch()
{
    // The first call makes room for 1024. Clearing keeps that room, but also empties the list that
    // an earlier caller got, so results must be copied out before the next query.
    static std::vector<Found> scratch(1024);
    scratch.clear();
    return scratch;
}

// Sorts only what fits: with 5 found and room for 2, it writes the two nearest in order and
// answers 2.
template <class Result, class Convert>
int WriteNearest(std::vector<Found>& found, std::span<Result> results, Convert convert)
{
    const auto count = static_cast<int>(std::min(found.size(), results.size()));
    std::partial_sort(found.begin(), found.begin() + count, found.end());
    std::transform(found.begin(), found.begin() + count, results.begin(), convert);
    return count;
}

std::optional<Sweep> MakeSweep(const Ray& ray, float radius, float maxDistance)
{
    const Vector3 direction = ray.direction.Normalized();
    // NaN fails every comparison, so the negated tests refuse it along with values out of range. A
    // radius of 0 and an infinite distance pass.
    if (!ray.origin.IsFinite() || !(direction.SqrMagnitude() > 0) || !(maxDistance > 0) || !(radius >= 0))
        return std::nullopt;
    return Sweep{{Bounded(ray.origin), direction}, Bounded(radius), Bounded(maxDistance)};
}

// Hands the layer back so that it can wrap an argument: both layers are checked before a rule is
// read or changed.
int CheckedLayer(int layer)
{
    if (layer < 0 || layer >= Layers::Count)
        throw std::invalid_argument("a layer is a number from 0 to 31");
    return layer;
}

std::vector<Ref<Collider>> OverlapSphereForScripts(Vector3 center, float radius, int layerMask)
{
    // The query writes into existing elements, so the list starts at full length and is then cut:
    // 3 hits leave 3.
    std::vector<Ref<Collider>> found(ScriptResultLimit);
    found.resize(Physics::OverlapSphere(center, radius, found, layerMask));
    return found;
}

} // namespace

ENGINE_TYPE(RaycastHit);
ENGINE_TYPE(Physics);

void RaycastHit::Describe(Type<RaycastHit>& type)
{
    type.Field("collider", &RaycastHit::collider)
        .Field("point", &RaycastHit::point)
        .Field("normal", &RaycastHit::normal)
        .Field("distance", &RaycastHit::distance);
}

void Physics::Describe(Type<Physics>& type)
{
    // A function pointer carries no default arguments, so those of the header are repeated here.
    type.StaticMethod("Raycast", &Raycast, Defaults(Math::Infinity, Layers::Everything))
        .StaticMethod("SphereCast", &SphereCast, Defaults(Math::Infinity, Layers::Everything))
        .StaticMethod("OverlapSphere", &OverlapSphereForScripts, Defaults(Layers::Everything))
        .StaticMethod("IgnoreLayerCollision", &IgnoreLayerCollision, Defaults(true))
        .StaticMethod("GetIgnoreLayerCollision", &GetIgnoreLayerCollision)
        .StaticMethod("IgnoreCollision", &IgnoreCollision, Defaults(true));
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask)
{
    // A ray is a sphere of radius 0.
    return SphereCast(ray, 0, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask)
{
    std::optional<Sweep> sweep = MakeSweep(ray, radius, maxDistance);
    if (!sweep)
        return std::nullopt;
    // A null collider means that nothing has been hit yet.
    Found nearest{};
    World::Get().index.ForEachAlong(*sweep, layerMask, [&](Collider& collider) {
        const std::optional<SweepHit> hit = PhysicsDetail::Cast(*sweep, collider.WorldShape());
        // The comparison is still needed with a shortened sweep, as a hit at the same distance
        // goes to the lower id.
        if (hit && (!nearest.collider || Found{&collider, *hit} < nearest)) {
            nearest = {&collider, *hit};
            // Later tests need to reach no farther: after a hit at 4, one at 7 no longer matters.
            sweep->length = hit->distance;
        }
    });
    return nearest.collider ? std::optional(nearest.ToHit()) : std::nullopt;
}

int Physics::RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask)
{
    return SphereCastAll(ray, 0, hits, maxDistance, layerMask);
}

int Physics::SphereCastAll(const Ray& ray, float radius, std::span<RaycastHit> hits, float maxDistance, int layerMask)
{
    const std::optional<Sweep> sweep = MakeSweep(ray, radius, maxDistance);
    if (!sweep)
        return 0;
    std::vector<Found>& found = EmptyScratch();
    // The sweep keeps its full length here, since farther hits count as well.
    World::Get().index.ForEachAlong(*sweep, layerMask, [&](Collider& collider) {
        if (const std::optional<SweepHit> hit = PhysicsDetail::Cast(*sweep, collider.WorldShape()))
            found.push_back({&collider, *hit});
    });
    return WriteNearest(found, hits, [](const Found& one) { return one.ToHit(); });
}

int Physics::OverlapSphere(Vector3 center, float radius, std::span<Ref<Collider>> colliders, int layerMask)
{
    if (!center.IsFinite() || !(radius >= 0))
        return 0;
    const Shape sphere = Shape::Sphere(center, radius);
    std::vector<Found>& found = EmptyScratch();
    World::Get().index.ForEachNear(sphere.bounds, layerMask, [&](Collider& collider) {
        // The index searches by the sphere's bounds, whose corners lie outside the sphere, so the
        // true distance decides. Touching at exactly the radius counts.
        if (const float distance = std::sqrt(SqrDistance(collider.WorldShape(), sphere.center)); distance <= radius)
            found.push_back({&collider, {distance}});
    });
    return WriteNearest(found, colliders, [](const Found& one) { return one.collider; });
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    World::Get().contacts.IgnoreLayers(CheckedLayer(layerA), CheckedLayer(layerB), ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB)
{
    return World::Get().contacts.LayersIgnored(CheckedLayer(layerA), CheckedLayer(layerB));
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore)
{
    World::Get().contacts.IgnorePair(a, b, ignore);
}

} // namespace Engine
