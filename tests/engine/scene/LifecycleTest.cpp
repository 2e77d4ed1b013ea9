/*
 * Drives the engine through whole frames and checks what happens to objects from creation to
 * release. Probe components write "name.callback" into one shared log, and TakeNotes hands it over
 * and empties it, so each expected string covers only what came since the last take. Later tests
 * follow husks, destroyed objects that some handle still reaches: which fields they keep, and
 * whether cycles of them are freed. Those tests run one round first, take Object::LiveCount,
 * repeat and expect the same count. The last tests run sequences, coroutines that a component
 * starts and the frame resumes.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/scene/Scenes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace Testing {
namespace {

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using LifecycleTest = EngineTest;

constexpr const char* Family = R"({"name": "a", "components": [{"type": "Testing.Probe"}],
    "children": [{"name": "b", "components": [{"type": "Testing.Probe"}]}]})";

TEST_F(LifecycleTest, CallbacksComeInOrder)
{
    const auto a = Spawn(Family);
    // The root still bears its "(Clone)" suffix during creation and has lost it by the first
    // frame. A parent is created and enabled before its child is created, while start waits for
    // the frame.
    EXPECT_EQ(Probe::TakeNotes(), "a(Clone).create a(Clone).enable b.create b.enable");
    RunFrames();
    EXPECT_EQ(Probe::TakeNotes(), "a.start b.start a.frame b.frame a.late b.late");

    // The frame run while inactive leaves no notes, and activating again brings enable but no
    // second create or start.
    a->SetActive(false);
    RunFrames();
    a->SetActive(true);
    EXPECT_EQ(Probe::TakeNotes(), "a.disable b.disable a.enable b.enable");

    Destroy(a);
    // Destroy only marks the object: the handle stays true, and the object gets one more full
    // frame before disable and destroy come at its end.
    EXPECT_TRUE(a);
    RunFrames();
    EXPECT_EQ(Probe::TakeNotes(), "a.frame b.frame a.late b.late a.disable b.disable a.destroy b.destroy");
    EXPECT_FALSE(a);
    // A handle to a destroyed object tests false but can still be followed to plain fields such as
    // the name.
    EXPECT_EQ(a->name, "a");
}

TEST_F(LifecycleTest, ASceneLoadDestroysFirstThenCreatesByOrderKey)
{
    // "early" stands last in the file and still comes first in every phase, since its type's order
    // key decides. "off" is inactive and so gets no callbacks at all.
    WriteFile("package/scenes/Next.scene.json", R"({"objects": [
        {"name": "x", "components": [{"type": "Testing.Probe"}]},
        {"name": "off", "active": false, "components": [{"type": "Testing.Probe"}]},
        {"name": "early", "components": [{"type": "Testing.EarlyProbe"}]}]})");
    // Disabled beforehand, so that its end leaves a destroy note with no disable before it.
    Make<Probe>("old")->SetEnabled(false);
    const auto kept = SceneObject::Create("kept");
    Scenes::KeepAcrossLoads(*kept);
    Probe::TakeNotes();

    Scenes::Load("Missing");
    RunFrames();
    EXPECT_THAT(TakeLog(LogKind::Error), ElementsAre(HasSubstr("Missing")));
    Scenes::Load("Next");
    // Two frames run, yet the new objects note just one: the other goes to the load, which creates
    // and enables them without a start or frame.
    RunFrames(2);
    EXPECT_EQ(Probe::TakeNotes(), "old.destroy early.create early.enable x.create x.enable "
                                  "early.start x.start early.frame x.frame early.late x.late");
    EXPECT_EQ(Scenes::Active().Name(), "Next");
    EXPECT_EQ(SceneObject::Find("kept"), kept);
}

TEST_F(LifecycleTest, WhatASceneLoadDestroysGetsNoFrame)
{
    WriteFile("package/scenes/Next.scene.json",
              R"({"objects": [{"name": "x", "components": [{"type": "Testing.Probe"}]}]})");
    // The handler runs when x is already created and enabled but not started. Destroy would
    // otherwise leave an object its current frame, but here x must go without a start or frame
    // note.
    Scenes::sceneLoaded.Add([](Ref<Scene>, LoadSceneMode) { Destroy(SceneObject::Find("x")); });
    Scenes::Load("Next");
    RunFrames(2);
    EXPECT_EQ(Probe::TakeNotes(), "x.create x.enable x.disable x.destroy");
}

TEST_F(LifecycleTest, AnyCallbackMayDestroyItselfItsParentOrTheScene)
{
    WriteFile("package/scenes/Empty.scene.json", R"({"objects": []})");
    const std::function<void(Probe&)> acts[] = {
        [](Probe& probe) { DestroyNow(probe); },
        [](Probe& probe) { DestroyNow(probe.Owner()); },
        [](Probe& probe) { DestroyNow(probe.GetTransform().Root().Owner()); },
        [](Probe&) { Scenes::Load("Empty"); },
    };
    // Seven callbacks times four acts make 28 rounds, each with a fresh tree.
    for (const std::string when : {"create", "enable", "start", "frame", "late", "disable", "destroy"}) {
        for (const auto& act : acts) {
            const auto top = SceneObject::Create("top");
            // While top is inactive its components get no callbacks, which leaves time to set the
            // hook before even create runs.
            top->SetActive(false);
            const auto probe = SceneObject::Create("p", top->GetTransform())->AddComponent<Probe>();
            SceneObject::Create("sibling", top->GetTransform())->AddComponent<Probe>();
            probe->hook = [&](const std::string& callback) {
                if (callback == when)
                    act(*probe);
            };
            top->SetActive(true);
            RunFrames();
            // Brings on disable and destroy for the rounds that wait for them. In others the act
            // has already destroyed top, so this must also cope with a handle to a dead object.
            DestroyNow(top);
            RunFrames();

            const auto notes = Strings::Split(Probe::TakeNotes(), ' ');
            for (const std::string name : {"p", "sibling"}) {
                const auto count = [&](const char* callback) { return std::ranges::count(notes, name + callback); };
                // The counts are compared with each other and not with one, since a sibling
                // destroyed before its turn gets neither callback of a pair.
                EXPECT_EQ(count(".destroy"), count(".create")) << when;
                EXPECT_EQ(count(".disable"), count(".enable")) << when;
            }
            EXPECT_FALSE(probe);
        }
    }
}

TEST_F(LifecycleTest, AnExceptionEndsOnlyItsCallback)
{
    // Following a null handle throws, so the inner note is never written. The late note of "a"
    // shows that the component itself goes on after its frame callback failed.
    Make<Probe>("a")->hook = [](const std::string& callback) {
        if (callback == "frame")
            Ref<Probe>()->Note("unreachable");
    };
    Make<Probe>("b");
    RunFrames();
    EXPECT_THAT(Probe::TakeNotes(), ::testing::EndsWith("a.frame b.frame a.late b.late"));
    EXPECT_THAT(TakeLog(LogKind::Exception), ElementsAre(HasSubstr("null handle to Testing.Probe")));
}

TEST_F(LifecycleTest, AnObjectThatKeepsCopyingItselfIsStopped)
{
    // Each copy makes two more from within its own creation, so without a limit this would never
    // return.
    struct Breeder : Component {
        void OnCreate() override
        {
            Instantiate(Ref<SceneObject>(Owner()));
            Instantiate(Ref<SceneObject>(Owner()));
        }
    };
    ENGINE_TYPE(Breeder, Component);
    Make<Breeder>();
    EXPECT_THAT(TakeLog(LogKind::Exception), testing::Contains(testing::HasSubstr("nest too deeply")));
    // Full doubling gives 1 + 2 + 4 + ... + 64 = 127 objects at the seventh level, so the breeding
    // has to end before that.
    EXPECT_LT(SceneObject::FindAll<Breeder>().size(), 100u);
    // Creation must work again afterwards: the failure may not leave the nesting depth counted up.
    EXPECT_TRUE(Spawn("{}"));
}

TEST_F(LifecycleTest, CyclesAndUnusedTemplatesGoWithTheScene)
{
    WriteFile("package/scenes/Empty.scene.json", R"({"objects": []})");
    const auto play = [] {
        // The two probes refer to each other, the parent through peer and the child through
        // friends, so counting references alone would never free them.
        const auto top = Spawn(R"({"components": [{"type": "Testing.Probe", "peer": "b", "stats": {"source": "."}}],
            "children": [{"name": "b", "components": [{"type": "Testing.Probe", "friends": [".."]}]}]})");
        const auto probe = top->GetComponent<Probe>();
        probe->hook = {probe.Get(), &Probe::Note};
        // Replaces the bound method with a function that holds the probe's own handle, a cycle of
        // one object.
        probe->hook = [probe](const std::string&) {};
        Scenes::Load("Empty");
    };
    play();
    RunFrames(2);
    const std::size_t baseline = Object::LiveCount();
    for (int round = 0; round < 5; ++round) {
        play();
        RunFrames(2);
    }
    EXPECT_EQ(Object::LiveCount(), baseline);
}

TEST_F(LifecycleTest, ADestroyedObjectKeepsOnlyItsPlainFieldsAndWhatItsClassDeclares)
{
    const auto live = SceneObject::Create("live");
    const auto holder = Make<Probe>("holder");
    const auto probe = Make<Probe>("probe");
    probe->speed = 3;
    probe->numbers = {1, 2};
    probe->scores["a"] = 1;
    probe->peer = Make<Probe>("peer");
    probe->part = live;
    probe->stats->source = probe->Owner();
    probe->friends = {holder, probe};
    // Hook and event both hold the probe itself, so they would keep it alive if destruction did
    // not clear them.
    probe->hook = [probe](const std::string&) {};
    probe->poked.Add([probe](int) {});
    // A second holder, as a Lua state's uncollected box would be: what the destroyed object keeps must not hang on it.
    const auto sharedStats = probe->stats;
    const auto sharedFriends = probe->friends;
    const auto sharedNumbers = probe->numbers;

    // The peer is destroyed at once, the probe only in the frame, so the probe's peer is already
    // dead when its own fields are cleared.
    DestroyNow(probe->peer->Owner());
    Destroy(probe->Owner());
    RunFrames();

    EXPECT_FALSE(probe);
    EXPECT_EQ(probe->speed, 3);
    EXPECT_EQ(probe->Name(), "probe");
    EXPECT_EQ(&probe->Owner().GetTransform(), &probe->GetTransform());
    // Its class declares its stats and friends kept, for the rules that read them.
    EXPECT_EQ(probe->stats, sharedStats);
    EXPECT_EQ(probe->stats->source, &probe->Owner());
    EXPECT_EQ(probe->friends, sharedFriends);
    EXPECT_THAT(probe->friends.Snapshot(), ElementsAre(holder, probe));
    // All else goes, whoever else holds it.
    EXPECT_TRUE(probe->numbers.IsEmpty());
    // The object lets go of its list without emptying it, so another holder still reads both
    // numbers.
    EXPECT_THAT(sharedNumbers.Snapshot(), ElementsAre(1, 2));
    EXPECT_TRUE(probe->scores.IsEmpty());
    // IsNull asks more than a false test would: a handle to a husk tests false as well, yet still
    // holds it.
    EXPECT_TRUE(probe->part.IsNull()) << "A live object";
    EXPECT_TRUE(probe->peer.IsNull()) << "Another destroyed object";
    EXPECT_TRUE(live && holder);
    EXPECT_FALSE(probe->hook);
    EXPECT_EQ(probe->poked.Count(), 0);
}

TEST_F(LifecycleTest, DestroyedObjectsThatHoldEachOtherGoOnceNothingOutsideHoldsThem)
{
    // Each way of holding the first of the pair answers how to let go of it.
    using Holder = std::function<std::function<void()>(const Ref<Probe>&)>;
    const std::pair<std::string_view, Holder> holders[] = {
        {"nothing", [](const Ref<Probe>&) { return [] {}; }},
        {"a handle", [](const Ref<Probe>& a) { return [a] {}; }},
        {"its own list", [](const Ref<Probe>& a) { return [friends = a->friends] {}; }},
        {"another list", [](const Ref<Probe>& a) { return [list = List<Ref<Probe>>{a}] {}; }},
        {"Lua",
         [this](const Ref<Probe>& a) {
             Lua().Globals().Set("held", a);
             return [this] { Lua().DoString("held = nil"); };
         }},
    };
    // Builds the hardest pair to free: each holds the other, the second also holds itself, and its
    // stats hold the first's owner.
    const auto deadPair = [] {
        const Ref<Probe> first = Make<Probe>("a"), second = Make<Probe>("b");
        first->friends = {second};
        second->friends = {first, second};
        second->stats->source = first->Owner();
        Destroy(first->Owner());
        Destroy(second->Owner());
        return first;
    };
    Lua();
    deadPair(); // The first fills what is made once.
    RunFrames();
    const std::size_t before = Object::LiveCount();
    for (const auto& [name, hold] : holders) {
        std::function<void()> letGo;
        // A plain pointer, so that the test itself does not hold the pair and only the way under
        // test does.
        const Probe* a = nullptr;
        {
            const Ref<Probe> first = deadPair();
            letGo = hold(first);
            a = first.Get();
        }
        RunFrames(2);
        // With no holder the pair may already be freed, and the pointer must not be followed.
        if (name != "nothing") {
            EXPECT_EQ(a->friends[0]->friends[0], a) << name;
            EXPECT_EQ(a->friends[0]->stats->source, &a->Owner()) << name;
        }
        letGo();
        // Calling letGo clears the Lua global; the handle and lists are captured by the function
        // itself and go only when it is dropped.
        letGo = nullptr;
        Lua().DoString("collectgarbage()");
        RunFrames();
        EXPECT_EQ(Object::LiveCount(), before) << name;
    }
}

TEST_F(LifecycleTest, ASceneLoadKeepsWhatEveryHeldHuskKeepsAmongManyThatWentAndFreesTheRestLater)
{
    // Enough husks for their register to grow several times over, and half of them freed in between, which leaves it
    // many gaps to close.
    constexpr int Pairs = 400;
    WriteFile("package/scenes/Empty.scene.json", R"({"objects": []})");
    // Puts the count before and the count after in the same empty scene.
    Scenes::Load("Empty");
    RunFrames(2);
    const std::size_t before = Object::LiveCount();
    std::vector<Ref<Probe>> held;
    for (int pair = 0; pair < Pairs; ++pair) {
        const Ref<Probe> first = Make<Probe>("a"), second = Make<Probe>("b");
        first->friends = {second};
        second->friends = {first};
        Destroy(first->Owner());
        Destroy(second->Owner());
        // Only the first of each pair is held, so the second lives through the first's friends
        // alone.
        held.push_back(first);
    }
    RunFrames();
    // Frees every other pair, 200 of 400, and leaves the survivors spread evenly among the gaps.
    for (std::size_t pair = 0; pair < held.size(); pair += 2)
        held[pair] = nullptr;
    RunFrames();
    std::erase_if(held, [](const Ref<Probe>& husk) { return husk.IsNull(); });

    Scenes::Load("Empty");
    RunFrames(2);

    for (const Ref<Probe>& husk : held) {
        ASSERT_EQ(husk->friends.Count(), 1);
        ASSERT_EQ(husk->friends[0]->friends[0], husk);
    }
    held.clear();
    RunFrames();
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(LifecycleTest, WhatAScriptGivesADestroyedObjectGoesWithIt)
{
    const auto giveAndForget = [this] {
        Lua().Globals().Set("husk", Make<Probe>("p"));
        Lua().DoString("Engine.SceneObject.Destroy(husk.sceneObject)");
        RunFrames();
        // The local copy matters: the functions capture it and so hold the husk even after the
        // global is cleared. The husk holds the functions in turn, a cycle that runs through both
        // Lua and the engine.
        Lua().DoString(R"(
            local husk = husk
            husk.friends:Add(husk)
            husk.stats = Testing.ProbeStats()
            husk.poked:Add(function() return husk end)
            husk.hook = function() return husk end
            assert(husk.friends[0] == husk and husk.stats.power == 1)
            _G.husk = nil)");
        // Lua lets go of its functions only as it collects, and of the object only once they are gone.
        for (int round = 0; round < 2; ++round) {
            RunFrames();
            Lua().DoString("collectgarbage()");
        }
        RunFrames();
    };
    giveAndForget(); // The first fills what is made once.
    const std::size_t before = Object::LiveCount();
    giveAndForget();
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(LifecycleTest, AReleaseWhileTheGameRunsLeavesWhatAHeldHuskKeeps)
{
    WriteFile("package/scenes/Empty.scene.json", R"({"objects": []})");
    WriteFile("package/scenes/Side.scene.json", R"({"objects": [{"name": "side"}]})");
    const std::pair<std::string_view, std::function<void()>> releases[] = {
        {"unused assets", [] { AssetBundle::UnloadUnusedAssets(); }},
        {"an additive scene's unload",
         [] {
             // The additive scene needs a frame to arrive before it can be unloaded.
             Scenes::Load("Side", LoadSceneMode::Additive);
             RunFrames();
             Scenes::Unload("Side");
         }},
        {"a scene load", [] { Scenes::Load("Empty"); }},
    };
    for (const auto& [name, release] : releases) {
        const auto holder = Make<Probe>("holder");
        // Keeps the holder alive through the scene load, so that the husk's friends can be
        // compared with a live object in all three cases.
        Scenes::KeepAcrossLoads(holder->Owner());
        const Ref<Probe> husk = Make<Probe>("husk");
        // Fresh stats have a power of 1, so 5 tells the kept ones from new ones.
        husk->stats->power = 5;
        husk->friends = {husk, holder};
        Destroy(husk->Owner());
        RunFrames(2);
        release();
        RunFrames(2);
        EXPECT_EQ(husk->stats->power, 5) << name;
        EXPECT_THAT(husk->friends.Snapshot(), ElementsAre(husk, holder)) << name;
        DestroyNow(holder->Owner());
    }
}

TEST_F(LifecycleTest, WhatAScriptGivesAHuskInTheFrameOfASceneLoadGoesToo)
{
    WriteFile("package/scenes/Empty.scene.json", R"({"objects": []})");
    const Ref<Probe> husk = Make<Probe>("husk");
    Destroy(husk->Owner());
    RunFrames();
    Scenes::Load("Empty");
    RunFrames(2);
    Lua().Globals().Set("husk", husk);
    // The second pass gives to a husk that has already been cleared once during a load, which must
    // not exempt it.
    for (int load = 0; load < 2; ++load) {
        // The script's gifts come in the frame of the load, before it.
        Lua().DoString("husk.hook = function() return husk end husk.poked:Add(function() return husk end)");
        Scenes::Load("Empty");
        RunFrames(2);
        EXPECT_FALSE(husk->hook) << load;
        EXPECT_EQ(husk->poked.Count(), 0) << load;
    }
}

TEST_F(LifecycleTest, ACycleClosedAfterAFrameLookedAtItsObjectsIsFoundByALaterOne)
{
    const auto deadInAList = [] {
        const Ref<Probe> probe = Make<Probe>("p");
        List<Ref<Probe>> list{probe};
        Destroy(probe->Owner());
        return list;
    };
    deadInAList(); // The first fills what is made once.
    RunFrames(2);
    const std::size_t before = Object::LiveCount();
    {
        const List<Ref<Probe>> list = deadInAList();
        RunFrames(2);
        // Only the list holds the husk, and the husk now holds the list, which no frame has looked at yet.
        list[0]->friends = list;
    }
    // With the block's list gone, husk and list hold only each other, though earlier frames found
    // the husk held from outside.
    RunFrames(2);
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(LifecycleTest, ReparentingKeepsTheChosenPose)
{
    Transform& parent = SceneObject::Create()->GetTransform();
    parent.SetPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = SceneObject::Create()->GetTransform();
    child.SetPosition({3, 0, 0});

    child.SetParent(parent);
    // The child lies (2, 0, 0) from the parent. Undoing the 90 degree turn gives (0, 0, 2), and
    // halving for the scale of 2 gives (0, 0, 1).
    EXPECT_THAT(child.LocalPosition(), IsNear({0, 0, 1}));
    EXPECT_THAT(child.LossyScale(), IsNear(Vector3::One));
    EXPECT_THAT(child.LocalEulerAngles(), IsNear({0, 270, 0}));
    parent.Translate({0, 5, 0});
    EXPECT_THAT(child.Position(), IsNear({3, 5, 0}));
    // A parent below its own child would close a loop in the hierarchy, so the call is refused.
    EXPECT_THROW(parent.SetParent(child), std::invalid_argument);
    // Keeping the local pose lets the child jump: its local (0, 0, 1) is now its world position.
    child.SetParent(nullptr, Keep::LocalPose);
    EXPECT_THAT(child.Position(), IsNear({0, 0, 1}));
}

// Arguments come by value because a coroutine outlives the call that starts it; references to the
// caller's temporaries would dangle after the first wait.
Sequence WaitThenNote(Ref<Probe> probe, Wait wait, std::string note)
{
    co_await wait;
    probe->Note(note);
}

// "end" is noted only if the inner sequence runs to its finish, so its absence shows that the
// outer one ended too.
Sequence Nest(Ref<Probe> probe, Sequence inner)
{
    probe->Note("begin");
    co_await inner;
    probe->Note("end");
}

Sequence Fail()
{
    // Waits first, so that the exception comes out of a frame and not out of StartSequence.
    co_await NextFrame();
    throw std::runtime_error("broken step");
}

Sequence DeactivateInStep(Ref<Probe> probe)
{
    // The step under way still runs on to its next wait, but "resumed" must never be noted.
    probe->Owner().SetActive(false);
    probe->Note("finished");
    co_await NextFrame();
    probe->Note("resumed");
}

class SequenceTest : public EngineTest {
protected:
    SequenceTest()
    {
        probe->SetEnabled(false); // Which does not stop sequences.
        Probe::TakeNotes();
    }

    // Members are initialised before the constructor's body runs, so the body can use the probe
    // although it is declared below.
    const Ref<Probe> probe = Make<Probe>("p");
};

TEST_F(SequenceTest, WaitsEndAtTheirPlaceInTheFrame)
{
    probe->StartSequence(WaitThenNote(probe, EndOfFrame(), "end"));
    probe->StartSequence(WaitThenNote(probe, Seconds(0), "zero"));
    probe->StartSequence(WaitThenNote(probe, NextPhysicsStep(), "step"));
    probe->StartSequence(Nest(probe, WaitThenNote(probe, Seconds(0.5f), "half")));
    // The notes follow each wait's place in the frame and not the order of starting. This frame is
    // also the first of the thirty that half a second takes at 60 frames a second.
    RunFrames();
    EXPECT_EQ(Probe::TakeNotes(), "p.begin p.step p.zero p.end");

    // Scaled to zero, time stands still for the wait, so these 60 frames do not count towards it.
    Time::SetScale(0);
    RunFrames(60);
    Time::SetScale(1);
    // 1 + 28 = 29 frames have now counted, one short; the next is the thirtieth.
    RunFrames(28);
    EXPECT_EQ(Probe::TakeNotes(), "");
    RunFrames();
    EXPECT_EQ(Probe::TakeNotes(), "p.half p.end");
}

TEST_F(SequenceTest, FailureStoppingAndDeactivationEndIt)
{
    probe->StartSequence(Nest(probe, Fail()));
    // A sequence runs to its first wait as soon as it is started, so "begin" is noted even though
    // Stop follows at once.
    probe->StartSequence(Nest(probe, WaitThenNote(probe, NextFrame(), "inner"))).Stop();
    RunFrames(2);
    EXPECT_EQ(Probe::TakeNotes(), "p.begin p.begin");
    EXPECT_THAT(TakeLog(LogKind::Exception), ElementsAre("broken step"));

    probe->StartSequence(Nest(probe, DeactivateInStep(probe)));
    // Active again before any frame runs, so the missing "resumed" and "end" show that
    // deactivation ended the sequence and did not just pause it.
    probe->Owner().SetActive(true);
    RunFrames(2);
    EXPECT_EQ(Probe::TakeNotes(), "p.begin p.finished");
}

TEST_F(SequenceTest, AnIdleFrameAllocatesNothing)
{
    struct Idle : Component {};
    for (int i = 0; i < 10000; ++i)
        Make<Idle>()->StartSequence(WaitThenNote(probe, Seconds(100), "never"));
    // Lets whatever the first frames allocate settle before counting begins.
    RunFrames(2);
    const AllocationCounter allocations;
    RunFrames(3);
    EXPECT_EQ(allocations.Count(), 0);
    // One deliberate allocation proves that the counter works and the zero above means something.
    const auto counted = std::make_unique<int>();
    EXPECT_EQ(allocations.Count(), 1);
}

} // namespace
} // namespace Testing
