/*
 * Exercises a weapon through a player in a running battle: firing, cooldown, reloading, derived
 * values, attachments and charge attacks. The first fixture keeps hold of the weapon the player
 * starts with, and its bonuses reach that weapon as effects on the player, not as writes to its
 * fields. The second fixture builds on it, feeding small JSON databases to the resource system and
 * hanging the resulting charge attack on the same weapon. Scripts take part through shared Lua
 * globals, and many checks come only after frames have run, since shots, effects and timers
 * advance with the battle.
 */
#include "battle/combat/abilities/Ability_DB.h"
#include "battle/combat/weapons/ChargeAttack_DB.h"
#include "battle/combat/weapons/ShoulderWeapon.h"
#include "battle/combat/weapons/Weapon_DB.h"
#include "engine/graphics/LineRenderer.h"
#include "tests/battle/combat/CombatTest.h"
#include "tests/support/Resources.h"

namespace Testing {
namespace {

using namespace Kestrix;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WeaponTest : public CombatTest {
public:
    // Every call takes a fresh ID, starting at 101, so a second bonus in a test does not redefine
    // the effect of the first, and the low IDs that tests define by hand (1 and 7) stay free. The
    // two frames let the effect settle before a value is read.
    void GiveBonus(const Props& props)
    {
        const int id = ++_lastEffect;
        DefineEffect(id, EffectDurationType::Forever, props);
        GiveEffect(*player, id);
        RunFrames(2);
    }

    // Bound once, when the fixture is built. After AddWeapon has put another weapon in hand this
    // still names the first one, which is why those tests ask GetCurWeapon again.
    Weapon& weapon = *player->GetCurWeapon();

private:
    int _lastEffect = 100;
};

TEST_F(WeaponTest, APullRunsTheCallbacksThenSpendsCooldownRecoilAndARound)
{
    weapon.recoil = 1;
    weapon.recoilMagnitude = 0.2f;
    SetGlobal("weapon", weapon);
    // The callback replaces itself while it runs, and the replacement is heard within the same
    // pull: one Fire yields both entries, 30 and 0. The 30 shows that callbacks run while the
    // round is still in the clip; Fire then returns the 29 that are left.
    RunLua(R"(
        clips = {}
        weapon:SetFireCallback(function()
            clips[#clips + 1] = weapon.currentClip
            if #clips == 1 then weapon:SetFireCallback(function() clips[#clips + 1] = 0 end) end
        end)
    )");
    EXPECT_EQ(weapon.Fire(), 29);
    EXPECT_THAT(Eval<std::vector<int>>("clips"), ElementsAre(30, 0));
    EXPECT_FLOAT_EQ(weapon.currentCD, 0.15f);
    Engine::Time::SetFixedFrameTime(0.1f);
    RunFrames();
    EXPECT_FLOAT_EQ(weapon.recoil, 0.98f);

    // With energy standing in for rounds an empty clip still fires, and the result is the clip's
    // count, 0. Without it the pull is refused with -1, so 0 must not be taken for a failure.
    weapon.currentClip = 0;
    weapon.useEnergyAsAmmo = true;
    EXPECT_EQ(weapon.Fire(), 0);
    weapon.useEnergyAsAmmo = false;
    EXPECT_EQ(weapon.Fire(), -1);

    // Starting to move leaves the cooldown running until the tag is Beam. The first check also
    // shows that there was a cooldown left to clear.
    Kex::PlayerStartMove();
    EXPECT_TRUE(weapon.OnCoolDown());
    weapon.weaponTag = WeaponTag::Beam;
    Kex::PlayerStartMove();
    EXPECT_FALSE(weapon.OnCoolDown());
}

TEST_F(WeaponTest, AShotOfALentWeaponThatRanOutReadsTheWeaponsStats)
{
    Monster("Target", 0, 0);
    // Wraps the damage rule to note what the attack's source weapon says at the moment of the hit,
    // then hands over to the real rule.
    RunLua(R"(local rule = CalculateDamage
              function CalculateDamage(attack, unit)
                  read = attack.srcWeapon.aStats.damageMin
                  return rule(attack, unit)
              end)");
    player->AddWeapon(*WeaponTemplate(R"("clipSize": 1)"), false, true, 0);
    const Ref<Weapon> lent = player->GetCurWeapon();
    // Written to the instance, not the template, so reading 6 later means that this very weapon's
    // stats were used.
    lent->aStats->damageMin = 6;
    player->FireWeapon();
    RunFrames(2);
    // The checks below are about a weapon that is already gone, so the test stops here if it still
    // exists.
    ASSERT_FALSE(lent);
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("Target"));
    EXPECT_EQ(Eval<float>("read"), 6);
}

TEST_F(WeaponTest, ALentWeaponThatRanOutLetsGoOfTheScriptsThatHeardItFire)
{
    player->AddWeapon(*WeaponTemplate(R"("clipSize": 1)"), false, true, 0);
    SetGlobal("lent", player->GetCurWeapon());
    // The function holds the weapon, and the weapon's list holds the function.
    RunLua(R"(heard = setmetatable({}, {__mode = "k"})
              local lent = lent
              local hear = function() fired = lent.currentClip end
              heard[hear] = true
              lent.fireCallbackList:Add(hear)
              _G.lent = nil)");
    player->FireWeapon();
    RunOut();
    // The weapon and the function hold each other across the border between Lua and the engine, so
    // one collection may free just one side. The frame lets the engine let go, and the second
    // round collects what that released.
    for (int round = 0; round < 2; ++round) {
        RunLua("collectgarbage()");
        RunFrames();
    }
    EXPECT_EQ(Eval<int>("fired"), 1) << "It heard the last round";
    // The keys of this table are weak: an entry vanishes once nothing else holds the function, so
    // an empty table proves that the cycle was broken.
    EXPECT_EQ(Eval<bool>("next(heard) == nil"), true) << "Only the spent weapon held the function";
}

TEST_F(WeaponTest, EffectsChangeItsDerivedValues)
{
    EXPECT_FLOAT_EQ(weapon.GetZoomFactor(), 0.8f);
    // The bonuses act as percentages on the base values: a cooldown of 0.15 at double rate is
    // 0.075, a clip of 30 plus 10 percent is 33, and a cap of 300 plus 50 percent is 450.
    GiveBonus({{62, 100}, {72, 100}, {10322, 10}, {10332, 50}, {10223, 2}, {10233, 5.9f}});
    EXPECT_FLOAT_EQ(weapon.GetCoolDown(), 0.075f);
    EXPECT_EQ(weapon.GetRange(), 25);
    EXPECT_EQ(weapon.GetZoomFactor(), 1);
    EXPECT_EQ(weapon.GetClipSize(), 33);
    EXPECT_EQ(weapon.GetAmmoCap(), 450);
    EXPECT_EQ(weapon.GetSpread(), 2);
    EXPECT_EQ(weapon.GetSpreadAngle(), 20);

    // Extremes must stay usable. A rate lowered by 250 percent would fall below zero, yet the
    // cooldown stays positive at 15, a hundred times the base 0.15, and the huge clip bonus ends
    // at the largest int instead of overflowing.
    GiveBonus({{62, -250}, {10322, 1e30f}});
    EXPECT_FLOAT_EQ(weapon.GetCoolDown(), 15);
    EXPECT_EQ(weapon.GetClipSize(), std::numeric_limits<int>::max());
}

TEST_F(WeaponTest, ReloadingAndGainingNeverLoseRounds)
{
    constexpr int Most = std::numeric_limits<int>::max();
    // Rounds move from the reserve into a clip of 30: 5 and 100 give 30 and 75, while 5 and 10
    // give 15 and 0. A reserve of -1 fills the clip and stays -1. In the last row, adding clip and
    // reserve together would overflow an int.
    for (const auto [clip, reserve, newClip, newReserve] : {std::array{5, 10, 15, 0},
                                                            {5, 100, 30, 75},
                                                            {5, -1, 30, -1},
                                                            {25, 3, 28, 0},
                                                            {7, 0, 7, 0},
                                                            {20, Most, 30, Most - 10}}) {
        weapon.currentClip = clip;
        weapon.ammo = reserve;
        weapon.InstantReload();
        EXPECT_EQ(std::pair(weapon.currentClip, weapon.ammo), std::pair(newClip, newReserve)) << clip << "/" << reserve;
    }
    weapon.ammo = 280;
    // The result is the amount offered, not the 20 rounds that fitted below the cap of 300.
    EXPECT_EQ(weapon.GainAmmo(Most), Most);
    EXPECT_EQ(weapon.ammo, 300);
}

TEST_F(WeaponTest, ATimedReloadSendsItsEventsUnlessItIsHolstered)
{
    GiveBonus({{EffectKey::ReloadTime, -75}});
    DefineEffect(1, EffectDurationType::Forever, {{11, 4}}).applyCondition = EffectApplyCondition::AfterReload;
    GiveEffect(*player, 1);
    // Drops the events caused by giving the effects, so that the lists below hold just those of
    // the reloads.
    TakeEvents();
    EXPECT_FALSE(weapon.Reload());

    weapon.currentClip = 5;
    EXPECT_TRUE(weapon.Reload());
    EXPECT_FALSE(weapon.Reload());
    RunSeconds(0.3f);
    // Deactivating the weapon 0.3 seconds into the reload cancels it: the clip stays at 5 and no
    // ReloadEnd follows, however long the wait.
    weapon.Owner().SetActive(false);
    EXPECT_FALSE(weapon.Reload());
    RunSeconds(1);
    EXPECT_EQ(weapon.currentClip, 5);
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::ReloadBegin));

    weapon.Owner().SetActive(true);
    EXPECT_TRUE(weapon.Reload());
    // The new reload starts from zero. Had the 0.3 seconds of the cancelled one counted, it would
    // be over by now; it ends between 0.45 and 0.55 seconds and moves 25 rounds out of 300.
    RunSeconds(0.45f);
    EXPECT_TRUE(weapon.Reloading());
    RunSeconds(0.1f);
    EXPECT_EQ(std::pair(weapon.currentClip, weapon.ammo), std::pair(30, 275));
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::ReloadBegin, Event::ReloadEnd, Event::ForeverEffect));
}

TEST_F(WeaponTest, TheDatabaseAnswersTemplatesThatInitMakesUsable)
{
    EXPECT_FALSE(Weapon_DB::GetPrefab(3));
    // The ability file deliberately holds an object of another database's type, so that Init has
    // to leave the ability instance empty, while the weapon file loads.
    ProvideResources({
        {"Stick.template.json", R"({"components": [{"type": "Kestrix.Weapon", "ID": 3, "shootPointList": [null]}]})"},
        {"WeaponDB.json", R"({"type": "Kestrix.Weapon_DB", "weaponList": ["@Stick"]})"},
        {"AbilityDB.json", R"({"type": "Kestrix.Weapon_DB"})"},
    });
    const Ref<ResModuleUtility> utility = Make<ResModuleUtility>();
    Ability_DB::Init(utility);
    EXPECT_FALSE(Ability_DB::instance);
    ASSERT_TRUE(Weapon_DB::Init(utility));
    EXPECT_FALSE(Weapon_DB::GetPrefab(4));

    // A prefab is instantiated first and initialised second. Init replaces the null shoot point
    // with the weapon's own transform and logs that it did.
    const Ref<Weapon> stick = Engine::Instantiate(Weapon_DB::GetPrefab(3));
    stick->Init();
    EXPECT_THAT(stick->shootPointList.Snapshot(), ElementsAre(&stick->GetTransform()));
    EXPECT_TRUE(Logged("shoot object for weapon unassigned"));
    EXPECT_EQ(stick->GetThroughWall(), 0);
}

TEST_F(WeaponTest, AttachmentsFollowThePlayer)
{
    const auto turret = Engine::SceneObject::Create("Turret", player->thisT);
    player->turretObj = turret->GetTransform();
    const char* sightJson = R"({"rotation": [0, 30, 0], "components": [{"type": "LaserSight"}]})";
    // The sight under the player moves to the turret and loses its 30 degree turn, whereas the one
    // without a parent is destroyed.
    const auto sight = Spawn(sightJson, player->thisT);
    const auto orphan = Spawn(sightJson);
    const auto flash = Spawn(R"({"components": [{"type": "LineRenderer"}, {"type": "GunShotMuzzle"}]})")
                           ->GetComponent<Engine::LineRenderer>();
    const auto guns =
        Spawn(R"({"children": [{"name": "L"}, {"name": "R"}], "components": [{"type": "Kestrix.ShoulderWeapon",
                                "gun_l": "L", "gun_r": "R", "gunRotSpeed": 500}]})",
              player->thisT)
            ->GetComponent<ShoulderWeapon>();
    guns->player = player;
    guns->SetCustomTarget(Monster("A", 10, -20));
    EXPECT_TRUE(flash->Enabled());
    RunFrames(2);
    EXPECT_FALSE(flash->Enabled());
    // The guns turn at a limited speed instead of snapping to the target: at 500 degrees per
    // second, 10 degrees are 0.02 seconds of turning.
    EXPECT_NEAR(guns->gun_l->EulerAngles().y, 10, 0.1f);
    EXPECT_EQ(sight->GetTransform().Parent(), player->turretObj);
    EXPECT_EQ(sight->GetTransform().LocalRotation(), Quaternion::Identity);
    EXPECT_FALSE(orphan);
}

class ChargeAttackTest : public WeaponTest {
public:
    /// Puts it on the weapon in hand.
    ChargeAttack& Equip(const std::string& fields)
    {
        // The caller's text is pasted into the attack's JSON object, so it must be a list of
        // fields without braces. The three templates are there to be named as its attack object.
        ProvideResources({
            {"Bolt.template.json", KindJson("ShootObject")},
            {"Totem.template.json", "{}"},
            {"Storm.template.json",
             R"({"children": [{"name": "Muzzle"}], "components": [{"type": "BulletStorm", "rounds": 1,
                "spinObject": ".", "shootObject": "@Bolt", "aStats": {"attackRange": 7, "damageMin": 3}}]})"},
            {"ChargeAttackDB.json",
             R"({"type": "Kestrix.ChargeAttack_DB", "attackList": [{"ID": 1, "chargeTime": 0.5, )" + fields + "}]}"},
        });
        // The order matters: Init reads the list, Preload fetches what attack 1 refers to, and
        // only then is a copy made for the weapon. The weapon's own charge attack is returned, so
        // that tests can alter the one in use.
        ChargeAttack_DB::Init(_utility);
        ChargeAttack_DB::Preload(*_utility, 1);
        weapon.AddChargeSkill(*ChargeAttack_DB::CloneItem(1), player);
        return *weapon.chargeAttack;
    }
    // Measures from the call, not from the start of the charge, so a charge already under way
    // gives a shorter time. Some tests call it just to wait.
    float SecondsToCharge()
    {
        const float start = Engine::Time::Now();
        EXPECT_TRUE(RunUntil([&] { return weapon.IsChargeReady(); }));
        return Engine::Time::Now() - start;
    }

private:
    Ref<ResModuleUtility> _utility = Make<ResModuleUtility>();
};

TEST_F(ChargeAttackTest, ChargesThenReplacesTheNextShotAndStunsWhilePerforming)
{
    Monster("A", 0, -15);
    // Adds to the 0.5 seconds of the attack, which makes 0.75; the tolerance leaves room for the
    // frames around it.
    GiveBonus({{EffectKey::ChargeTime, 0.25f}});
    ChargeAttack& charge = Equip(R"("attackObjectName": "Bolt", "interruptShoot": true, "chargePerformTime": 0.5,
        "moveStunTime": 9, "chargeAttackStats": {"attackRange": 7, "damageMin": 40})");
    TakeEvents();
    // Too early: the charge is not ready, so this releases nothing and the charge still completes.
    charge.FireChargeAttack(nullptr);
    EXPECT_NEAR(SecondsToCharge(), 0.78f, 0.03f);
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::ChargeFinished));

    player->FireWeapon();
    RunSeconds(0.45f);
    // The stun was asked to last 9 seconds but ends together with the performance, after 0.5.
    EXPECT_TRUE(weapon.IsChargePerforming() && weapon.IsMoveStunning());
    RunSeconds(0.1f);
    EXPECT_FALSE(weapon.IsChargePerforming() || weapon.IsMoveStunning());
    // One hit of 40 and no other: the charge attack took the place of the ordinary shot.
    EXPECT_THAT(TakeHits(), ElementsAre(40));

    // Gives the next charge time to begin, so that the reload has something to interrupt.
    RunFrames(5);
    weapon.currentClip = 1;
    weapon.Reload();
    RunFrames();
    EXPECT_FALSE(weapon.IsCharging());
    EXPECT_EQ(weapon.GetCurrentChargeTime(), 0);

    // The attack refers to its template without keeping it alive, so unloading the database
    // empties the reference.
    ChargeAttack_DB::UnloadAll();
    EXPECT_FALSE(charge.attackObject);
}

TEST_F(ChargeAttackTest, ACustomAbilityIsAimedFromTheMuzzleInThePlayersName)
{
    Unit& target = Monster("A", 5, -20);
    ChargeAttack& charge = Equip(R"("chargeAttackType": "CustomAbility", "attackObjectName": "Storm")");
    SecondsToCharge();
    charge.FireChargeAttack(target);
    RunSeconds(1);
    EXPECT_TRUE(Eval<bool>("hits[1].attack.srcUnit == player and hits[1].attack.combineWeaponAStats"));
    EXPECT_THAT(TakeHits(), ElementsAre(3));
}

TEST_F(ChargeAttackTest, EveryOtherReleaseGivesItsEffectAndItsStunEnds)
{
    DefineEffect(7, EffectDurationType::Once, {{EffectKey::HitPoints, -1}});
    ChargeAttack& charge = Equip(
        R"("attackObjectName": "Totem", "chargeAttackEffectSn": 7, "moveStunTime": 0.2, "chargePerformTime": 0.3)");
    int fired = 0;
    Kex::onChargeFiredE.Add([&](Ref<ChargeAttack>) { ++fired; });
    using Type = WP_ChargeAttackType;
    // SpawnObject comes last because the totem count must be zero for the types before it.
    for (const Type type : {Type::ContinuousShoot, Type::CrazyShoot, Type::AddEffect, Type::SpawnObject}) {
        charge.chargeAttackType = type;
        SecondsToCharge();
        charge.FireChargeAttack(nullptr);
        EXPECT_EQ(weapon.IsChargePerforming(), type != Type::AddEffect);
        EXPECT_TRUE(weapon.IsMoveStunning());
        // Long enough for the stun of 0.2 seconds but shorter than the performance of 0.3, so here
        // the stun runs out by itself.
        RunSeconds(0.25f);
        EXPECT_FALSE(weapon.IsMoveStunning());
        EXPECT_THAT(TakeStruck(), ElementsAre("Player"));
        EXPECT_EQ(Instances("Totem").size(), type == Type::SpawnObject ? 1u : 0u);
    }
    EXPECT_EQ(fired, 4);
}

} // namespace
} // namespace Testing
