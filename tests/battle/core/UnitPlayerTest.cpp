/*
 * Plays a UnitPlayer through simulated frames and checks what a script or a person at the controls
 * would notice: where it stands, which way it faces, which shots exist and which events were
 * raised. The fixture can make the player with a weapon and drop the events of the start, so that
 * a later TakeEvents begins from a known point. Time moves at 60 frames to the second, and tests
 * run frames between an input and the result that needs time. Several rules are driven through Lua
 * globals and handlers, which the battle consults while it runs.
 */
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "battle/combat/weapons/ChargeAttack.h"
#include "battle/combat/weapons/ChargeAttack_DB.h"
#include "battle/combat/weapons/ShootInfo.h"
#include "battle/core/units/UnitTracker.h"
#include "engine/graphics/Camera.h"
#include "tests/support/BattleTest.h"

namespace {

using namespace Kestrix;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using Readiness = UnitPlayer::Readiness;
using Testing::IsNear;

class UnitPlayerTest : public Testing::BattleTest {
public:
    /// With one weapon more than were selected before, and past its first frame.
    UnitPlayer& StartPlayer(std::string_view fields = "", std::string_view weaponFields = "")
    {
        // The weapon is selected before the player is added, because the player takes up the
        // selected weapons as it starts.
        weapon = SelectWeapon(weaponFields);
        player = AddPlayer({}, fields);
        RunFrames();
        TakeEvents();
        return *player;
    }
    // Holds a direction for some frames, then lets go. No frame follows StopMove here, so a test
    // that checks the halt or its event runs more frames itself. A zero direction still counts as
    // a move, which some tests use to reset whatever depends on moving.
    void Walk(Vector2 direction, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            player->Move(direction);
            RunFrames();
        }
        player->StopMove();
    }
    // Takes effect id 1, so a test that calls this has to define further effects under other ids.
    void GiveProps(const Props& props)
    {
        DefineEffect(1, EffectDurationType::Forever, props);
        GiveEffect(*player, 1);
    }
    /// In launch order for a fresh pool.
    static std::vector<Ref<ShootObjectBase>> Shots() { return Engine::SceneObject::FindAll<ShootObjectBase>(); }
    // The signed difference from 0 makes a unit that faces left read as -90 and not as 270.
    static float Yaw(const Engine::Transform& transform)
    {
        return Engine::Math::DeltaAngle(0, transform.EulerAngles().y);
    }

    Ref<UnitPlayer> player;
    Ref<Weapon> weapon;
};

// The base speed is 5 a second: times 0.8 for the weapon and 1.5 for the effect's 50 percent gives
// 6, so 60 frames cover 6 units. The camera is turned by 90 degrees, so "up" on the stick leads
// along +X, and a stick value of 50 walks no faster than 1 would.
TEST_F(UnitPlayerTest, WalksAsTheCameraSeesItAtTheSpeedOfItsWeaponAndEffects)
{
    AddCamera().GetTransform().SetRotation(Quaternion::Euler(60, 90, 0));
    StartPlayer("", R"("movementFactor": 0.8)");
    GiveProps({{EffectKey::MoveSpeed, 50}});
    TakeEvents();
    for (const _MovementMode mode : {_MovementMode::FreeForm, _MovementMode::Rigid}) {
        player->movementMode = mode;
        // Both modes must give the same walk, so each starts from the origin again.
        player->GetTransform().SetPosition({});
        Walk({0, 50}, 60);
        RunFrames(10);
        EXPECT_THAT(player->Position(), IsNear({6, 0, 0}, 0.01f));
        EXPECT_NEAR(Yaw(player->GetTransform()), 90, 0.1f);
        EXPECT_THAT(TakeEvents(), ElementsAre(Event::PlayerStartMove, Event::PlayerStopMove));
    }
}

// The wall's near face is at z 2.5 (centre 3, depth 1), and the player's centre halts at 2.
// Unhindered, 90 frames would carry it 7.5 units, well past both the wall and the limit of 2 on x.
TEST_F(UnitPlayerTest, IsStoppedByAWallAndByItsLimit)
{
    AddWall({0, 1, 3}, {20, 2, 1});
    StartPlayer(R"("useLimit": true, "maxPosX": 2)");
    Walk({0, 1}, 90);
    RunFrames(10);
    EXPECT_THAT(player->Position(), IsNear({0, 0, 2}, 0.1f));
    Walk({1, 0}, 90);
    RunFrames();
    EXPECT_FLOAT_EQ(player->Position().x, 2);
}

// With instantStop off, StopMove leaves the player walking: 12 frames at 5 a second still cover 1
// unit. Brake lowers just the value that GetVelocity reports.
TEST_F(UnitPlayerTest, BrakingShrinksTheReportedSpeedButNotTheWalk)
{
    StartPlayer(R"("instantStop": false)");
    player->Move({1, 0});
    player->StopMove();
    for (int i = 0; i < 12; ++i) {
        RunFrames();
        player->Brake();
    }
    EXPECT_NEAR(player->Position().x, 1, 0.01f);
    EXPECT_LT(player->GetVelocity(), 0.4f);
}

// Samples one dash at three moments: at 0.3 s it is invincible, at 0.5 s still focusing but open
// to harm, at 0.9 s over. Invincibility therefore ends before the dash does.
TEST_F(UnitPlayerTest, DashesInvincibleAtFirstAndStopsAtTerrain)
{
    StartPlayer();
    RunLua("player:Dash(Vector3(3, 0, 0))");
    RunSeconds(0.3f);
    EXPECT_TRUE(player->IsInvincible());
    RunSeconds(0.2f);
    EXPECT_TRUE(!player->IsInvincible() && player->IsFocusing());
    RunSeconds(0.4f);
    EXPECT_FALSE(player->IsFocusing());
    EXPECT_NEAR(player->Position().x, 14.85f, 0.2f);

    // Centred on x 15 because the first dash left the player near 14.85. Its near face is at z
    // 5.5, so the second dash halts short of it, at about 4.7, while the player goes on focusing
    // for the dash's usual time.
    AddWall({15, 0, 6}, {20, 4, 1});
    player->Dash(Vector3::Forward);
    RunSeconds(0.7f);
    EXPECT_TRUE(player->IsFocusing());
    EXPECT_NEAR(player->Position().z, 4.7f, 0.2f);
}

// The durations are Lua source text, so that "0/0" reaches the player as NaN. Half a second takes
// 30 frames, and 32 leave some slack; zero, negative and NaN durations must finish within one
// frame and still land exactly 4 units ahead.
TEST_F(UnitPlayerTest, AnAbilityDashEndsOnItsTargetWhateverItsDuration)
{
    StartPlayer();
    for (const auto& [duration, frames] : {std::pair{"0.5", 32}, {"0", 1}, {"-1", 1}, {"0/0", 1}}) {
        player->GetTransform().SetPosition({});
        RunLua(std::string("player:Dash(4, ") + duration + ")");
        EXPECT_TRUE(player->IsDashing());
        RunFrames(frames);
        EXPECT_FALSE(player->IsDashing()) << duration;
        EXPECT_THAT(player->Position(), IsNear({0, 0, 4}));
    }
}

// Two hits of 10 use up the 20 hit points, hence two pairs of WillFireWeapon and Fire before the
// drop and the destruction.
TEST_F(UnitPlayerTest, AimsFiresAndKillsAndTheScriptHearsItInOrder)
{
    AddCamera();
    const Ref<UnitAI> monster = AddMonster({6, 0, 0}, R"("hitPointFull": 20)");
    SelectWeapon(R"("cooldown": 1)");
    AddPlayer({}, R"("enableAutoFiring": true)");
    // The handle turns false once its unit has been destroyed, which ends the wait.
    ASSERT_TRUE(RunUntil([&] { return !monster; }));
    using enum KexLuaEvent;
    // Lua counts from 1: the fifth event is the first WillFireWeapon, with target and shooter, and
    // the sixth is its Fire, with the 29 rounds left of 30.
    EXPECT_TRUE(Eval<bool>("events[5][2] == hits[1].unit and events[5][3] == player and events[6][3] == 29"));
    EXPECT_THAT(TakeEvents(), ElementsAre(GameStart, UnitSpawned, SwitchWeapon, PlayerInited, WillFireWeapon, Fire,
                                          WillFireWeapon, Fire, UnitDropItem, UnitDestroyed));
    EXPECT_THAT(TakeHits(), ElementsAre(10, 10));
}

// Rule 0 picks the nearest, rule 1 the weakest and rule 3 nobody. The monster with 1 hit point
// stands 30 away and must not be picked by any of them.
TEST_F(UnitPlayerTest, TheAimRuleIsTheScripts)
{
    StartPlayer();
    UnitAI& weak = AddMonster({0, 0, 9}, R"("hitPointFull": 5)");
    UnitAI& middle = AddMonster({0, 0, -6});
    AddMonster({30, 0, 0}, R"("hitPointFull": 1)");
    const auto aimBy = [&](int rule) {
        SetGlobal("aimCondition", rule);
        RunFrames(2);
        return player->GetAimTarget();
    };
    EXPECT_EQ(aimBy(0), &middle);
    EXPECT_FALSE(aimBy(3));
    EXPECT_EQ(aimBy(1), &weak);
    // The order of calls matters here: rule 2 gives the weak unit right after rule 1 chose it, and
    // the nearer one once the player has moved, if with no direction.
    EXPECT_EQ(aimBy(2), &weak);
    Walk({}, 1);
    EXPECT_EQ(aimBy(2), &middle);
}

// The stick value (1, -1) means right and down, a heading of 135 degrees. The turret is a child of
// the body, so keeping that heading while the body turns to -90 takes a correction in each frame.
TEST_F(UnitPlayerTest, TheTurretAimsByTheScreenAndKeepsItsHeadingWhileTheBodyTurns)
{
    Engine::Camera& camera = AddCamera();
    // Built from a template of its own because the turret has to be a child object that the
    // player's field names. Smoothing is off so that a heading can be read at once.
    const Ref<Engine::SceneObject> original = Template(R"({"children": [{"name": "Turret"}], "components": [
        {"type": "Kestrix.UnitPlayer", "turretObj": "Turret", "smoothTurretRotation": false}]})");
    player = Engine::Instantiate(original)->GetComponent<UnitPlayer>();
    RunFrames();
    const Engine::Transform& turret = *player->turretObj;
    player->AimTurretDPad({1, -1});
    EXPECT_NEAR(Yaw(turret), 135, 0.1f);
    Walk({-1, 0}, 3);
    EXPECT_NEAR(Yaw(player->GetTransform()), -90, 0.1f);
    EXPECT_NEAR(Yaw(turret), 135, 0.1f);

    player->turretAimMode = _TurretAimMode::Raycast;
    const Vector3 pointer = camera.WorldToScreenPoint(player->Position() + Vector3{5, 0, 5});
    player->AimTurretMouse(pointer);
    // With no ground to hit, the ray gives no point and the old heading stays. The floor added
    // next has its top at y 0, where the same pointer meets (5, 0, 5), a heading of 45 degrees.
    EXPECT_NEAR(Yaw(turret), 135, 0.1f);
    AddWall({0, -0.5f, 0}, {50, 1, 50});
    player->AimTurretMouse(pointer);
    EXPECT_NEAR(Yaw(turret), 45, 0.1f);
}

// While aiming lasts, 40 frames of held fire release nothing. StopAim then fires a single shot and
// removes the arrow, whose handle turns false.
TEST_F(UnitPlayerTest, AManualAimShowsItsArrowAndFiresOnRelease)
{
    Engine::Camera& camera = AddCamera();
    StartPlayer().aimArrow = Template("{}");
    for (int i = 0; i < 40; ++i) {
        player->AimOnScreen(camera.WorldToScreenPoint({-5, 0, 0}));
        player->FireWeapon();
        RunFrames();
    }
    const Ref<Engine::SceneObject> arrow = player->aimArrowInstance;
    EXPECT_NEAR(Yaw(arrow->GetTransform()), -90, 0.1f);
    EXPECT_THAT(Shots(), IsEmpty());
    player->StopAim();
    RunFrames();
    EXPECT_FALSE(arrow);
    EXPECT_THAT(Shots(), SizeIs(1));
}

// All causes of refusal are set at once and lifted one by one, so each step shows the next in
// rank. No frame runs in between, or the cooldown would run down by itself.
TEST_F(UnitPlayerTest, RefusalsComeInOrderWithTheirTexts)
{
    StartPlayer();
    std::string refusal;
    Kex::onFireFailE.Add([&](const std::string& text) { refusal = text; });
    RunLua(R"(w = player:GetCurWeapon()
              player:DisableFire() w.currentCD = 1 w.currentClip = 0 w.useEnergyAsAmmo = true w.energyCost = 99
              player.isWeaponFiring = true)");
    weapon->reloading = true;
    const std::tuple<int, const char*, std::function<void()>> steps[] = {
        {1, "attack disabled", [&] { player->EnableFire(); }},
        {2, "weapon's on cooldown", [&] { weapon->currentCD = 0; }},
        {3, "weapon's out of ammo", [&] { weapon->currentClip = 5; }},
        {4, "weapon's reloading", [&] { weapon->reloading = false; }},
        {5, "out of energy", [&] { weapon->energyCost = 4; }},
        {7, "", [&] { player->isWeaponFiring = false; }},
    };
    for (const auto& [code, text, lift] : steps) {
        EXPECT_EQ(Eval<int>("player:CanFire()"), code);
        player->FireWeapon();
        EXPECT_EQ(refusal, text);
        lift();
    }
    player->FireWeapon();
    // The shot that finally goes off costs 4 energy of the 10 the player had.
    EXPECT_EQ(player->energy, 6);
}

// A pull waits 0.2 s before its shot, so 0.3 s is enough to show whether one came. Both weapons
// get the delay, as the third canceller removes one and the test goes on with the other.
TEST_F(UnitPlayerTest, APullIsCancelledByMovingByTheScriptOrByLosingTheWeapon)
{
    SelectWeapon(R"("preShootDelay": 0.2)");
    StartPlayer("", R"("preShootDelay": 0.2)");
    // The script's handler replaces itself with Lua's harmless built-in `type` after one use, so
    // that it does not cancel the later pulls too.
    const std::function<void()> cancellers[] = {
        [&] { player->Move({}); },
        [&] { RunLua("function OnEvent(id) if id == 29 then player.bInterruptFire = true OnEvent = type end end"); },
        [&] { player->RemoveWeapon(); },
        [&] {
            player->Owner().SetActive(false);
            player->Owner().SetActive(true);
        },
    };
    for (const auto& cancel : cancellers) {
        player->FireWeapon();
        EXPECT_EQ(player->CanFire(), Readiness::AboutToFire);
        cancel();
        RunSeconds(0.3f);
        // Ends the movement that the first canceller began, so that it cannot disturb the next
        // pull.
        player->StopMove();
        EXPECT_EQ(player->GetCurrentClip(), 30);
    }
    player->FireWeapon();
    RunSeconds(0.3f);
    EXPECT_EQ(player->GetCurrentClip(), 29);
}

// Three shots over 30 degrees leave at -15, 0 and 15. MultiShoot 1 adds a second volley 0.1 s
// later, which makes six shots. Passing through monsters adds up, 1 + 2 = 3, whereas hit types 3
// and 5 give 4 and not their sum.
TEST_F(UnitPlayerTest, VolleysFanOutAndCarryTheEffectsModifiers)
{
    StartPlayer("", R"("spread": 3, "spreadAngle": 30, "shootPointDelay": 0.1, "recoilCamShake": 1)");
    weapon->shootObject = ShotTemplate(R"("hitType": 3, "monsterThroughAmount": 1)");
    GiveProps({{EffectKey::MultiShoot, 1},
               {EffectKey::HitType, 5},
               {EffectKey::ThroughMonster, 2},
               {EffectKey::BounceWall, 4},
               {EffectKey::BounceRange, 3}});
    int shakes = 0;
    Kex::onCameraShakeE.Add([&](float magnitude) { shakes += magnitude > 0; });

    for (int pull = 1; pull <= 2; ++pull) {
        player->FireWeapon();
        std::vector<float> yaws;
        for (const Ref<ShootObjectBase>& shot : Shots()) {
            yaws.push_back(Engine::Math::Round(Yaw(shot->GetTransform())));
            EXPECT_EQ(std::tuple(shot->hitType, shot->monsterThroughAmount, shot->bounceWallCount, shot->bounceRange),
                      std::tuple(4, 3, 4, 11));
            EXPECT_EQ(shot->shootIndex, pull);
        }
        EXPECT_THAT(yaws, UnorderedElementsAre(-15, 0, 15));
        RunSeconds(0.15f);
        EXPECT_THAT(Shots(), SizeIs(6));
        // The next pull counts every shot in the scene, so those of this one must be gone first.
        ASSERT_TRUE(RunUntil([] { return Shots().empty(); }));
    }
    // One shake for each volley, not for each shot: two pulls of two volleys.
    EXPECT_EQ(shakes, 4);
}

TEST_F(UnitPlayerTest, AManualShotUsesTheRequestAndSparesTheClip)
{
    StartPlayer();
    const Ref<ShootInfo> request = New<ShootInfo>();
    // An empty request must be harmless. The same object is filled in afterwards and used again,
    // and mulShoot 1 turns it into two shots, hence two hits of 3.
    player->ManualShoot(request);
    request->shootObject = ShotTemplate();
    request->aimTgt = AddMonster({-8, 0, 0});
    request->aStats = Attack(3)->aStats;
    request->mulShoot = 1;
    request->countShoot = false;
    player->ManualShoot(request);
    RunSeconds(1);
    EXPECT_THAT(TakeHits(), ElementsAre(3, 3));
    EXPECT_EQ(player->shootCount, 0);
    EXPECT_EQ(player->GetCurrentClip(), 30);
}

// Each effect's id is the number of its condition, so the list of gained ids tells which condition
// was met. The four pulls before the walk give 1 once and 2 twice; the walk resets the count, so
// the fifth gives 1 again and no 2.
TEST_F(UnitPlayerTest, AttackEffectsCountShotsSinceTheLastMove)
{
    StartPlayer("", R"("cooldown": 0)");
    for (const EffectApplyCondition condition :
         {EffectApplyCondition::FirstAttackAfterMove, EffectApplyCondition::ContinuousFire}) {
        Effect& effect = DefineEffect(static_cast<int>(condition), EffectDurationType::Once);
        effect.applyTime = EffectApplyTime::Always;
        effect.applyCondition = condition;
        effect.applyConditionParam = 2;
        GiveEffect(*player, effect.ID);
    }
    std::vector<int> gained;
    Kex::onGainEffectE.Add([&](Ref<Effect> effect) { gained.push_back(effect->ID); });
    for (int pull = 0; pull < 5; ++pull) {
        if (pull == 4)
            Walk({}, 1);
        player->FireWeapon();
        RunFrames();
    }
    EXPECT_THAT(gained, ElementsAre(1, 2, 2, 1));
}

// The effect halves the reload to 0.5 s, so it is over after 0.6 s. That used up the reserve of 1,
// so the second shot reports OutOfAmmo and starts no reload. Of the 3 rounds gained, the cap of 1
// lets one in.
TEST_F(UnitPlayerTest, AnEmptiedClipReloadsWhileThereIsAReserve)
{
    StartPlayer("", R"("clipSize": 1, "ammoCap": 1, "reloadDuration": 1)");
    GiveProps({{EffectKey::ReloadTime, -50}});
    TakeEvents();
    player->FireWeapon();
    RunSeconds(0.6f);
    player->FireWeapon();
    player->GainAmmoAll(3);
    using enum KexLuaEvent;
    EXPECT_THAT(TakeEvents(), ElementsAre(WillFireWeapon, Fire, ReloadBegin, ReloadEnd, WillFireWeapon, Fire, OutOfAmmo,
                                          GainAmmoAll));
    EXPECT_EQ(player->GetAmmo(), 1);
}

// The charge is interrupted and starts over, yet a single visual may hang on the player. Firing
// removes it and launches the charge's own shot; the full clip of 30 shows that the weapon's shot
// was not fired.
TEST_F(UnitPlayerTest, AChargeShowsOneVisualAndCanReplaceTheShot)
{
    ChargeAttack_DB::instance = New<ChargeAttack_DB>();
    ChargeAttack_DB::instance->chargingEfx = Template(R"({"name": "Glow"})");
    StartPlayer();
    const Ref<ChargeAttack> charge = New<ChargeAttack>();
    charge->chargeTime = 0.5f;
    charge->interruptShoot = true;
    charge->attackObject = ShotTemplate();
    weapon->AddChargeSkill(*charge, player);
    const int parts = player->GetTransform().ChildCount();

    RunFrames(5);
    charge->InterruptCharging();
    ASSERT_TRUE(RunUntil([&] { return player->ChargeReady(); }));
    EXPECT_EQ(player->GetTransform().ChildCount(), parts + 1);
    player->FireWeapon();
    EXPECT_EQ(player->GetTransform().ChildCount(), parts);
    EXPECT_THAT(Shots(), SizeIs(1));
    EXPECT_EQ(player->GetCurrentClip(), 30);
}

// The player starts with the first of two weapons, so scrolling by -1 wraps to the last and by 1
// back to the first. A refused switch changes nothing and raises no event, which leaves four
// SwitchWeapon events: two scrolls and two additions.
TEST_F(UnitPlayerTest, ScrollsAddsAndReplacesWithOneWeaponShown)
{
    const Ref<Weapon> first = SelectWeapon();
    StartPlayer();
    std::vector<int> replaced;
    Kex::onNewWeaponE.Add([&](Ref<Weapon>, int index) { replaced.push_back(index); });
    const auto shown = [&] { return player->GetComponentsInChildren<Weapon>(); };

    player->ScrollWeapon(-1);
    EXPECT_THAT(shown(), ElementsAre(weapon));
    EXPECT_NE(LuaErrorOf("player:SwitchWeapon(2)"), "");
    EXPECT_THAT(shown(), ElementsAre(weapon));
    player->ScrollWeapon(1);
    player->AddWeapon(*WeaponTemplate(), true, false, 0);
    player->AddWeapon(*WeaponTemplate(), false, false, 0);
    RunFrames();
    EXPECT_FALSE(first);
    // Index 0 is the slot whose weapon was replaced; -1 reports a weapon added at the end.
    EXPECT_THAT(replaced, ElementsAre(0, -1));
    EXPECT_THAT(shown(), ElementsAre(player->weaponList[2]));
    EXPECT_THAT(TakeEvents(), AllOf(SizeIs(4), Each(Event::SwitchWeapon)));
}

// A second loan destroys the first. Scrolling does not leave a lent weapon, so the shot empties
// its clip of 1, and the player is back at the weapon it held before.
TEST_F(UnitPlayerTest, ALentWeaponGoesWithItsClipItsTimerOrItsSuccessor)
{
    SelectWeapon();
    StartPlayer().SwitchWeapon(1);
    RunLua("function OnEvent(id, unit, effect) if id == 26 then timer = effect end end");
    const auto lend = [&] {
        player->AddWeapon(*WeaponTemplate(R"("clipSize": 1)"), false, true, 5);
        return player->GetCurWeapon();
    };

    const Ref<Weapon> superseded = lend();
    lend();
    player->ScrollWeapon(1);
    player->FireWeapon();
    RunFrames(2);
    EXPECT_FALSE(superseded);
    EXPECT_EQ(player->GetCurWeapon(), weapon);

    const Ref<Weapon> timed = lend();
    RunSeconds(6);
    EXPECT_EQ(player->GetCurWeapon(), timed);
    // The script zeroes the timer effect it caught at event 26. The player has already switched to
    // weapon 0, and losing the lent one must leave that choice alone.
    RunLua("player:SwitchWeapon(0) timer.duration = 0");
    RunFrames(2);
    EXPECT_FALSE(timed);
    EXPECT_EQ(player->weaponList.Count(), 2);
    EXPECT_EQ(player->weaponID, 0);
}

// Without a weapon no SwitchWeapon is raised, firing is disabled and walking keeps the base speed.
// A weapon without a shot still spends a round per pull, 30 down to 28, but warns just once.
TEST_F(UnitPlayerTest, WorksWithoutAWeaponOrAShot)
{
    player = AddPlayer();
    RunFrames();
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::GameStart, Event::PlayerInited));
    EXPECT_EQ(player->CanFire(), Readiness::Disabled);
    Walk({1, 0}, 12);
    EXPECT_NEAR(player->Position().x, 1, 0.01f);

    const Ref<Weapon> empty = WeaponTemplate(R"("cooldown": 0)");
    empty->shootObject = nullptr;
    player->AddWeapon(*empty, true, false, 0);
    TakeLog(Engine::LogKind::Warning);
    player->FireWeapon();
    player->FireWeapon();
    EXPECT_EQ(player->GetCurrentClip(), 28);
    EXPECT_THAT(TakeLog(Engine::LogKind::Warning), SizeIs(1));
}

// The attack empties the hit points at once, but PlayerDie comes after the 115 frames, during
// which walking has no effect. The script asks for two respawns: a single PlayerReborn and the 50
// hit points of the first call's 0.5 show that the second is ignored.
TEST_F(UnitPlayerTest, DiesIsRebornAndAtLastIsOut)
{
    // The test never gives this effect itself; the rebirth does, which is why the player is
    // invincible afterwards.
    DefineEffect(114, EffectDurationType::Durable, {{EffectKey::Invincible, 1}}).duration = 1;
    StartPlayer();
    RunLua(R"(G = Kestrix.GameControl
              function OnEvent(id)
                  if id ~= 20 then return end
                  if reborn then G.PlayerDestroyed() else reborn = true G.PlayerRespawn(0.5) G.PlayerRespawn(1) end
              end)");
    player->ApplyAttack(*Attack(500));
    Walk({1, 0}, 115);
    EXPECT_EQ(player->Position(), Vector3::Zero);
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::PlayerDamaged));

    RunSeconds(0.7f);
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::PlayerDie, Event::PlayerReborn));
    EXPECT_EQ(player->hitPoint, 50);
    EXPECT_TRUE(!player->IsDead() && player->IsInvincible() && UnitTracker::allUnitList.Contains(player));

    player->Suicide();
    RunSeconds(4.2f);
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::PlayerDie, Event::UnitDestroyed, Event::GameOver));
    // The player's object outlasts the end of the game, unlike a killed monster's.
    EXPECT_TRUE(player);
}

// There are two points, at x 1 and x 2. A higher priority goes first, and among equals the one
// added last: newer gets 1, older gets 2, and the leader with priority 0 gets none.
TEST_F(UnitPlayerTest, FollowersTakeFormationPointsByPriorityThenAge)
{
    StartPlayer(R"("FormationPoints": [[1, 0], [2, 0]])");
    UnitAI& older = AddMonster({5, 0, 0}, R"("unitType": "Ally")");
    UnitAI& newer = AddMonster({7, 0, 0}, R"("unitType": "Ally")");
    UnitAI& leader = AddMonster({9, 0, 0}, R"("unitType": "Ally")");
    const auto places = [&] {
        return std::vector{older.GetMoveTargetOffset().x, newer.GetMoveTargetOffset().x,
                           leader.GetMoveTargetOffset().x};
    };
    player->AddFollowing(older, 1);
    player->AddFollowing(newer, 1);
    player->AddFollowing(leader, 0);
    EXPECT_THAT(places(), ElementsAre(2, 1, 0));
    player->AddFollowing(leader, 5);
    // Adding the leader again moves it to the front instead of listing it twice. The older one no
    // longer has a point, and its 2 is just the offset it had before.
    EXPECT_THAT(places(), ElementsAre(2, 2, 1));
    leader.Destroyed(0);
    EXPECT_THAT(places(), ElementsAre(2, 1, 1));
    EXPECT_EQ(player->currentFollowing.Count(), 2);
}

} // namespace
