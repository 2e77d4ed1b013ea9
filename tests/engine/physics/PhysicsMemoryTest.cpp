#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

namespace {

// g++ says so by a macro; clang 14 only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRIX_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KESTRIX_TEST_ADDRESS_SANITIZER 1
#endif

/// The physics library keeps its freed blocks for reuse; the sanitizer must still see them as freed.
TEST(PhysicsMemoryDeathTest, TheSanitizerSeesABlockUsedAfterItsRelease)
{
#ifndef KESTRIX_TEST_ADDRESS_SANITIZER
    GTEST_SKIP() << "Only the address sanitizer can tell";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto afterRelease = [] {
        auto* shape = new btSphereShape(1);
        delete shape;
        return shape->getRadius();
    };
    EXPECT_DEATH(afterRelease(), "use-after-poison");

    // What the pool hands out again is whole and usable.
    for (int round = 0; round < 100; ++round) {
        auto* shape = new btSphereShape(static_cast<btScalar>(round));
        EXPECT_EQ(shape->getRadius(), static_cast<btScalar>(round));
        delete shape;
    }
#endif
}

} // namespace
