/*
 * Plays one won battle so that whatever loads once is loaded, then checks that lost, given-up and
 * won battles add nothing to that count.
 */
#include "tests/support/EngineTest.h"
#include "tests/support/Sample.h"

using SoakTest = Testing::EngineTest;

TEST_F(SoakTest, BattlesOfTheSampleLeaveNothingBehind)
{
    Testing::SampleSoak sample(TempPath("."));
    sample.PlayBattles(1);
    const auto warm = sample.Count();

    for (const char* ending : {"lost", "given up"}) {
        sample.PlayBattles(1);
        // Only growth fails here, since these endings may leave fewer objects than a win.
        EXPECT_LE(sample.Count().objects, warm.objects) << ending;
    }
    sample.PlayBattles(1); // Won, like the first.

    const auto last = sample.Count();
    EXPECT_EQ(last.objects, warm.objects);
    EXPECT_EQ(last.bundles, warm.bundles);
    EXPECT_EQ(last.luaReferences, warm.luaReferences);
    EXPECT_THAT(TakeLog(Engine::LogKind::Error), testing::IsEmpty());
}
