/*
 * Runs particle systems for a known number of frames, 60 to the second, and checks particle
 * counts, playing state and drawn pixels. System spawns an object from JSON fields, so each test
 * states just the settings it depends on. Simulate is held against normal playing and fed extreme
 * numbers.
 */
#include "engine/graphics/particles/ParticleSystem.h"
#include "tests/support/Picture.h"

using namespace Engine;
using Testing::Picture;
using Testing::Shows;

namespace {

class ParticleSystemTest : public Testing::PictureTest {
protected:
    static Ref<ParticleSystem> System(const std::string& fields)
    {
        return Spawn(R"({"components": [{"type": "ParticleSystem", )" + fields + "}]}")->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesOutliveAStop)
{
    // The delay of 0.5 s lasts 30 frames, so nothing exists after 29.
    const auto system = System(R"("rate": 20, "startLifetime": [0.5], "bursts": [[0, 7]], "startDelay": 0.5)");
    RunFrames(29);
    EXPECT_EQ(system->ParticleCount(), 0);
    RunFrames(17);
    // 46 frames are 0.27 s past the delay: the burst of 7 plus 20 * 0.27, rounded down to 5.
    EXPECT_EQ(system->ParticleCount(), 7 + 5);
    RunFrames(60);
    // The burst has died by now, and a rate of 20 with a life of 0.5 s keeps 10 alive.
    EXPECT_EQ(system->ParticleCount(), 10);

    system->Stop();
    RunFrames(15);
    EXPECT_EQ(system->ParticleCount(), 5);
    // A stopped system counts as playing until its last particle is gone.
    EXPECT_TRUE(system->IsPlaying());
    RunFrames(15);
    EXPECT_FALSE(system->IsPlaying());

    system->Play();
    system->emissionEnabled = false;
    RunFrames(60);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, DrawsAParticleWhereItHasFlownInItsColour)
{
    const auto system = System(R"("rate": 0, "bursts": [[0, 1]], "angle": 0, "startSpeed": [2], "worldSpace": true,
        "startLifetime": [2], "acceleration": [0, -4, 0], "startColor": [1, 1, 0], "endTint": [0, 1, 1])");
    system->GetTransform().SetForward(Vector3::Right);
    RunFrames(59);
    // In world space a particle already in flight must not move along with its object.
    system->GetTransform().SetPosition({-3, 3, 0});
    const Picture picture = Draw();
    // After one second x is 2 * 1 and y is -4 / 2. At half its life the tint is (0.5, 1, 1), which
    // multiplies the yellow start colour.
    EXPECT_THAT(picture.AtWorld({2, -2, 0}), Shows({0.5f, 1, 0}));
    EXPECT_THAT(picture.Center(), Shows(Color::Black));
}

TEST_F(ParticleSystemTest, FlatParticleStretchesAlongItsObject)
{
    const auto system = System(R"("rate": 0, "bursts": [[0, 1]], "startSpeed": [0], "alignment": "Flat",
        "pivot": [0, 0.5], "startSizeXMultiplier": 3)");
    // Forward points to +x and up towards the viewer, so the flat particle is seen face on.
    system->GetTransform().SetRotation(Quaternion::LookRotation(Vector3::Right, Vector3::Back));
    const Picture picture = Draw();
    EXPECT_THAT(picture.AtWorld({2.8f, 0, 0}), Shows(Color::White));
    // The pivot makes it start at the object; centred, it would reach back to -1.5.
    EXPECT_THAT(picture.AtWorld({-0.3f, 0, 0}), Shows(Color::Black));
    EXPECT_THAT(picture.AtWorld({1, 0.8f, 0}), Shows(Color::Black));
}

TEST_F(ParticleSystemTest, SimulatingToItsOwnTimeFreezesTheSamePicture)
{
    const auto system = System(R"("shape": "Sphere", "rate": 47, "duration": 0.37, "bursts": [[0.1, 5]],
        "startSize": [0.2, 0.6], "startSpeed": [1, 4], "startLifetime": [0.5, 1], "spin": [-90, 90])");
    const Picture empty = Draw();
    RunFrames(80);
    const Picture played = Draw();
    // Guards against comparing two empty pictures below.
    EXPECT_GT(played.CountDifferences(empty), 100);

    // Starting over must repeat the same random choices, or the particles would land elsewhere.
    system->Simulate(system->Time());
    RunFrames(10);
    EXPECT_LE(Draw().CountDifferences(played), 2);
    system->Play();
    RunFrames(10);
    EXPECT_GT(Draw().CountDifferences(played), 100);
}

TEST_F(ParticleSystemTest, ChildrenFollowAndWildValuesStayBounded)
{
    const auto parent = System(R"("playOnEnable": false, "maxParticles": 50, "bursts": [[0, 2000000000]])");
    const auto child = System(R"("playOnEnable": false)");
    child->GetTransform().SetParent(parent->GetTransform());
    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());

    for (const float wild : {0.0f, -1.0f, 1e30f, Math::Infinity, NAN}) {
        for (float* field : {&parent->rate, &parent->duration, &parent->startDelay, &parent->startLifetime.value}) {
            // One field at a time is wild, and the same number also serves as the time to
            // simulate, so the work must stay bounded even for infinity and NaN.
            const float sane = std::exchange(*field, wild);
            parent->Simulate(wild);
            parent->Simulate(1, true, false);
            EXPECT_LE(parent->ParticleCount(), 50);
            *field = sane;
        }
        Draw();
    }
}

} // namespace
