/*
 * Makes callbacks written in Lua fail while C++ code that a Lua coroutine called is running them,
 * and checks that each failure comes back to that coroutine as an ordinary error. The script hooks
 * failing functions to an event, two units, a button and a tween, then triggers them through pcall
 * and collects the messages. The C++ side afterwards checks their number, their stack traces and
 * that the game still runs.
 */
#include "engine/ui/controls/Button.h"
#include "render/tweens/TweenPosition.h"
#include "tests/support/BattleTest.h"

namespace Testing {
namespace {

using namespace Kestrix;
using ::testing::AllOf;
using ::testing::HasSubstr;

/// Scripts run their waits and AI in coroutines, and from there raise events and call into the battle, whose callbacks
/// call back into Lua. A callback that fails there is an error that the coroutine catches, and the game goes on.
class CallbackErrorsTest : public BattleTest {
protected:
    // The event is static and would outlive the test along with its Lua listener. This body runs
    // before the base class is torn down, so the listener is gone by then.
    ~CallbackErrorsTest() override { Kex::onCameraShakeE.Clear(); }
};

TEST_F(CallbackErrorsTest, ACallbackThatFailsInACoroutineIsAnErrorThere)
{
    UnitAI& monster = AddMonster({3, 0, 0});
    UnitAI& victim = AddMonster({-3, 0, 0});
    const Ref<Engine::Button> button = Make<Engine::Button>("Button");
    const Ref<TweenPosition> tween = Make<TweenPosition>("Tween");
    RunFrames(1);
    SetGlobal("monster", Ref<UnitAI>(monster));
    SetGlobal("victim", Ref<UnitAI>(victim));
    SetGlobal("attack", Attack(1));
    SetGlobal("button", button);
    SetGlobal("tween", tween);
    // LuaJIT compiles a loop once it has run often enough, so Shake() goes round 100 times and
    // calls on each fifth round, with the later calls able to come from compiled code. The
    // victim's callback destroys its own unit before it fails, so the code that called it returns
    // to a unit that is gone.
    RunLua(R"lua(
        assert(jit.status(), "the compiler is on")
        Kestrix.Kex.onCameraShakeE:Add(function() error("listener fails") end)
        monster:SetDamageCallback(function() error("the damage callback fails") end)
        victim:SetDamageCallback(function()
            SceneObject.DestroyNow(victim.sceneObject)
            error("the damage callback fails after it destroyed its unit")
        end)
        button.onClick:AddListener(function() end)
        button.onClick:AddListener(function() error("the click fails") end)
        tween.onComplete = function(object, backwards) error("the tween's completion fails") end

        errors = {}
        function Shake(call, ...)
            for i = 1, 100 do
                if i % 5 == 0 then
                    local ok, message = pcall(call, ...)
                    assert(not ok, "the call failed")
                    errors[#errors + 1] = message
                end
            end
        end
        local function all()
            Shake(Kestrix.Kex.CameraShake, 1)
            Shake(Kestrix.Kex.onCameraShakeE.Invoke, Kestrix.Kex.onCameraShakeE, 1)
            Shake(monster.ApplyAttack, monster, attack)
            Shake(button.OnSubmit, button)
            Shake(tween.OnComplete, tween)
        end
        coroutine.start(function()
            -- Once its unit is gone, the callback is not called again.
            for i = 1, 100 do
                local ok, message = pcall(victim.ApplyAttack, victim, attack)
                victimError = victimError or message
            end
            all()
            coroutine.start(all)
            coroutine.step()
            all()
            done = true
        end))lua");
    // The script waits a frame in coroutine.step() before its last round, so `done` is not set
    // until frames have run.
    RunFrames(3);
    ASSERT_TRUE(Eval<bool>("done"));
    const auto errors = Eval<std::vector<std::string>>("errors");
    // Shake() makes 100 / 5 = 20 failing calls, all() runs it for five callbacks, and all() itself
    // runs three times: 20 * 5 * 3 = 300.
    ASSERT_EQ(errors.size(), 300u);
    for (const std::string& error : errors)
        ASSERT_THAT(error, AllOf(HasSubstr("fails"), HasSubstr("stack traceback:"), HasSubstr("'Shake'")));
    EXPECT_THAT(Eval<std::string>("victimError"), HasSubstr("after it destroyed its unit"));
    EXPECT_FALSE(Ref<UnitAI>(victim));
    // The monster is hit 20 * 3 = 60 times, and the victim at least once before it is gone.
    EXPECT_GE(TakeHits().size(), 61u);
    // Runs on for a few frames, so that anything the failures left broken would show up here.
    RunFrames(3);
}

} // namespace
} // namespace Testing
