#include "engine/graphics/particles/ParticleSystem.h"
#include "foundation/timers/DelayObject.h"
#include "foundation/timers/TimerManager.h"
#include "tests/support/EngineTest.h"

using Engine::Action;
using testing::SizeIs;
using Timers = FrameWork::Manager::TimerManager;

namespace {

class TimerTest : public Testing::EngineTest {
protected:
    TimerTest() { Make<Timers>(); }

    Action Note(char letter)
    {
        return [this, letter] { fired += letter; };
    }

    std::string fired;
    Action a = Note('a'), b = Note('b'), c = Note('c');
};

TEST_F(TimerTest, TimersFireOnceAtOnceOrEveryStep)
{
    Timers::SetTimeout(a, 0);
    Timers::SetTimeInterval(a, 0);
    Timers::SetTimeout(b, 0, true);
    Timers::SetTimeout(c, 0.04f);
    Timers::SetTimeout(c, 10);
    RunFrames(4);
    EXPECT_EQ(fired, "abbbcb");
    EXPECT_FALSE(Timers::HasAction(c));
}

TEST_F(TimerTest, PausingAndClearingSpareTheTimersThatCannotPause)
{
    Timers::SetTimeInterval(a, 0.01f, true);
    Timers::SetTimeInterval(b, 0.01f, false);
    Timers::Pause = true;
    RunFrames(2);
    Timers::Pause = false;
    RunFrames();
    Timers::ClearAllCanPaused();
    RunFrames();
    EXPECT_EQ(fired, "bbabb");

    Timers::TimeFuncAddTime(b, 3);
    EXPECT_EQ(Timers::GetDuplicate(b)->time, 3);
}

TEST_F(TimerTest, HandlersMayFailAndMayChangeTheTimers)
{
    Timers::SetTimeout([] { throw std::runtime_error("bad handler"); }, 0.01f);
    Timers::SetTimeout(
        [&] {
            Timers::RemoveTimeAction(a);
            Timers::SetTimeout(c, 0.01f); // Takes over the entry that has just been released.
        },
        0.01f);
    Timers::SetTimeout(a, 0.01f);
    Timers::SetTimeout(b, 0.01f);
    RunFrames();
    EXPECT_EQ(fired, "b");
    RunFrames(2);
    EXPECT_EQ(fired, "bc");
    EXPECT_THAT(TakeLog(Engine::LogKind::Exception), SizeIs(1));
}

TEST_F(TimerTest, DelayComponentsStartAfreshAtEachEnabling)
{
    const auto effect = Spawn(R"({"components": [{"type": "ParticleSystem"}, {"type": "DelayStopParticle"},
        {"type": "DelayObject", "DyTime": 0.3, "m_AttachObj": "Glow"}], "children": [{"name": "Glow"}]})");
    const Engine::SceneObject& glow = effect->GetTransform().GetChild(0).Owner();
    const auto particles = effect->GetComponent<Engine::ParticleSystem>();
    RunSeconds(0.4f);
    EXPECT_TRUE(glow.ActiveSelf());

    effect->SetActive(false);
    effect->SetActive(true);
    RunSeconds(0.2f);
    EXPECT_FALSE(glow.ActiveSelf());
    EXPECT_TRUE(particles->emissionEnabled);
    RunSeconds(0.4f);
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_FALSE(particles->emissionEnabled);
}

} // namespace
