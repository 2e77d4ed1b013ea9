/*
 * Checks rays, sphere sweeps, overlaps and closest points in two ways. Random scenes are compared
 * with Bullet's general algorithms, which work on a twin of each collider, and small scenes placed
 * by hand are compared with answers worked out on paper. No test here runs a frame, so the queries
 * must see each collider as soon as it is added or changed.
 */
#include "engine/graphics/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/detail/Bullet.h"
#include "tests/support/Colliders.h"
#include "tests/support/EngineTest.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

namespace {

using namespace Engine;
using namespace Testing;
using PhysicsDetail::FromBullet;
using PhysicsDetail::ToBullet;

using QueriesTest = EngineTest;

/// Random colliders, each with a twin that Bullet's general algorithms work on.
class RandomSceneTest : public EngineTest {
protected:
    /// Bullet's iterative answers are no more exact, so a graze within it may go either way.
    static constexpr float Tolerance = 0.02f;

    // The collider lives in the scene, while the shape and pose are a separate copy that only
    // Bullet's functions see. The two must describe the same solid, or the comparisons mean
    // nothing. A twin without a collider serves as a bare probe in Gap.
    struct Twin {
        Ref<Collider> collider;
        std::unique_ptr<btConvexShape> shape;
        btTransform pose;
        float radius; ///< Which Bullet's distance leaves out.
    };

    RandomSceneTest()
    {
        // Fifteen of each kind. The result buffers in the tests hold 45 as well, so no hit is cut
        // off.
        for (int i = 0; i < 45; ++i)
            twins.push_back(MakeTwin(i % 3));
    }

    static Twin MakeTwin(int kind)
    {
        const Vector3 position = Random::InsideUnitSphere() * 8;
        const Vector3 size{Random::Range(0.3f, 3.0f), Random::Range(0.3f, 3.0f), Random::Range(0.3f, 3.0f)};
        Twin twin{nullptr, nullptr, {}, size.x / 2};
        if (kind == 0) {
            twin.collider = AddCollider<SphereCollider>(position, Vector3::One * size.x);
            twin.shape = std::make_unique<btSphereShape>(twin.radius);
        } else if (kind == 1) {
            // Bullet's capsule height runs between the centres of its caps, so the whole is size.y
            // + size.x high. The collider is two units high at scale 1 and gets half of that:
            // sizes 1 and 2 give a scale of 1.5 and a height of 3 on both sides.
            twin.collider = AddCollider<CapsuleCollider>(position, {size.x, (size.x + size.y) / 2, size.x});
            twin.shape = std::make_unique<btCapsuleShape>(twin.radius, size.y);
        } else {
            twin.collider = AddCollider<BoxCollider>(position, size);
            twin.shape = std::make_unique<btBoxShape>(ToBullet(size / 2));
            // Bullet's distance works on the box less its margin, so with a margin left the twin
            // would be too small. Both values become zero here, and Gap then subtracts nothing for
            // a box.
            twin.shape->setMargin(twin.radius = 0);
        }
        const Quaternion turn = Quaternion::Euler(Random::InsideUnitSphere() * 360);
        twin.collider->GetTransform().SetRotation(turn);
        twin.pose = btTransform({turn.x, turn.y, turn.z, turn.w}, ToBullet(position));
        return twin;
    }

    static btTransform At(Vector3 position) { return btTransform(btQuaternion::getIdentity(), ToBullet(position)); }

    /// Negative when they overlap.
    static float Gap(const Twin& a, const Twin& b)
    {
        btGjkEpaSolver2::sResults results;
        // Without its radius a sphere is a point and a capsule a line. Once such cores overlap
        // there is no distance to give, and -1 stands for any depth: only its sign and its being
        // beyond the tolerances count.
        if (!btGjkEpaSolver2::Distance(a.shape.get(), a.pose, b.shape.get(), b.pose, {1, 0, 0}, results))
            return -1;
        // Two spheres of radius 1 and 0.5 with centres 2 apart give 2 - 1 - 0.5 = 0.5.
        return results.distance - a.radius - b.radius;
    }
    static float Gap(const Twin& twin, Vector3 center, float radius)
    {
        // With a radius of zero this measures the distance from a point.
        return Gap(twin, {nullptr, std::make_unique<btSphereShape>(radius), At(center), radius});
    }

    static std::optional<float> BulletSweep(const Twin& twin, const Ray& ray, float radius, float length)
    {
        const btSphereShape sphere(radius);
        btCollisionObject object;
        const btTransform from = At(ray.origin), to = At(ray.PointAt(length));
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(&sphere, from, to, &object, twin.shape.get(), twin.pose, result, 0);
        // The result is how far the sphere's centre travels, not the distance to the point
        // touched: a fraction of 0.25 over a length of 12 gives 3.
        return result.hasHit() ? std::optional(result.m_closestHitFraction * length) : std::nullopt;
    }

    std::vector<Twin> twins;
};

TEST_F(RandomSceneTest, CastsAgreeWithBullet)
{
    constexpr float Length = 12;
    int hitCount = 0;
    for (int round = 0; round < 600; ++round) {
        const Ray ray{Random::InsideUnitSphere() * 10, Random::InsideUnitSphere().Normalized()};
        // Every third round casts a plain ray.
        const float radius = round % 3 == 0 ? 0 : Random::Range(0.1f, 1.0f);
        std::array<RaycastHit, 45> buffer;
        const auto hits = std::span(buffer).first(Physics::SphereCastAll(ray, radius, buffer, Length));
        const std::optional<RaycastHit> nearest = Physics::SphereCast(ray, radius, Length);
        EXPECT_EQ(nearest ? nearest->collider : nullptr, hits.empty() ? nullptr : hits.front().collider);

        for (const Twin& twin : twins) {
            const auto hit =
                std::find_if(hits.begin(), hits.end(), [&](auto& h) { return h.collider == twin.collider; });
            // A collider that clearly holds the start must not be reported. From 0.02 deep to 0.04
            // away either answer is accepted.
            if (const float start = Gap(twin, ray.origin, radius); start < 2 * Tolerance) {
                EXPECT_TRUE(start > -Tolerance || hit == hits.end());
            } else if (hit == hits.end()) {
                const auto theirs = BulletSweep(twin, ray, radius, Length);
                // Where only Bullet reports a hit, it must be a graze. The sphere is moved 0.02
                // past Bullet's contact and may sink in by less than 0.01; a head-on hit would
                // sink the full 0.02 and fail.
                EXPECT_TRUE(!theirs || Gap(twin, ray.PointAt(*theirs + Tolerance), radius) > -Tolerance / 2);
            } else {
                ++hitCount;
                // A sphere a little wider touches no later, and one a little narrower no sooner.
                EXPECT_LE(BulletSweep(twin, ray, radius + Tolerance, Length).value_or(99), hit->distance + Tolerance);
                // A plain ray cannot be made narrower. The 99 for a miss lies beyond the cast's
                // length, so a miss passes here but fails the check on the wider sphere above.
                if (radius > 0) {
                    EXPECT_GE(BulletSweep(twin, ray, radius - Tolerance, Length).value_or(99),
                              hit->distance - Tolerance);
                }
                EXPECT_THAT(hit->point + hit->normal * radius, IsNear(ray.PointAt(hit->distance)));
                // A step of 0.1 along the normal must lead exactly 0.1 away from the surface,
                // which holds only if the normal is perpendicular and points outwards.
                EXPECT_NEAR(Gap(twin, hit->point + hit->normal * 0.1f, 0), 0.1f, 0.002f);
            }
        }
    }
    // Without a minimum, a cast that never hits could pass on grazes and misses alone.
    EXPECT_GT(hitCount, 200);
}

TEST_F(RandomSceneTest, OverlapsAgreeWithBullet)
{
    int overlapCount = 0;
    for (int round = 0; round < 150; ++round) {
        const Twin probe = MakeTwin(round % 3);
        // Switched off, the probe stays out of OverlapSphere's results, while its world shape can
        // still be compared directly.
        probe.collider->SetEnabled(false);
        const Vector3 center = FromBullet(probe.pose.getOrigin());
        std::array<Ref<Collider>, 45> found;
        Physics::OverlapSphere(center, 2, found);
        for (const Twin& twin : twins) {
            if (const float gap = Gap(twin, probe); std::abs(gap) > 0.002f) {
                EXPECT_EQ(Overlap(twin.collider->WorldShape(), probe.collider->WorldShape()), gap < 0);
                overlapCount += gap < 0;
            }
            if (const float gap = Gap(twin, center, 2); std::abs(gap) > 0.002f) {
                // The count must be exactly 1 or 0, so a collider listed twice fails too.
                EXPECT_EQ(std::count(found.begin(), found.end(), twin.collider), gap < 0);
            }
        }
    }
    EXPECT_GT(overlapCount, 80);
}

TEST_F(QueriesTest, ResultsComeNearestFirstWithTiesInCreationOrder)
{
    const auto far = AddCollider<BoxCollider>({0, 0, 9});
    const auto first = AddCollider<BoxCollider>({0, 0, 5}, Vector3::One, 9);
    const auto second = AddCollider<BoxCollider>({0, 0, 5});
    AddCollider<SphereCollider>({}); // Holds the start.

    std::array<RaycastHit, 2> hits;
    // Three boxes lie on the ray and the buffer holds two, so the farthest is dropped. The
    // direction has length 7, yet the point below is right only if it is normalized.
    ASSERT_EQ(Physics::RaycastAll({{}, {0, 0, 7}}, hits), 2);
    EXPECT_EQ(hits[0].collider, first);
    EXPECT_EQ(hits[1].collider, second);
    EXPECT_THAT(hits[0].point, IsNear({0, 0, 4.5f}));
    EXPECT_THAT(hits[0].normal, IsNear(Vector3::Back));
    EXPECT_EQ(Physics::SphereCast({}, 0.2f)->collider, first);
    EXPECT_EQ(Physics::Raycast({}, 20, ~Layers::Mask(9))->collider, second);
    // The ray starts on the face that the two nearer boxes share. A start that touches a collider
    // counts as inside it, so both are passed over.
    EXPECT_EQ(Physics::Raycast({hits[0].point}, 20)->collider, far);

    std::array<Ref<Collider>, 2> found;
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 8}, 20, found), 2);
    // The first two places go to the nearest box and to the earlier of the two that tie.
    EXPECT_THAT(found, testing::ElementsAre(far, first));
}

TEST_F(QueriesTest, SeeEveryChangeAtOnce)
{
    const auto parent = SceneObject::Create();
    const auto box = AddCollider<BoxCollider>({0, 0, 5});
    const auto distance = [](int mask = Layers::Everything) {
        // A miss gives -1, which no hit can return.
        return Physics::Raycast({}, 100, mask).value_or(RaycastHit{.distance = -1}).distance;
    };
    box->GetTransform().SetParent(parent->GetTransform());
    EXPECT_EQ(distance(), 4.5f);
    parent->GetTransform().SetPosition({0, 0, 10});
    EXPECT_EQ(distance(), 14.5f);
    box->SetSize({1, 1, 4});
    // The centre is at 15 and half the new depth is 2, hence 13.
    EXPECT_EQ(distance(), 13);
    box->Owner().SetLayer(13);
    EXPECT_EQ(distance(Layers::Mask(0)), -1);
    EXPECT_EQ(distance(Layers::Mask(13)), 13);
    box->SetEnabled(false);
    EXPECT_EQ(distance(), -1);
    // A disabled collider has empty bounds at its centre.
    EXPECT_EQ(box->WorldBounds(), (Bounds{{0, 0, 15}, {}}));
    parent->GetTransform().SetPosition({});
    box->SetEnabled(true);
    EXPECT_EQ(distance(), 3);
    DestroyNow(parent);
    EXPECT_EQ(distance(), -1);
}

TEST_F(QueriesTest, MeshAnswersAsTheBoxThatItShows)
{
    const auto mesh = AddCollider<MeshCollider>({0, 0, 5}, {4, 2, 2});
    mesh->SetSharedMesh(Mesh::BuiltIn("Cube"));
    // The turn swaps width and depth: the box covers x from -1 to 1 and z from 3 to 7.
    mesh->GetTransform().SetEulerAngles({0, 90, 0});
    for (const float radius : {0.0f, 0.5f}) {
        const auto hit = Physics::SphereCast({{0.2f, 0.1f, 0}}, radius);
        ASSERT_TRUE(hit);
        EXPECT_THAT(hit->point, IsNear({0.2f, 0.1f, 3}, 0.01f));
        EXPECT_THAT(hit->normal, IsNear(Vector3::Back, 0.01f));
    }
    // The sphere reaches z = 3.3 at its start and so already overlaps the face at 3.
    EXPECT_FALSE(Physics::SphereCast({{0, 0, 2.8f}}, 0.5f));
    EXPECT_THAT(mesh->ClosestPoint({4, 0, 5}), IsNear({1, 0, 5}));
    // The capsule's lowest point is at 1.9 - 1 = 0.9, below the top at 1, while the box after it
    // starts at 1.6 - 0.5 = 1.1.
    EXPECT_TRUE(Overlap(mesh->WorldShape(), AddCollider<CapsuleCollider>({0, 1.9f, 5})->WorldShape()));
    EXPECT_FALSE(Overlap(mesh->WorldShape(), AddCollider<BoxCollider>({0, 1.6f, 5})->WorldShape()));
}

TEST_F(QueriesTest, PolygonContainsPointsOfAConcaveOutline)
{
    const auto polygon = Spawn(R"({"position": [10, 0, 0], "components": [
        {"type": "PolygonCollider2D", "points": [[0, 0], [4, 0], [4, 4], [2, 1], [0, 4]]}]})")
                             ->GetComponent<PolygonCollider2D>();
    // Points are in world space and the polygon stands at x = 10. This one is (0.5, 2) in the
    // outline, inside its left horn; the next is (2, 2), in the notch above (2, 1).
    EXPECT_TRUE(polygon->OverlapPoint({10.5f, 2}));
    EXPECT_FALSE(polygon->OverlapPoint({12, 2}));
    EXPECT_FALSE(polygon->OverlapPoint({0.5f, 2}));
}

TEST_F(QueriesTest, ScriptsMayPassAnyNumber)
{
    Lua().Globals().Set("box", AddCollider<BoxCollider>({0, 0, 5}));
    // Only the first lines check answers. The loop asks just that zero, negative, NaN, infinite
    // and huge numbers do no harm, and the box keeps each bad size for the queries that follow.
    Lua().DoString(R"(
        local Physics, forward = Engine.Physics, Engine.Ray(Vector3(0, 0, 0), Vector3(0, 0, 1))
        assert(Physics.Raycast(forward).collider == box)
        assert(Physics.Raycast(forward, 0) == nil)
        assert(not pcall(Physics.IgnoreLayerCollision, 3, 32))
        for _, n in ipairs{0, -1, 0 / 0, 1 / 0, 3e38} do
            local v = Vector3(n, n, n)
            Physics.SphereCast(Engine.Ray(v, v), n, n)
            Physics.OverlapSphere(v, n)
            box.size, box.center, box.transform.localScale = v, v, v
            box:ClosestPoint(v)
            Physics.SphereCast(forward, n)
        end)");
}

} // namespace
