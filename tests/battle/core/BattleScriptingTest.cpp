/*
 * Pits the battle against its own scripts: hooks that destroy, spawn or change scene in the middle
 * of a call, wrong arguments, extreme numbers, endless recursion and huge counts. The fixture
 * prepares effects, an ability and a monster that uses them, and StartSkirmish sets up a fresh
 * fight from these for a test or for each round of a loop. Engine state, the databases and the Lua
 * globals outlive a single fight, so the loops load an empty scene and fetch the new controller in
 * between. The last two tests use the same ground to watch for leaked objects and for allocations
 * in a steady frame.
 */
#include "battle/combat/abilities/Ability_DB.h"
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/effects/Effect_DB.h"
#include "battle/core/units/UnitTracker.h"
#include "engine/navigation/NavigationSurface.h"
#include "tests/support/BattleTest.h"

namespace {

using namespace Kestrix;
using testing::IsEmpty;

/// A skirmish in which every hook of the scripts gets called.
class BattleScriptingTest : public Testing::BattleTest {
public:
    BattleScriptingTest()
    {
        // A scene with nothing but a controller, used to leave a battle and to start the next one
        // from an empty field.
        WriteFile("package/scenes/Next.scene.json",
                  R"({"objects": [{"components": [{"type": "Kestrix.GameControl"}]}]})");
        DefineEffect(1, EffectDurationType::Durable, {{EffectKey::Poison, -3}}).props[0]->srcType = 1;
        DefineEffect(2, EffectDurationType::Once, {{EffectKey::HitPoints, -1}});
        // The database is filled by hand instead of being loaded. The monster lists ability 1 both
        // for use in life and for its death.
        const Ref<Ability> ability = New<Ability>();
        ability->ID = 1;
        ability->type = _AbilityType::All;
        ability->aStats = Attack(1)->aStats;
        Ability_DB::instance = New<Ability_DB>();
        Ability_DB::instance->abilityList.Add(ability);

        // Runs later, from scripts, and captures the fixture. The monster template is a member
        // initialised before this constructor's body, so it exists by then.
        SetGlobal("Spawn", Engine::Callback<void()>([this] { Engine::Instantiate(monster, {3, 0, 3}, {}); }));
        // Destroys at once rather than at the end of the frame, which is the harshest case for a
        // unit whose own hook is still running.
        SetGlobal("Remove",
                  Engine::Callback<void(Ref<Unit>)>([](Ref<Unit> unit) { Engine::DestroyNow(unit->Owner()); }));
        RunLua(R"(
            G, T = Kestrix.GameControl, Kestrix.UnitTracker
            function OnAIInit(ai) return ai:DispatchAICommand(4, 1, 0.1, 0, 0, 0) end
            function EachUnit(act)
                local units = T.GetUnitsByType(-1)
                for i = 0, units.Count - 1 do act(units[i]) end
            end
            function Give(unit, id) unit:AddEffect(Kestrix.Effect_DB.CloneItem(id, unit, unit)) end)");
    }

    // Starts a fight that soon produces hits, effects and deaths: the player fires by itself, its
    // shots carry effect 1, and at 10 damage against 20 hit points two plain hits kill. The weapon
    // list is emptied first, so repeated calls do not pile up weapons.
    void StartSkirmish()
    {
        RestartWith("");
        RunLua("selectedWeapons = {}");
        SelectWeapon(R"("aStats": {"attackRange": 7, "damageMin": 10, "effectID": 1})");
        AddPlayer({}, R"("enableAutoFiring": true)");
        for (const float x : {2.5f, -1.6f})
            Engine::Instantiate(monster, {x, 0, 0}, {});
    }

    const Ref<Engine::SceneObject> monster = MonsterTemplate(
        R"("aiType": "Test", "hitPointFull": 20, "abilityIDList": [1], "deathAbilityIDList": [1], "targetTypes": 64,
           "enableContactAttack": true, "contactAttackStats": {"attackRange": 64, "damageMin": 1, "effectID": 2})",
        R"({"type": "SphereCollider", "center": [0, 1, 0], "radius": 1.5, "isTrigger": true})");
};

TEST_F(BattleScriptingTest, AnyHookMayDoAnythingToTheBattle)
{
    // Wraps every listed function once for all rounds. A hook is chosen either by name or, for
    // OnEvent, by the event's number in the first argument. The act is cleared before it runs, so
    // it happens once, and hooks that it triggers itself go straight to the original rule.
    RunLua(R"(
        for _, name in ipairs({"OnEvent", "OnAIInit", "OnTaskComplete", "OnAIDestroy", "CalculateDamage", "CalculateProp",
                               "GetPlayerMaxHP", "GetSelectedWeapon"}) do
            local rule = _G[name]
            _G[name] = function(first, ...)
                if act and (hook == name or name == "OnEvent" and hook == first) then
                    local once = act
                    act = nil
                    once()
                end
                return rule(first, ...)
            end
        end)");
    // Pasted into Lua source as they stand, hence the inner quotes around names and none around
    // event numbers. With 15 hooks and 5 acts the test plays 75 fights.
    const char* hooks[] = {"'OnAIInit'",
                           "'OnTaskComplete'",
                           "'OnAIDestroy'",
                           "'CalculateDamage'",
                           "'CalculateProp'",
                           "'GetPlayerMaxHP'",
                           "'GetSelectedWeapon'",
                           "5",
                           "6",
                           "12",
                           "14",
                           "15",
                           "17",
                           "26",
                           "29"};
    const char* acts[] = {
        "EachUnit(function(unit) unit:Destroyed(0) end)",
        "EachUnit(Remove) Spawn()",
        "EachUnit(function(unit) unit:ClearAllEffect() Give(unit, 1) Give(unit, 2) end) Spawn()",
        "EachUnit(function(unit) if not unit.IsPlayer then unit:DispatchAICommand(3, 2, 1, 1, 0, 0) end end)",
        "G.LoadScene('Next') T.Clear() player.weaponList:Clear()",
    };
    for (const std::string hook : hooks) {
        for (const std::string act : acts) {
            SCOPED_TRACE(hook + ": " + act);
            StartSkirmish();
            // Armed only after the skirmish has been set up, so the hooks called during the setup
            // pass through untouched.
            RunLua("hook = " + hook + " function act() " + act + " end");
            // The act clears itself when it runs, so this proves that the hook was really reached;
            // without it a hook that is not called would pass unnoticed.
            ASSERT_TRUE(RunUntil([&] { return Eval<bool>("act == nil"); }));
            RunFrames(3);
            EXPECT_THAT(TakeLog(Engine::LogKind::Exception), IsEmpty());
            // Some acts have changed the scene already. Loading it again gives every round the
            // same end, and the fixture's controller must then be replaced by the new one.
            GameControl::LoadScene("Next");
            RunFrames();
            control = GameControl::GetInstance();
        }
    }
}

TEST_F(BattleScriptingTest, AHookThatCallsItselfWithoutEndIsAnError)
{
    AddPlayer();
    RunFrames();
    // Move raises an event, whose handler calls Move again. The recursion crosses between Lua and
    // the engine at every turn and has to end as a Lua error, not as a stack overflow of the
    // process.
    EXPECT_NE(LuaErrorOf("function OnEvent() player:Move(Vector2(1, 0)) end OnEvent()"), "");
    // Puts a harmless handler in place, since any later event would start the recursion again.
    RunLua("function OnEvent() end");
}

TEST_F(BattleScriptingTest, BadArgumentsAreLuaErrors)
{
    StartSkirmish();
    RunFrames();
    RunLua("ai = T.GetUnitsByType(1)[0]");
    // Covers nil, the wrong type and an index out of range, for methods, for a property and for
    // static functions. An empty error text would mean that the call was accepted.
    for (const char* call :
         {"ai:ApplyAttack(nil)", "ai:ApplyAttack(ai)", "ai:AddHatred(nil, 1)", "ai:DispatchAICommand('go')",
          "ai:DamageByEffect(nil)", "ai.target = 5", "player:AddWeapon(nil, true, true, 1)", "player:SwitchWeapon(-1)",
          "player:AddFollowing(player, 1)", "player:Move('left')", "T.AddUnit(nil)",
          "Kestrix.Kex.DistanceToUnitBound(Vector3(0, 0, 0), nil)"})
        EXPECT_NE(LuaErrorOf(call), "") << call;
}

TEST_F(BattleScriptingTest, ExtremeNumbersNeitherCrashNorSpoilAPose)
{
    // The box is 1 high and centred at -0.5, so its top lies at height 0, where the units stand.
    // It comes before the navigation surface, which needs ground to work with.
    AddWall({0, -0.5f, 0}, {20, 1, 20});
    Make<Engine::NavigationSurface>();
    StartSkirmish();
    RunFrames(16);
    RunLua("ai = T.GetUnitsByType(1)[0] ai.canBeAimed = false");
    const Ref<Unit> ai = Eval<Ref<Unit>>("ai");
    // Not a number, both infinities, a value near the largest float, one below the range of a
    // 32-bit int, one too small for a normal float, and zero. The same units take them in turn, so
    // damage done by one number would carry over into the next.
    for (const char* number : {"0/0", "1/0", "-1/0", "3e38", "-3e9", "1e-40", "0"}) {
        RunLua(std::string("local n = ") + number + R"(
            for _, command in ipairs({0, 2, 3, 4, 5, 7, 8, 9, 101, 102, 103, 1}) do
                ai:DispatchAICommand(command, 1, n, n, n, n)
            end
            ai:OverrideDamageEffect(Color(1, 1, 1, 1), n) ai:UpdateEffectCDs(n) ai:PetChooseTarget(1, n)
            ai:LostOrGainHP(-1, 2147483647, nil) ai:AddHatred(player, 2147483647) ai:IsInEffectState(2147483647)
            player:GainEnergy(n) player:GainAmmoAll(n) player:ScrollWeapon(2147483647) G.GainScore(2147483647)
            player:Move(Vector2(n, n)) player:AimOnScreen(Vector3(n, n, n)) player:Dash(Vector3(n, 0, n)))");
        RunFrames(2);
        EXPECT_TRUE(ai->Position().IsFinite() && GameControl::GetPlayer()->Position().IsFinite()) << number;
    }
}

TEST_F(BattleScriptingTest, RunawayCountsAreRefused)
{
    StartSkirmish();
    RunFrames();
    SetGlobal("offspring", monster->GetComponent<Unit>());
    // Both oversized shots are reported as exceptions, one per request. The offspring count is
    // refused as a whole rather than cut down, so of the two monsters just the other remains.
    RunLua(R"(
        for _, count in ipairs({"spread", "mulShoot"}) do
            local request = Kestrix.ShootInfo()
            request.shootObject, request[count] = player:GetCurWeapon().shootObject, 2147483647
            player:ManualShoot(request)
        end
        ai = T.GetUnitsByType(1)[0]
        ai.isSpawnUponDestroy, ai.spawnUponDestroy, ai.spawnUponDestroyCount = true, offspring, 2147483647
        ai:Destroyed(0))");
    EXPECT_THAT(TakeLog(Engine::LogKind::Exception), testing::SizeIs(2));
    EXPECT_TRUE(Logged("leaves no offspring"));
    EXPECT_EQ(UnitTracker::GetHostileUnitCount(), 1);
}

TEST_F(BattleScriptingTest, BattlesInARowLeaveNothingBehind)
{
    std::vector<std::size_t> objects;
    for (int battle = 0; battle < 4; ++battle) {
        StartSkirmish();
        RunSeconds(1);
        GameControl::LoadScene("Next");
        RunFrames();
        control = GameControl::GetInstance();
        Effect_DB::UnloadAll();
        Ability_DB::instance->cloneList.Clear();
        // Lua tables can keep engine objects alive, so they are emptied before the count. The
        // second collection frees objects whose finalizers ran in the first.
        RunLua("events, hits, player, selectedWeapons = {}, {}, nil, {} collectgarbage() collectgarbage()");
        RunFrames(3);
        objects.push_back(Engine::Object::LiveCount());
    }
    // The first battle is left out of the comparison because it may create things that stay for
    // good; from the second one on the number must not grow.
    EXPECT_EQ(objects[3], objects[1]);
}

TEST_F(BattleScriptingTest, ASteadyFrameOfFiveHundredUnitsAllocatesNothing)
{
    AddCamera();
    SelectWeapon();
    AddPlayer();
    DefineEffect(3, EffectDurationType::Forever, {{EffectKey::MoveSpeed, -50}, {EffectKey::Spread, 1}});
    // The handler clears an entry instead of adding one, so the scripts' report table does not
    // grow while allocations are counted.
    RunLua(R"(function OnAIInit(ai) return ai:DispatchAICommand(2, 1, 0, 0, 0, 0) end
              function OnTaskComplete() reports[1] = nil end)");
    const Ref<Engine::SceneObject> walker = Template(R"({"components": [
        {"type": "Kestrix.UnitAI", "aiType": "Test", "targetTypes": "Player", "hatredRadius": 999, "exitHatredRadius": 999},
        {"type": "CapsuleCollider"}, {"type": "Kestrix.UnitAnimationAI"}]})");
    // A grid of 25 columns and 20 rows, 2 apart: unit 0 stands at x -25, z 10 and unit 499 at x
    // 23, z 48. The hatred radius of 999 covers all of it.
    for (int i = 0; i < 500; ++i) {
        const Vector3 place{static_cast<float>(i % 25 * 2 - 25), 0, static_cast<float>(10 + i / 25 * 2)};
        GiveEffect(*Engine::Instantiate(walker, place, {})->GetComponent<Unit>(), 3);
    }
    // Lets buffers and pools reach their full size first; the counter below measures the frames
    // after that.
    RunFrames(32);

    const Testing::AllocationCounter allocations;
    RunFrames(32);
    EXPECT_EQ(allocations.Count(), 0);
    // Shows that the measured frames had work to do. The player is in the list too, so index 500
    // is the last of 501 units.
    EXPECT_TRUE(GameControl::GetPlayer()->GetAimTarget());
    EXPECT_TRUE(UnitTracker::allUnitList[500]->GetMoved());
}

} // namespace
