/*
 * Runs short Lua scripts against a C++ probe object and checks what crosses between the two
 * languages: values, errors, callbacks and lifetimes. The fixture publishes one probe to its Lua
 * state as p, so a test can change the object on one side and look at it from the other. Scripts
 * check themselves with assert, whose failure leaves Run as a LuaError, while ErrorOf turns an
 * expected failure into text to match. Several coroutine tests load the script Shake, which
 * repeats a failing call and gathers the messages in the Lua global errors, and they run frames to
 * resume what a script left waiting.
 */
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

namespace Testing {
namespace {

using namespace Engine;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

class BindingTest : public EngineTest {
protected:
    // The initialiser of probe has run before this body does, although the member is declared
    // further down, so p is the very object that the tests hold.
    BindingTest()
    {
        Lua().Globals().Set("p", probe);
        Run("Probe = Testing.Probe");
    }

    void Run(std::string_view code) { Lua().DoString(code); }
    // A script that succeeds yields "no error", which makes a missing failure show up as a
    // readable mismatch. Only LuaError is caught; another exception type would leave the helper
    // and fail the test.
    std::string ErrorOf(std::string_view code)
    {
        try {
            Run(code);
        } catch (const LuaError& error) {
            return error.what();
        }
        return "no error";
    }

    const Ref<Probe> probe = Make<Probe>("p");
};

// Lua has one number type here, so Kind must pick its form by value: 1 counts as int and 1.5 as
// float. Extra arguments are counted by position, nil included, which is why "a", nil, p gives "3
// more".
TEST_F(BindingTest, MembersOverloadsAndValues)
{
    // A turn of 90 degrees about y takes forward (0, 0, 1) to (1, 0, 0); doubled and added to the
    // plain table {x = 0, y = 1, z = 0} it gives (2, 1, 0). In doubles, 49 * (1 / 49) falls just
    // short of 1, so the exact comparison can tell a real division from a multiplied reciprocal.
    // Using p as a table key requires that the same C++ object comes back from GetComponent as the
    // same Lua value, not merely as an equal one.
    Run(R"lua(
        p.speed, p.mood, p.tint, Probe.counter = 2.5, Testing.Mood.Sleepy, Color.red, 3
        p.stats = Testing.ProbeStats()
        p.peer = p
        assert(p.peer == p and ({[p] = true})[p.sceneObject:GetComponent(Probe)])
        assert(p:GetComponent("Transform") == p.transform)
        p.transform.position = Quaternion.Euler(0, 90, 0) * Vector3.forward * 2 + {x = 0, y = 1, z = 0}
        assert(p.transform.position == Vector3(2, 1, 0) and Vector3(3, 4).magnitude == 5)
        assert((Vector3(49, 0, 0) / 49).x == 1 and (-Vector3(math.huge, 0, 0)).x == -math.huge)
        assert(select("#", p:Halve(7)) == 2 and select(2, p:Halve(7)) == 1)
        p.curve = Curve.Linear(0, 0, 1, 10)
        assert(p.curve:Evaluate(0.5) == 5)
        for value, kind in pairs{[1] = "int", [1.5] = "float", x = "string", [Color.red] = "colour",
                                 [Vector3.up] = "vector", [p] = "probe", [{1}] = "array"} do
            assert(Probe.Kind(value) == kind, kind)
        end
        assert(Probe.Kind(1, 2) == "0 more" and Probe.Kind(1, 2, "a", nil, p) == "3 more")
        Probe.ownField = 1)lua");
    // 2.5 has an exact float form, so the trip through Lua's doubles allows an exact comparison.
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->mood, Mood::Sleepy);
    EXPECT_EQ(probe->tint, Color::Red);
    EXPECT_EQ(Probe::counter, 3);
}

TEST_F(BindingTest, ListsDictionariesAndEventsAreLive)
{
    // Lists count from zero and are shared, not copied: {3, 1} becomes 3, 1, 2, then 1, 2, 3 when
    // sorted, then 9, 2, 3, and finally 9, 3. The listener once removes itself while the event is
    // being called, which must not make the event skip the next listener. Poke without an argument
    // passes 7.
    Run(R"lua(
        p.numbers = {3, 1}
        numbers = p.numbers
        numbers:Add(2)
        numbers:Sort()
        numbers[0] = 9
        assert(numbers == p.numbers and numbers.Count == 3 and numbers:Remove(2) and not numbers:Contains(2))
        p.scores.b, p.scores.a = 1, 1
        p.scores:Add("c", 5)
        assert(p.scores.c == 5 and p.scores.none == nil and #p.scores == 3)

        local heard = ""
        local function once(n) heard = heard .. "once" .. n; p.poked = p.poked - once end
        p.poked = p.poked + once
        p.poked:Add(function(n) heard = heard .. " always" .. n end)
        p:Poke()
        p:Poke(1)
        assert(heard == "once7 always7 always1", heard))lua");
    EXPECT_THAT(probe->numbers.Snapshot(), ::testing::ElementsAre(9, 3));
    // Cleared from C++ while Lua still holds the list in its global numbers, which must then see a
    // count of 0.
    probe->numbers.Clear();
    EXPECT_EQ(Lua().Evaluate<int>("return numbers.Count"), 0);

    // Gives scripts a callable name that binds a function to an owner. Remove is handed a second,
    // separately built callback, so it has to match by function and owner; total then stays at 2
    // after the second Poke.
    Lua().RegisterCallbackType("Base.Action");
    Run(R"lua(
        local owner = {total = 0}
        local function add(self, n) self.total = self.total + n end
        p.poked = Base.Action(add, owner)
        p:Poke(2)
        p.poked:Remove(Base.Action(add, owner))
        p:Poke(2)
        assert(owner.total == 2))lua");
}

TEST_F(BindingTest, MistakesAreErrorsThatNameTheMember)
{
    // All cases share one probe. The last one leaves behind a listener that pokes again, so a case
    // added after it would recurse as soon as its own Poke got through. An index of 1e30 is
    // clamped to the largest int before the range check, hence 2147483647 in the message.
    const std::pair<const char*, const char*> cases[] = {
        {"p.speed = 'fast'", "Testing.Probe.speed: expected number, got string"},
        {"p.peer = p.transform", "Testing.Probe.peer: expected Testing.Probe, got Engine.Transform"},
        {"p.peer = io.stdout", "got userdata"},
        {"p.runTimeOnly = 1", "runTimeOnly is read-only"},
        {"return p.sped", "Testing.Probe has no member 'sped'"},
        {"p.Poke(1)", "Testing.Probe.Poke: the object (call it with ':')"},
        {"p:Poke({})", "Testing.Probe.Poke: argument 1: expected integer"},
        {"p:Poke(1, 2)", "too many arguments"},
        {"Probe.Kind(true)", "Testing.Probe.Kind: no form takes (boolean)"},
        {"return p.numbers[0]", "Index 0 is out of range"},
        {"p.transform:GetChild(1e30)", "Engine.Transform.GetChild: Index 2147483647"},
        {"Probe()", "has no constructor"},
        {"p.poked = function() p:Poke() end p:Poke()", "nested too deeply"},
    };
    for (const auto& [code, message] : cases)
        EXPECT_THAT(ErrorOf(code), HasSubstr(message)) << code;
}

TEST_F(BindingTest, AnErrorCrossesCppAndLuaAndBack)
{
    // The error starts in Lua, passes through C++ in Poke and ends in C++ again. Inner is called
    // as a plain statement and not as a tail call, so its frame and name are still there for the
    // traceback.
    Run("function Inner() error('deep') end  p.poked = function() Inner() end");
    EXPECT_THAT(ErrorOf("p:Poke()"), AllOf(HasSubstr("deep"), HasSubstr("stack traceback:"), HasSubstr("'Inner'")));
    probe->poked.Clear();
    // The opposite direction: a C++ exception becomes an ordinary Lua error that pcall can catch,
    // and select(2, ...) picks out its message.
    probe->poked.Add([](int) { throw std::runtime_error("from C++"); });
    EXPECT_THAT(Lua().Evaluate<std::string>("return select(2, pcall(p.Poke, p))"), HasSubstr("from C++"));
    // nil is no number, but for bool it follows Lua's own truth rule and reads as false.
    EXPECT_THROW(Lua().Evaluate<float>("return nil"), LuaError);
    EXPECT_FALSE(Lua().Evaluate<bool>("return nil"));
}

TEST_F(BindingTest, ADestroyedObjectKeepsItsOwnMembers)
{
    // The listener destroys the object whose Poke is still running and then forces a collection,
    // so the call has to finish on an object that is already destroyed. Afterwards the probe's own
    // fields still work, while members that need its scene object raise an error.
    Run("p.poked = function() Engine.SceneObject.DestroyNow(p.sceneObject) collectgarbage() end  p:Poke()");
    RunFrames();
    Run("p.speed = 4  p.peer = p  assert(p.peer == p and not Engine.SceneObject.IsAlive(p))");
    EXPECT_THAT(ErrorOf("return p.transform"), HasSubstr("Engine.Component.transform: the object has been destroyed"));
    EXPECT_THAT(ErrorOf("p:GetComponent(Probe)"), HasSubstr("destroyed"));
}

TEST_F(BindingTest, HandlesOutliveAStateThatClosesInMidCall)
{
    Run("A = {B = {f = function() return 1 end}}");
    // While a handle to "A.B.f" exists, looking the name up again gives the function found first,
    // so the call below still returns 1 after the script has replaced it. Only when held is let go
    // does a new lookup find the function that returns 2.
    LuaFunction held = Lua().GetFunction("A.B.f");
    Run("A.B.f = function() return 2 end");
    EXPECT_EQ(Lua().GetFunction("A.B.f").Call<int>(), 1);
    held = {};
    EXPECT_EQ((held = Lua().GetFunction("A.B.f")).Call<int>(), 2);
    // A name that leads to a table, or through a missing one, gives an empty handle and does not
    // throw.
    EXPECT_FALSE(Lua().GetFunction("A.B") || Lua().GetFunction("A.none.f"));

    // Closes the state while a script of that state is inside Note. The rest of the script must
    // still run, which the assignment of 8 to speed shows.
    probe->hook = [&](const std::string& note) {
        if (note == "close")
            Lua().Close();
    };
    Run("p.poked = print  p:Note('close')  p.speed = 8");
    EXPECT_EQ(probe->speed, 8);
    // The handle outlives its state but turns empty, and calling it throws. The event still has
    // print from the closed state as a listener, so calling it from C++ must be harmless.
    EXPECT_FALSE(held);
    EXPECT_THROW(held.Call(), LuaError);
    probe->poked(1);
    probe->hook = nullptr;
}

TEST_F(BindingTest, ScriptsComeFromTheSourceAndWaitOnFrames)
{
    Lua().SetSource({[](const std::string& name) -> std::optional<Bytes> {
        const std::string_view code = "\nreturn {fail = function() error('here') end}";
        return name == "a/b" ? std::optional(Bytes(code.begin(), code.end())) : std::nullopt;
    }});
    EXPECT_THAT(ErrorOf("require('a.b').fail()"), HasSubstr("a/b:2: here"));
    EXPECT_THAT(ErrorOf("dofile('x')"), HasSubstr("cannot open x: No such file or directory"));

    // Sequences are what the other tests enable to resume coroutines; the looper is added only
    // here, where the script also uses UpdateBeat.
    Lua().EnableSequences(*probe);
    Lua().AddLooper(probe->Owner());
    Run(R"lua(
        beats, trail = 0, ""
        UpdateBeat:Add(function() beats = beats + 1 end)
        coroutine.start(function() coroutine.step() trail = "step" coroutine.wait(0.1) trail = p.name end)
        coroutine.stop(coroutine.start(function() coroutine.step() error("stopped") end)))lua");
    // After three frames the beat has run three times and the coroutine is inside its wait of 0.1
    // seconds, about six frames. Five more frames take it past the end. The stopped coroutine must
    // not come back to raise its error.
    RunFrames(3);
    EXPECT_EQ(Lua().Evaluate<std::string>("return trail .. beats"), "step3");
    RunFrames(5);
    EXPECT_EQ(Lua().Evaluate<std::string>("return trail"), "p");
}

TEST_F(BindingTest, ACoroutineMayReenterLuaAndCloseItsState)
{
    Lua().EnableSequences(*probe);
    const Ref<LuaState> state(Lua());
    // The lambda keeps its own reference to the state, since the script is going to close the
    // state from inside one of its coroutines.
    state->Globals().Set("close", Action([state] { state->Close(); }));
    // Recursing 2000 levels makes the coroutine's stack grow while C++ is in the middle of a call
    // on it, and the collection follows at once. recurse(2000) returns 2000. The first step moves
    // the rest of the body out of DoString and into a frame. After close() the running stretch
    // still finishes, giving 2001, but the next step is not resumed, so speed is not set to 0.
    Run(R"lua(
        local function recurse(n) return n > 0 and 1 + recurse(n - 1) or 0 end
        p.poked = function(n) p.speed = recurse(2000) collectgarbage() assert(n > 0) end
        coroutine.start(function()
            coroutine.step()
            assert(not pcall(p.Poke, p, 0))
            p:Poke(1)
            close()
            p.speed = p.speed + 1
            coroutine.step()
            p.speed = 0
        end))lua");
    RunFrames(3);
    EXPECT_FALSE(state);
    EXPECT_EQ(probe->speed, 2001);
}

/// Expects each of `errors` to be a script's error with a traceback of the coroutine, which called `Shake`.
void ExpectCoroutineErrors(const std::vector<std::string>& errors, std::size_t count)
{
    // An ASSERT here leaves only this helper, not the test that called it. It also stops at the
    // first bad message, so thousands of errors don't flood the output.
    ASSERT_EQ(errors.size(), count);
    for (const std::string& error : errors) {
        ASSERT_THAT(error, AllOf(HasSubstr("fails"), HasSubstr("stack traceback:"), HasSubstr("'Shake'"),
                                 Not(HasSubstr("bind/runtime"))));
    }
}

// Each caught error is kept; the loop is hot enough for the compiler to take it.
constexpr const char* Shake = R"lua(
    assert(jit.status(), "the compiler is on")
    errors = {}
    function Shake(call, ...)
        for i = 1, 300 do
            if i % 5 == 0 then
                local ok, message = pcall(call, ...)
                assert(not ok, "the call failed")
                errors[#errors + 1] = message
            end
        end
    end)lua";

TEST_F(BindingTest, ACallbackThatFailsInACoroutineFailsThereAndTheCoroutineGoesOn)
{
    Lua().EnableSequences(*probe);
    // Shake loops 300 times and makes the call on every fifth round, so one use adds 60 errors. It
    // asserts that each of those calls fails.
    Run(Shake);
    // Starting a coroutine runs it at once up to its first step, so five uses of Shake are over
    // when Run returns: 5 * 60 = 300. The uses with 4 and "x:resumed" come after a step and bring
    // the total to 420 once frames have run. An earlier listener that succeeds must not hide the
    // failure of the one after it.
    Run(R"lua(
        p.poked:Add(function() end)
        p.poked:Add(function(n) error("listener fails " .. n) end)
        p.hook = function(note)
            if note == "x:yield" then coroutine.yield() end
            if note:find("^x:") then error("hook fails: " .. note) end
        end
        coroutine.start(function()
            Shake(p.Poke, p, 1)
            Shake(p.Note, p, "x:outer")
            coroutine.start(function()
                Shake(p.Note, p, "x:inner")
                coroutine.start(function() Shake(p.Poke, p, 3) end)
                coroutine.step()
                Shake(p.Poke, p, 4)
            end)
            Shake(p.Poke, p, 2)
            coroutine.step()
            Shake(p.Note, p, "x:resumed")
            done = true
        end))lua");
    EXPECT_EQ(Lua().Evaluate<int>("return #errors"), 300);
    RunFrames(3);
    ASSERT_TRUE(Lua().Evaluate<bool>("return done"));
    ExpectCoroutineErrors(Lua().Evaluate<std::vector<std::string>>("return errors"), 420);

    // A listener that starts a coroutine which calls back into C++ in its turn.
    Run(R"lua(
        errors = {}
        p.poked:Clear()
        p.poked:Add(function(n)
            if n > 0 then coroutine.start(function() Shake(p.Poke, p, n - 1) end) end
            error("listener fails at depth " .. n)
        end)
        coroutine.start(function() Shake(p.Poke, p, 1) end))lua");
    // The 60 outer calls fail with n = 1, and each has first started a coroutine whose own 60
    // calls fail with n = 0.
    ExpectCoroutineErrors(Lua().Evaluate<std::vector<std::string>>("return errors"), 60 + 60 * 60);

    // A yield from a function that C++ called is an error too, at any depth.
    Run(R"lua(
        errors = {}
        coroutine.start(function()
            coroutine.start(function() Shake(p.Note, p, "x:yield") end)
            Shake(p.Note, p, "x:yield")
        end))lua");
    const auto yields = Lua().Evaluate<std::vector<std::string>>("return errors");
    // Two uses of Shake, one in the inner and one in the outer coroutine, with the hook set
    // earlier in this test still in place.
    ASSERT_EQ(yields.size(), 120u);
    for (const std::string& error : yields)
        ASSERT_THAT(error, AllOf(HasSubstr("attempt to yield across"), HasSubstr("'Shake'")));

    // A wait that cannot be leaves nothing behind to resume the coroutine later.
    Run(R"lua(
        p.hook = function(note) if note == "x:wait" then coroutine.wait(0) end end
        coroutine.start(function()
            waitError = select(2, pcall(p.Note, p, "x:wait"))
            coroutine.wait(0.5)
            woken = true
        end))lua");
    // The wait fails because C++ stands between the hook and its coroutine. Had wait(0) still
    // booked a wake-up, it would end the later wait of 0.5 seconds within the next three frames.
    // That wait needs about 30 frames, so woken is still nil after 3 and true after 33.
    EXPECT_THAT(Lua().Evaluate<std::string>("return waitError"), HasSubstr("cannot wait"));
    RunFrames(3);
    EXPECT_FALSE(Lua().Evaluate<bool>("return woken"));
    RunFrames(30);
    EXPECT_TRUE(Lua().Evaluate<bool>("return woken"));
}

TEST_F(BindingTest, CppReachesLuaFromACoroutineOnTheCoroutine)
{
    Lua().EnableSequences(*probe);
    Run(Shake);
    // __index runs only for keys that the table lacks: reading n gives 2 directly, while
    // "x:missing" raises an error and "x:yield" tries to yield from within a C++ read.
    Run(R"lua(
        guarded = setmetatable({n = 2}, {__index = function(_, key)
            if key == "x:yield" then coroutine.yield() end
            error("the read fails")
        end})
        function Twice(n) return n * 2 end)lua");
    LuaValue held;
    // Reads, calls and releases Lua values while a coroutine is the caller. The table has no array
    // part, so its length adds 0 to n. The last read fails on purpose and unwinds through this
    // lambda while guarded is still held, so its reference has to be given back on the way out.
    probe->hook = [&](const std::string& note) {
        if (!note.starts_with("x:"))
            return;
        const LuaTable guarded = Lua().Globals().Get<LuaTable>("guarded");
        held = guarded;
        EXPECT_EQ(guarded.Get<int>("n") + held.To<LuaTable>().Length(), 2);
        EXPECT_EQ(Lua().GetFunction("Twice").Call<int>(guarded.Get<int>("n")), 4);
        held = {};
        guarded.Get<int>(note);
    };
    // What the collector frees inside the coroutine lets go of its Lua values there.
    Lua().Globals().Set("holder", Callback<Action()>([this] { return Action([table = Lua().NewTable()] {}); }));
    // Taken after holder is set and before the script runs, so that a reference leaked by a failed
    // read, a removed listener or a collected action shows as a difference at the end.
    const int references = Lua().ReferenceCount();
    Run(R"lua(
        local function listener() end
        coroutine.start(function()
            Shake(p.Note, p, "x:missing")
            Shake(p.Note, p, "x:yield")
            for i = 1, 300 do
                p.poked:Add(listener)
                p.poked:Remove(listener)
                holder()
            end
            collectgarbage()
            coroutine.step()
            Shake(p.Note, p, "x:missing")
            done = p.poked.Count == 0
        end))lua");
    RunFrames(3);
    EXPECT_TRUE(Lua().Evaluate<bool>("return done"));
    EXPECT_EQ(Lua().ReferenceCount(), references);
    const auto errors = Lua().Evaluate<std::vector<std::string>>("return errors");
    ASSERT_EQ(errors.size(), 180u);
    // Errors come in blocks of 60 in the order of the calls: 0 to 59 from the missing key, 60 to
    // 119 from the yield, and 120 to 179 from the missing key after the step.
    for (std::size_t i = 0; i < errors.size(); ++i)
        ASSERT_THAT(errors[i],
                    AllOf(HasSubstr(i / 60 == 1 ? "attempt to yield across" : "the read fails"), HasSubstr("'Shake'")));
    // The hook refers to the local held, so it is taken off before that variable goes out of
    // scope.
    probe->hook = nullptr;
}

TEST_F(BindingTest, AListenerMayCloseTheStateFromACoroutine)
{
    const Ref<LuaState> state(Lua());
    state->Globals().Set("close", Action([state] { state->Close(); }));
    // The listener fails 200 times, the last time just after closing the state, and pcall still
    // reports that failure. The remaining 100 calls reach no listener and succeed, so calls +
    // failures is 200 + 200.
    Run(R"lua(
        local calls, failures = 0, 0
        p.poked:Add(function()
            calls = calls + 1
            if calls == 200 then close() end
            error("listener fails")
        end)
        coroutine.start(function()
            -- Once the state is closed, its listeners are no longer called.
            for i = 1, 300 do
                if not pcall(p.Poke, p, 1) then failures = failures + 1 end
            end
            p.speed = calls + failures
        end))lua");
    EXPECT_FALSE(state);
    EXPECT_EQ(probe->speed, 400);
    probe->poked(1);
}

TEST_F(BindingTest, TwoStatesCallEachOtherFromTheirCoroutines)
{
    // Each calls back on its own running thread, also when the other state's thread called C++ last.
    const auto other = New<LuaState>();
    // This second state is set up by hand because the fixture looks after only its own, and it is
    // closed by hand below. Both states get the same probe, which is how one reaches the other.
    other->OpenNativeModules();
    other->RegisterClass("Testing.Probe", TypeOf<Probe>());
    other->Start();
    other->Globals().Set("p", probe);
    // A Poke from the fixture's state lands here, moves into a coroutine of this state, and goes
    // back through Note to the hook in the first state. That hook's error is caught here. The
    // second inner() then resumes the coroutine, whose own error travels back to Shake as the one
    // it records.
    other->DoString(R"lua(
        p.poked:Add(function(n)
            local inner = coroutine.wrap(function()
                local ok, message = pcall(p.Note, p, "x:from the other state")
                assert(not ok and message:find("hook fails"), message)
                coroutine.yield()
                error("the other state's listener fails " .. n)
            end)
            inner()
            inner()
        end))lua");
    Lua().EnableSequences(*probe);
    Run(Shake);
    Run(R"lua(
        p.hook = function(note) if note:find("^x:") then error("hook fails: " .. note) end end
        coroutine.start(function()
            Shake(p.Poke, p, 1)
            coroutine.step()
            Shake(p.Poke, p, 2)
        end))lua");
    RunFrames(3);
    const auto errors = Lua().Evaluate<std::vector<std::string>>("return errors");
    ASSERT_EQ(errors.size(), 120u);
    for (const std::string& error : errors)
        ASSERT_THAT(error, HasSubstr("the other state's listener fails"));
    probe->hook = nullptr;
    other->Close();
}

TEST_F(BindingTest, RequiringAClassShowsItsMembersOnObjectsSeenBefore)
{
    const auto state = New<LuaState>();
    state->RegisterClass("Component", TypeOf<Component>());
    // The class is only announced until a script requires it. p enters Lua before that, when just
    // its base Component is registered, so speed is unknown at first. Requiring the class must
    // also reach the object that Lua already knows.
    state->PreloadClass("Probe", TypeOf<Probe>());
    state->Globals().Set("p", probe);
    EXPECT_THROW(state->DoString("return p.speed"), LuaError);
    EXPECT_NO_THROW(state->DoString("require 'Probe' return p.speed"));
    state->Close();
}

TEST_F(BindingTest, ALogListenerThatLogsComesToAnEnd)
{
    Lua().Globals().Set("note", Action([] { Log::Info("again"); }));
    // Unchecked, every message would call the listener and produce two more, without end. The
    // bound of 100 only asks that this is cut off early.
    Run("Engine.Application.logMessageReceived:Add(function() note() note() end) note()");
    EXPECT_LT(log.size(), 100u);
}

TEST_F(BindingTest, NativeModulesWork)
{
    // The packed bytes are: -2 big-endian in two, 0x010203 in three, the count 2, "hi", "z" with
    // its terminator, and an eight-byte double, 18 in all. Unpacking therefore ends with the next
    // position, 19, and c0 takes its length from the number read before it. In "!4bi" three bytes
    // of padding align the int, giving 8.
    Run(R"lua(
        assert(require("cjson").decode('{"a": [1]}').a[1] == 1 and require("cjson.safe").decode("{") == nil)
        assert(lpeg.match(lpeg.P"a"^1, "aab") == 3 and bit.bxor(5, 1) == 4 and lfs.currentdir())
        assert(require("mime.core").b64("abc") == "YWJj" and require("socket.core").gettime() > 0)
        local packed = struct.pack(">hI3<Bc0sd", -2, 0x010203, 2, "hi", "z", 0.5)
        assert(packed:sub(1, 10) == "\255\254\1\2\3\2hiz\0")
        assert(table.concat({struct.unpack(">hI3<Bc0sd", packed)}, " ") == "-2 66051 hi z 0.5 19")
        assert(struct.size("!4bi") == 8 and not pcall(struct.unpack, "i4", "abc") and not pcall(struct.unpack, "s", "a"))
        assert(struct.size("c2147483392") == 2147483392))lua");

    // Sizes past the end of any string, whether in one count or in their sum, and whether counted or read.
    const std::pair<const char*, const char*> tooLarge[] = {
        {"struct.size('c18446744073709551615c2')", "larger than any string"},
        {"struct.size('c9223372036854775808c9223372036854775808')", "larger than any string"},
        {"struct.size(('!8c2147483391'):rep(2) .. 'd')", "larger than any string"},
        {"struct.size('c2147483392b')", "larger than any string"},
        {"struct.pack('c18446744073709551615', 'ab')", "larger than any string"},
        {"struct.pack('c2147483392', 'ab')", "string too short"},
        {"struct.unpack('c18446744073709551615', 'ab')", "larger than any string"},
        {"struct.unpack('bc2147483392', 'ab')", "data string too short"},
        {"struct.unpack('dc0', struct.pack('d', 1e300))", "data string too short"},
        {"struct.unpack('s', 'ab', 3)", "data string too short"},
    };
    for (const auto& [code, message] : tooLarge)
        EXPECT_THAT(ErrorOf(code), HasSubstr(message)) << code;
}

TEST_F(BindingTest, ProtocolBuffersRoundTrip)
{
    google::protobuf::FileDescriptorSet set;
    // The schema is written as text and handed to Lua in its binary form. Hero contains itself
    // through pets, and the entry type marked map_entry makes bag a map, which Lua sees as a table
    // with string keys.
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(R"(file { name: "g.proto" package: "g" syntax: "proto3"
        enum_type { name: "Rank" value { name: "LOW" number: 0 } value { name: "HIGH" number: 1 } }
        message_type { name: "Hero"
            field { name: "id" number: 1 type: TYPE_UINT64 }
            field { name: "rank" number: 2 type: TYPE_ENUM type_name: "Rank" }
            field { name: "pets" number: 3 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: "Hero" }
            field { name: "bag" number: 4 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: "BagEntry" }
            nested_type { name: "BagEntry" options { map_entry: true }
                field { name: "key" number: 1 type: TYPE_STRING } field { name: "value" number: 2 type: TYPE_SINT32 } } } })",
                                                              &set));
    Lua().Globals().Set("schema", set.SerializeAsString());
    // In "\8\150\1", 8 is field 1 as a varint, and 150 splits into its low seven bits with the
    // continuation bit, again 150, and then 1. An id beyond 2^53 doesn't fit a double exactly, so
    // it travels as a string, while 2^53 itself stays a number. "\26\9" announces nine bytes for
    // field 3 and then ends, so decoding gives nil.
    Run(R"lua(
        assert(pb.load(schema) and not pb.load("\255"))
        assert(pb.encode("g.Hero", {id = 150}) == "\8\150\1")
        local hero = pb.decode("g.Hero", pb.encode("g.Hero",
            {id = "18446744073709551615", rank = "HIGH", pets = {{id = 2^53, rank = 1}, {}}, bag = {gold = -5}}))
        assert(hero.id == "18446744073709551615" and hero.rank == "HIGH" and hero.bag.gold == -5)
        assert(hero.pets[1].id == 2^53 and hero.pets[2].rank == "LOW" and #hero.pets[2].pets == 0)
        assert(pb.decode("g.Hero", "\26\9") == nil and pb.enum("g.Rank", "HIGH") == 1))lua");
    EXPECT_THAT(ErrorOf("pb.encode('g.Hero', {id = -1})"), HasSubstr("g.Hero.id"));
    // The table contains itself, so only a limit on depth brings the encoding to an end.
    EXPECT_THAT(ErrorOf("local h = {} h.pets = {h} pb.encode('g.Hero', h)"), HasSubstr("nested too deeply"));
}

} // namespace
} // namespace Testing
