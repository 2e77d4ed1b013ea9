/*
 * Drives BakedAnimator frame by frame through a small hand-built state machine and checks which
 * state and transition it ends up in. Tests add transitions to the controller first, then call
 * Start() for a new animator on it, then Fire() to set triggers and run one frame. Within a frame
 * the transitions are tested before the time moves on, and one without a duration finishes at
 * once, so Current() already gives its target. A frame lasts 1/60 of a second unless a test
 * changes that. The last test covers loading the assets from JSON and finding a clip's matrices.
 */
#include "render/crowd/BakedAnimator.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Json.h"
#include "render/crowd/BakedAnimationSheet.h"
#include "render/crowd/CrowdRenderer.h"
#include "tests/support/EngineTest.h"

using Engine::Strings::NameHash;
using Interruption = BakedInterruptionType;
using Mode = BakedConditionMode;
using ParameterType = Engine::AnimatorParameterType;

namespace {

/// A root machine (ID 100) with the one-second states 0 to 4, and the triggers "a" to "d".
class BakedAnimatorTest : public Testing::EngineTest {
protected:
    BakedAnimatorTest()
    {
        // Animators stand still without a crowd renderer for their tag, as the first test shows.
        Make<CrowdRenderer>();
        controller->stateMachine = root;
        root->ID = 100;
        root->defaultStateID = 0;
        for (int id = 0; id < 5; ++id) {
            const auto state = New<BakedState>();
            // The ID equals the index in the list, which From() relies on. It is the motion's hash
            // as well, so a sheet's clips can refer to states by number.
            state->ID = state->motionNameHash = id;
            state->speed = 1;
            root->states.push_back(state);
        }
        for (const char* name : {"a", "b", "c", "d"})
            controller->parameters.push_back({name, NameHash(name), ParameterType::Trigger});
        // The int and the float both start at 3, each in its own field, which the test of the
        // conditions compares against.
        controller->parameters.push_back({"int", NameHash("int"), ParameterType::Int, false, 0, 3});
        controller->parameters.push_back({"float", NameHash("float"), ParameterType::Float, false, 3, 0});
    }

    // Appends a transition that waits for one trigger, or has no condition when the trigger is
    // null. The reference is to the transition itself and not to the list's element, so it stays
    // valid when the list grows.
    static BakedStateTransition& Add(BakedTransitions& list, int to, const char* trigger, float seconds = 0)
    {
        const auto transition = New<BakedStateTransition>();
        transition->destinationStateID = to;
        transition->duration = seconds;
        transition->hasFixedDuration = true;
        if (trigger)
            transition->conditions.push_back({Mode::If, trigger, 0, NameHash(trigger)});
        return *list.emplace_back(transition);
    }
    BakedTransitions& From(int state) const { return root->states[state]->transitions; }
    BakedStateMachine& AddMachine(int id, int defaultState) const
    {
        const auto machine = New<BakedStateMachine>();
        machine->ID = id;
        machine->parentStateMachineID = root->ID;
        machine->defaultStateID = defaultState;
        return *root->stateMachines.emplace_back(machine);
    }

    void Start(const char* tag = "")
    {
        const auto object = Engine::SceneObject::Create();
        // The object stays inactive until the controller and the tag are set, because enabling the
        // animator reads them.
        object->SetActive(false);
        object->AddComponent<Engine::Animator>();
        animator = object->AddComponent<BakedAnimator>();
        animator->controller = controller;
        animator->Tag = tag;
        object->SetActive(true);
    }
    /// Sets the triggers with these letters and runs a frame.
    void Fire(std::string_view triggers) const
    {
        for (const char& letter : triggers)
            animator->SetTrigger({&letter, 1});
        RunFrames();
    }
    int Current() const { return animator->GetCurrentState()->ID; }
    int Next() const { return animator->GetNextState() ? animator->GetNextState()->ID : BakedNone; }
    // Works because the four triggers are the first parameters: 'c' - 'a' = 2 is the index of "c".
    bool IsSet(char trigger) const { return animator->RuntimeParameters()[trigger - 'a'].runtimeBool; }

    Ref<BakedAnimatorController> controller = New<BakedAnimatorController>();
    Ref<BakedStateMachine> root = New<BakedStateMachine>();
    Ref<BakedAnimator> animator;
};

TEST_F(BakedAnimatorTest, RunsOnlyUnderACrowdRendererAndThenReplacesTheEngineAnimator)
{
    for (const auto& [tag, runs] : {std::pair{"other", false}, {"", true}}) {
        Start(tag);
        // A running animator reaches 30 / 60 = 0.5 seconds, while one whose tag has no renderer
        // stays at 0.
        RunFrames(30);
        EXPECT_NEAR(animator->CurrentStateTime(), runs ? 0.5f : 0, 1e-4f);
        EXPECT_EQ(animator->GetComponent<Engine::Animator>()->Enabled(), !runs);
    }
}

TEST_F(BakedAnimatorTest, CrossFadeCompletesAFrameAfterItsTimeWithoutAllocating)
{
    Engine::Time::SetFixedFrameTime(0.25f);
    root->states[0]->length = 2;
    BakedStateTransition& fade = Add(From(0), 1, "a", 0.2f);
    // The duration is now a share of the source state: 0.2 of 2 seconds is 0.4. The offset is a
    // share of the target's one second.
    fade.hasFixedDuration = false;
    fade.offset = 0.25f;
    const auto sheet = New<BakedAnimationSheet>();
    // Clip 0 has 16 / 2 = 8 frames, two seconds at 4 per second. Clip 1 has 4 frames and starts at
    // matrix 100.
    sheet->Clips = {{"", 0, 0, 16}, {"", 1, 100, 8}};
    sheet->FrameRate = 4;
    sheet->BoneCount = 2;
    Start();
    EXPECT_EQ(animator->AnimationVector(sheet.Get()), (Vector4{0, 1, 0, 0}));

    Fire("a");
    EXPECT_FALSE(IsSet('a'));
    // State 0 is at 0.25 s, frame 1, matrix 1 * 2 = 2. State 1 is at 0.25 + 0.25 s, frame 2,
    // matrix 100 + 2 * 2 = 104. The fade has run 0.25 / 0.4 = 0.625, and the weights add up to 1.
    EXPECT_EQ(animator->AnimationVector(sheet.Get()), (Vector4{2, 0.375f, 104, 0.625f}));
    const Testing::AllocationCounter allocations;
    RunFrames();
    // The fade is past its end at 0.5 / 0.4 = 1.25, and the weights are not clamped. It is
    // completed only in the next frame.
    EXPECT_EQ(animator->AnimationVector(sheet.Get()), (Vector4{4, -0.25f, 106, 1.25f}));
    RunFrames();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(Current(), 1);
    // The completing frame adds no time: the offset of 0.25 and two frames of 0.25 make 0.75.
    EXPECT_EQ(animator->CurrentStateTime(), 0.75f);
    EXPECT_FALSE(animator->GetCurrentTransition());
}

TEST_F(BakedAnimatorTest, ExitTimeGatesAndAnUnconditionalTransitionNeverFires)
{
    // With neither a condition nor an exit time it must not fire, nor keep the next transition
    // from being tried.
    Add(From(0), 1, nullptr);
    BakedStateTransition& timed = Add(From(0), 2, nullptr);
    timed.hasExitTime = true;
    timed.exitTime = 1.49f;
    Start();
    // Frame 90 tests 89 / 60 = 1.483, just short of 1.49, and the next one tests 1.5. The time is
    // not wrapped to one loop, or the transition would fire soon after 0.49.
    RunFrames(90);
    EXPECT_EQ(Current(), 0);
    RunFrames();
    EXPECT_EQ(Current(), 2);
}

TEST_F(BakedAnimatorTest, ConditionsGoByTheParametersType)
{
    // An unknown parameter or mode fails even where IfNot would hold for an unset trigger, and
    // neither Equals nor NotEqual holds for the float.
    const std::tuple<const char*, Mode, float, bool> cases[] = {
        {"int", Mode::Equals, 3, true},     {"int", Mode::Greater, 2.5f, true}, {"int", Mode::Less, 3, false},
        {"int", Mode::NotEqual, 3, false},  {"float", Mode::Equals, 3, false},  {"float", Mode::NotEqual, 1, false},
        {"float", Mode::Less, 3.5f, true},  {"a", Mode::Less, 1, false},        {"a", Mode::IfNot, 0, true},
        {"unknown", Mode::IfNot, 0, false}, {"int", Mode(5), 3, false}};
    BakedStateTransition& transition = Add(From(0), 1, nullptr);
    for (const auto& [name, mode, threshold, holds] : cases) {
        transition.conditions = {{mode, "", threshold, NameHash(name)}};
        Start();
        // Writing a float to an int parameter must change nothing, or the first case would compare
        // 0 with 3.
        animator->SetFloat("int", 0);
        RunFrames();
        EXPECT_EQ(Current(), holds ? 1 : 0) << name << " " << static_cast<int>(mode);
    }
}

TEST_F(BakedAnimatorTest, InterruptionSettingsChooseWhatIsScanned)
{
    // The transitions last a second, so after two frames state 0 is still the one being left.
    Add(root->anyStateTransitions, 4, "d", 1);
    Add(From(0), 2, "a", 1);
    BakedStateTransition& running = Add(From(0), 1, "b", 1);
    Add(From(0), 3, "c", 1);
    Add(From(1), 0, "a", 1);
    // Ordered, only transitions listed before the running one may interrupt, so "a" does and "c"
    // does not. Scanning the source includes the any-state list and takes it first, which is why
    // "ad" leads to 4. An unknown setting acts like None.
    const std::tuple<Interruption, bool, const char*, int> cases[] = {
        {Interruption::None, false, "acd", 1},
        {Interruption::Source, false, "c", 3},
        {Interruption::Source, true, "c", 1},
        {Interruption::Source, true, "a", 2},
        {Interruption::Source, true, "ad", 4},
        {Interruption::Destination, false, "ad", 0},
        {Interruption::SourceThenDestination, false, "a", 2},
        {Interruption::DestinationThenSource, false, "ad", 0},
        {Interruption::DestinationThenSource, false, "d", 4},
        {Interruption(9), false, "acd", 1}};
    for (const auto& [interruption, ordered, triggers, next] : cases) {
        running.interruptionType = interruption;
        running.orderedInterrupution = ordered;
        Start();
        Fire("b");
        Fire(triggers);
        EXPECT_EQ(Current(), 0);
        EXPECT_EQ(Next(), next) << static_cast<int>(interruption) << " " << triggers;
    }
}

TEST_F(BakedAnimatorTest, MachinesAreEnteredThroughTheirEntryTransitionsAndLeftToTheirParent)
{
    Add(AddMachine(101, 1).entryTransitions, 2, "b");
    // The target is a machine, which then picks the state: 2 if "b" is set, otherwise its default
    // state 1.
    Add(From(0), BakedNone, "a").destinationStateMachineID = 101;
    for (const auto& [state, machine] : {std::pair{0, 100}, {1, 101}}) {
        BakedStateTransition& exit = Add(From(state), BakedNone, "c");
        exit.isExit = true;
        exit.sourceStateMachineID = machine;
    }

    Start();
    Fire("ab");
    EXPECT_EQ(Current(), 2);
    // Only the entry transition's trigger is used up, not the one that led to the machine.
    EXPECT_TRUE(IsSet('a'));
    EXPECT_FALSE(IsSet('b'));

    Start();
    // State 0 is in the root, which has no parent to leave to. The exit does not fire and its
    // trigger stays set.
    Fire("c");
    EXPECT_TRUE(IsSet('c'));
    Fire("a");
    EXPECT_EQ(Current(), 1);
    // The trigger "c" is still set and now leaves machine 101 for the default state of its parent.
    RunFrames();
    EXPECT_EQ(Current(), 0);
}

TEST_F(BakedAnimatorTest, EnablingResetsParametersAndStateButKeepsATransition)
{
    Add(From(0), 1, "a", 1);
    Start();
    animator->speed = 0;
    Fire("ab");
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_FALSE(IsSet('b'));
    // No frame has run since enabling, so this is the old transition and not one started anew.
    EXPECT_EQ(Next(), 1);
    EXPECT_EQ(animator->TransitionTime(), 0);
}

TEST_F(BakedAnimatorTest, BrokenDataFiresNothing)
{
    // The entry transition leads back into its own machine, which has no default state. The search
    // must end instead of going round forever.
    Add(AddMachine(101, BakedNone).entryTransitions, BakedNone, "a").destinationStateMachineID = 101;
    Add(From(0), BakedNone, "a").destinationStateMachineID = 101;
    Add(From(0), BakedNone, "a").destinationStateMachineID = 999;
    Add(From(0), 999, "a");
    root->states[0]->length = 0;
    Start();
    Fire("a");
    EXPECT_EQ(Next(), BakedNone);
    EXPECT_EQ(animator->CurrentStateTime(), 0);

    root->defaultStateID = BakedNone;
    Start();
    Fire("a");
    EXPECT_FALSE(animator->GetCurrentState());
    // Setting a trigger and running a frame must both work without a controller.
    controller = nullptr;
    Start();
    Fire("a");
}

TEST_F(BakedAnimatorTest, AssetsLoadFromJsonAndMatrixIndexesStayInsideTheirClip)
{
    const auto loaded = Engine::Cast<BakedAnimatorController>(Engine::Json::LoadObject(
        R"({"type": "BakedAnimatorController", "parameters": [{"name": "Idle", "type": 9}],
            "stateMachine": {"states": [{"ID": 4, "transitions": [{"conditions": [{"mode": "Less"}]}]}]}})",
        "c"));
    EXPECT_EQ(loaded->parameters.at(0).type, ParameterType::Trigger);
    EXPECT_EQ(loaded->stateMachine->states.at(0)->transitions.at(0)->conditions.at(0).mode, Mode::Less);

    const auto sheet = Engine::Cast<BakedAnimationSheet>(Engine::Json::LoadObject(
        R"({"type": "BakedAnimationSheet", "FrameRate": 10, "BoneCount": 3, "Clips": [
            {"nameHash": 7, "MatrixStartIndex": 100, "MatrixCount": 30}, {"nameHash": 8, "MatrixStartIndex": 5}]})",
        "s"));
    // The clip has 30 / 3 = 10 frames at 10 per second. Looping at 2.25 gives frame 22, wrapped to
    // 2, so 100 + 2 * 3 = 106. Without looping, 7 stops at frame 9, or 127. An offset of 0.25 adds
    // 2 frames to that 9, and 11 wraps to frame 1, or 103. Huge times and NaN must still give an
    // index inside the clip.
    const std::tuple<float, float, float, bool, int> cases[] = {
        {0.55f, 0, 1, true, 115},  {2.25f, 0, 1, true, 106},     {7, 0, 1, false, 127},
        {1, 0.25f, 1, false, 103}, {-0.25f, 0, 1, true, 124},    {-0.25f, 0, 1, false, 100},
        {1, 0, 0.05f, false, 100}, {1e30f, 1e30f, 1, true, 112}, {NAN, 0, 1, true, 100}};
    for (const auto& [time, offset, length, loop, index] : cases)
        EXPECT_EQ(sheet->MatrixIndex(7, time, offset, length, loop), index) << time;
    // Clip 8 has no matrices and hash 9 has no clip. Both give 0, not the start index 5.
    EXPECT_EQ(sheet->MatrixIndex(8, 0.5f, 0, 1, true), 0);
    EXPECT_EQ(sheet->MatrixIndex(9, 0.5f, 0, 1, true), 0);
}

} // namespace
