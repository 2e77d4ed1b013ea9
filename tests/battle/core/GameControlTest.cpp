/*
 * Checks the static front of the battle, GameControl and Kex, from both C++ and Lua. One alias
 * stands for a fixture with scripts but no battle, for tests of what happens before a controller
 * exists or when a scene brings its own; the other two run inside a battle. Calls go to the
 * current controller, which raises events that the scripts' handler records, and TakeEvents
 * returns those recorded since it was last asked. Order is the recurring subject: controller
 * before units, listeners before events, and delays before announcements.
 */
#include "battle/core/units/UnitTracker.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"
#include "tests/support/BattleTest.h"

namespace {

using namespace Kestrix;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

using WithoutBattle = Testing::ScriptedTest;
using KexTest = Testing::BattleTest;
using GameControlTest = Testing::BattleTest;

// Without a controller some queries return a fixed answer and some calls do nothing, while the
// rest raise an error that names the cause. Playing, paused and over are all true at once here, so
// none of them shows that a battle exists.
TEST_F(WithoutBattle, TolerantOperationsAnswerAndTheOthersRaise)
{
    EXPECT_TRUE(GameControl::IsGamePlaying() && GameControl::IsGamePaused() && GameControl::IsGameOver());
    EXPECT_EQ(GameControl::GetUnitInstanceID(), -1);
    EXPECT_EQ(GameControl::GetDamageColor(0), Color::Clear);
    EXPECT_FLOAT_EQ(Eval<float>("Kestrix.GameControl.DamageColorDuration"), 0.2f);
    EXPECT_FALSE(Kex::IsBuffStatusRepelled({}, {}));
    EXPECT_EQ(LuaErrorOf("Kestrix.GameControl.RestartGame() Kestrix.Kex.PlayerDamaged(1)"), "");
    for (const char* call : {"GetCredits()", "PauseGame()", "GameOver(true)", "EnableAbility()", "SOHitFriendly()"})
        EXPECT_THAT(LuaErrorOf(std::string("Kestrix.GameControl.") + call), HasSubstr("no GameControl")) << call;
}

TEST_F(WithoutBattle, AControllerListedLastStillComesBeforeTheUnits)
{
    RunLua(R"(ids = {}
              function g_kex_on_event(id) ids[#ids + 1] = id end
              function GetSelectedWeapon() return {} end
              function GetPlayerMaxHP() return 10 end
              GameSettings = {GetSettingByName = function() return 0 end})");
    // The controller is listed last on purpose. The units depend on it, so it has to be ready
    // before they are, whatever the order in the file.
    WriteFile("package/scenes/Arena.scene.json", R"({"objects": [
        {"name": "Monster", "components": [{"type": "Kestrix.UnitAI"}]},
        {"name": "Player", "components": [{"type": "Kestrix.UnitPlayer"}]},
        {"name": "Battle", "components": [{"type": "Kestrix.GameControl"}]}]})");
    for (int battle = 0; battle < 2; ++battle) {
        // The first round loads the scene and the second restarts it. Two units and an instance ID
        // of 0 in both rounds show that the tracker was emptied and its numbering began again.
        battle == 0 ? GameControl::LoadScene("Arena") : GameControl::RestartScene();
        RunFrames(2);
        ASSERT_EQ(UnitTracker::allUnitList.Count(), 2);
        EXPECT_EQ(UnitTracker::allUnitList[0]->instanceID, 0);
        EXPECT_EQ(GameControl::GetPlayer(), UnitTracker::allUnitList[1]);
    }
    EXPECT_THAT(Eval<std::vector<int>>("ids"), ElementsAre(1, 15, 13, 1, 15, 13));
}

TEST_F(WithoutBattle, ABattleStartedAloneRunsItsOwnScripts)
{
    // The handler adds every event's number to the credits, so the total equals GameStart only if
    // that event arrived and no other added to it.
    WriteScript("init", R"(function g_lua_init() end function g_lua_start() end function g_app_init() end
                           function g_kex_on_event(id) Kestrix.GameControl.GainCredits(id) end)");
    Engine::Application::platform = Engine::Platform::Desktop;
    Make<GameControl>();
    RunFrames();
    EXPECT_EQ(GameControl::GetCredits(), static_cast<int>(KexLuaEvent::GameStart));
}

TEST_F(KexTest, SidesAndGroups)
{
    using enum UnitType;
    for (const auto& [a, b, friends] :
         {std::tuple{9, 9, true}, {8, 19, true}, {15, 8, true}, {9, 8, false}, {9, 18, false}})
        EXPECT_EQ(Kex::IsFriend(a, b), friends) << a << " " << b;
    // The types are flags and can be combined. A unit without any flag is still an enemy of
    // Normal, and adding Player to Normal ends the enmity with Home.
    for (const auto& [a, b, enemies] : {std::tuple{Normal, Home, true},
                                        {Hostage, Boss, true},
                                        {UnitType{}, Normal, true},
                                        {Pet, Normal, false},
                                        {Trap, Player, false},
                                        {Normal | Player, Home, false}})
        EXPECT_EQ(Kex::IsEnemy(a, b), enemies);
    // Bits 13 and 18.
    EXPECT_EQ(Eval<int>("Kestrix.Kex.BlockLayerMask"), 0x42000);
    // The sum of five neighbouring flags, 32 + 64 + 128 + 256 + 512.
    EXPECT_EQ(Eval<int>("Kestrix.Kex.UT_PlayerAlly"), 992);

    // Slow and Dizzy both occur in the matrix but in different rows. Dizzy alone is repelled, the
    // two together are not.
    control->buffStatusMatrix = {BuffStatus::Slow, BuffStatus::Freeze | BuffStatus::Dizzy};
    EXPECT_TRUE(Kex::IsBuffStatusRepelled({}, BuffStatus::Dizzy));
    EXPECT_FALSE(Kex::IsBuffStatusRepelled({}, BuffStatus::Slow | BuffStatus::Dizzy));
}

TEST_F(KexTest, ListenersRunBeforeTheBattleEventAndAFailingOneStopsIt)
{
    // The listener notes how many events the scripts have recorded so far. The 0 shows that it
    // runs first, and the event itself is found afterwards.
    RunLua(R"(Kex = Kestrix.Kex
              Kex.onPlayerDamagedE = Kex.onPlayerDamagedE + function(dmg) seen = {dmg, #events} end
              Kex.PlayerDamaged(3))");
    EXPECT_THAT(Eval<std::vector<int>>("seen"), ElementsAre(3, 0));
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::PlayerDamaged));

    // An error in a listener reaches the caller and leaves the event unsent, so code after a
    // failing listener cannot count on the scripts having heard.
    EXPECT_THAT(LuaErrorOf("Kex.onOutOfAmmoE:Add(function() error('deaf') end) Kex.OutOfAmmo()"), HasSubstr("deaf"));
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(KexTest, RulesAreLookedUpAtEveryCallAndFailuresAreReportedAndPassedOn)
{
    // The function is found by name at every call, so a redefinition takes effect at once: the
    // first rule gives 1 + 2 = 3, the next 4 * 2 = 8.
    RunLua("function Rule(a, b) return a + b end");
    EXPECT_EQ(Kex::CallLuaFunction<int>("Rule", 1, 2), 3);
    RunLua("function Rule(a, b) return a * b end");
    EXPECT_EQ(Eval<int>("Kestrix.Kex.CallLuaFunction('Rule', 4, 2)"), 8);
    EXPECT_EQ(Eval<int>("Kestrix.Kex.CallLuaFunction('GetPlayerMaxHP')"), 100);

    // The failure is both printed and thrown, so the output has to be captured around the throwing
    // call.
    testing::internal::CaptureStdout();
    EXPECT_THROW(Kex::CallLuaFunction("Missing"), Engine::LuaError);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), StartsWith("Error In Call LuaFunction [Missing]\n "));
}

TEST_F(KexTest, ADestroyedObjectIsNotNull)
{
    SetGlobal("gone", AddWall({}, Vector3::One));
    Engine::DestroyNow(Eval<Ref<Engine::SceneObject>>("gone"));
    // The script still holds a reference to the destroyed object, and IsNull tests for nil, not
    // for life. Scripts cannot use it to find out whether an object still exists.
    EXPECT_FALSE(Eval<bool>("Kestrix.Kex.IsNull(gone)"));
    EXPECT_TRUE(Eval<bool>("Kestrix.Kex.IsNull(nil)"));
}

TEST_F(GameControlTest, AGameOverReachesTheScriptsOnceAfterItsDelay)
{
    std::vector<bool> raised;
    Kex::onGameOverE.Add([&](bool won) { raised.push_back(won); });
    RunFrames();
    TakeEvents();
    // A win is announced after 1 second and a defeat after 2. Both are probed 0.1 seconds before
    // and after that moment.
    for (const auto& [won, delay] : {std::pair{true, 1.0f}, {false, 2.0f}}) {
        // With game time stopped, the delay must still run out.
        Engine::Time::SetScale(0);
        GameControl::GameOver(won);
        // While the game is already over this changes what GetWon answers but causes no second
        // event, and the listener still receives the value given to GameOver.
        GameControl::InstantGameOver(!won);
        EXPECT_TRUE(GameControl::IsGameOver());
        EXPECT_EQ(GameControl::GetWon(), !won);
        RunSeconds(delay - 0.1f);
        EXPECT_THAT(TakeEvents(), IsEmpty());
        RunSeconds(0.2f);
        EXPECT_THAT(TakeEvents(), ElementsAre(Event::GameOver));
        // Ends the game over state; without it the next GameOver would meet a game that is already
        // over.
        GameControl::RestartGame();
    }
    // From a running game the event is sent at once, without the delay.
    GameControl::InstantGameOver(true);
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::GameOver));
    EXPECT_THAT(raised, ElementsAre(true, false, true));
    EXPECT_TRUE(Logged("game over - lost"));
}

TEST_F(GameControlTest, AClearedStageIsAnnouncedBeforeThePickupsFly)
{
    int picks = 0;
    Kex::onAutoPickCollectibleE.Add([&] { ++picks; });
    // The event is out before this returns, and the pickups follow within 0.15 seconds, so scripts
    // hear of the cleared stage first. Clearing a stage does not end the game.
    GameControl::StageClear();
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::StagePass));
    EXPECT_EQ(picks, 0);
    RunSeconds(0.15f);
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(GameControl::IsGamePlaying());
}

TEST_F(GameControlTest, TheCountdownHoldsInAPauseAndARestartReplacesIt)
{
    RestartWith(R"("enableTimer": true, "timerDuration": 2)");
    RunSeconds(0.5f);
    GameControl::PauseGame();
    // Longer than the whole timer, so a countdown that ignored the pause would have run out.
    RunSeconds(3);
    EXPECT_NEAR(GameControl::GetRemainingDuration(), 1.5f, 0.03f);

    GameControl::RestartGame();
    // The fresh 2 seconds are down to 0.5. The old countdown had 1.5 left, so if it were still
    // running the time would be up by now.
    RunSeconds(1.5f);
    EXPECT_NEAR(GameControl::GetRemainingDuration(), 0.5f, 0.03f);
    EXPECT_FALSE(GameControl::TimesUp());
    RunSeconds(0.6f);
    EXPECT_TRUE(GameControl::TimesUp());
    // Running out of time is only reported; the game goes on until something else ends it.
    EXPECT_TRUE(GameControl::IsGamePlaying());
}

TEST_F(GameControlTest, CountersAndAnswersNeedNoPlayer)
{
    // Spending 9 with 5 in hand leaves 0, not -4.
    RunLua(R"(G = Kestrix.GameControl
              G.GainCredits(5) G.SpendCredits(9) G.GainScore(7) G.GainLife() G.PlayerRespawn(1) G.PlayerDestroyed())");
    RunSeconds(0.6f);
    EXPECT_EQ(GameControl::GetCredits(), 0);
    EXPECT_EQ(GameControl::GetScore(), 7);
    EXPECT_EQ(GameControl::GetPlayerLife(), 1);
    EXPECT_TRUE(GameControl::IsGameOver());
}

TEST_F(GameControlTest, SetsWhatShotsCollideWith)
{
    RestartWith(R"("shootObject": false, "collectible": true)");
    // The engine is asked whether a collision is ignored, so a setting of false reads as true
    // here. The third pair has no setting in the JSON and is ignored as well.
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(10, 10));
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(10, 11));
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(10, 12));
}

TEST_F(GameControlTest, DevelopersKeys)
{
    // The camera starts disabled, so that finding it enabled at the end shows the keys' work. They
    // stay down for three frames and still open the panel once.
    const Ref<Engine::Camera> camera = Make<Engine::Camera>("UICamera");
    camera->SetEnabled(false);
    Engine::Input::FeedKey(Engine::Key::G, true);
    Engine::Input::FeedKey(Engine::Key::T, true);
    RunFrames(3);
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::GameStart, Event::GMOpen));
    EXPECT_TRUE(camera->Enabled());
}

TEST_F(GameControlTest, OnlyOneBridgeSpeaksAndOnlyWhileItsControllerLives)
{
    // The bridge fetched its handler earlier, so it keeps using that one and this replacement is
    // not called.
    RunLua("function g_kex_on_event() error('fetched too late') end");
    const Ref<KexLua> bridge = GameControl::GetLua();
    // A second bridge stays silent: its LevelUp is missing from the events checked below.
    New<KexLua>()->OnKexEvent(Event::LevelUp);
    bridge->OnKexEvent(Event::GainExp);

    const Ref<UnitPlayer> player = AddPlayer();
    // Set before the controller is destroyed, to show at the end that its counters can still be
    // read.
    control->credits = 4;
    // Afterwards the old bridge no longer passes events on, so GainLife is missing, and the player
    // goes with the controller.
    Engine::DestroyNow(control);
    bridge->OnKexEvent(Event::GainLife);
    RunFrames();
    TakeLog(Engine::LogKind::Exception);
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::GainExp));
    EXPECT_FALSE(player);
    EXPECT_EQ(GameControl::GetCredits(), 4);
}

} // namespace
