/*
 * Checks what happens to a unit from its first hit to the release of its memory, and the services
 * around it: hatred, target queries, animation and tint. The dying tests tell a destroyed unit,
 * whose handle is false, from its husk, the records that stay readable while somebody holds them.
 * They count live objects before and after a death, so the first round fills caches, and hits,
 * events and Lua garbage are dropped before a count. The tests share the battle fixture, which
 * supplies units, attacks, the script and the frames.
 */
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/effects/Effect_DB.h"
#include "battle/core/animation/UnitAnimationAI.h"
#include "battle/core/animation/UnitAnimationCrowd.h"
#include "battle/core/support/CommonResource.h"
#include "battle/core/support/KexPhysics.h"
#include "battle/core/units/UnitTracker.h"
#include "battle/world/areas/KexActionArea.h"
#include "battle/world/indicators/AimTargetIndicator.h"
#include "battle/world/spawning/UnitSpawner.h"
#include "engine/assets/AssetBundle.h"
#include "engine/device/Device.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scenes.h"
#include "render/crowd/FakeShadow.h"
#include "tests/support/BattleTest.h"

namespace {

using namespace Kestrix;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::IsNear;

using UnitDamageTest = Testing::BattleTest;
// Adds what the memory tests need: a way to drop the records that keep units alive, and a wave to
// die from.
class UnitDyingTest : public Testing::BattleTest {
protected:
    /// The rules' records of the fight hold the units, as any script may.
    void ForgetTheFight()
    {
        // The collection comes last, since it can free just what the two calls before it have let
        // go of.
        TakeHits();
        TakeEvents();
        RunLua("collectgarbage()");
    }

    /// A spawner that starts at once one wave of one unit.
    static Ref<Wave> SpawnAWaveOf(const Ref<Unit>& prefab)
    {
        // The wave is returned because its cleared flag is what the tests watch. Delay 0 and the
        // direct Init start it without waiting.
        const Ref<UnitSpawner> spawner = Make<UnitSpawner>();
        const Ref<Wave> wave = New<Wave>();
        wave->subWaveList[0]->unitPrefab = prefab;
        wave->subWaveList[0]->count = 1;
        spawner->waveList = {wave};
        spawner->startDelay = 0;
        spawner->Init();
        return wave;
    }
};
using UnitHatredTest = Testing::BattleTest;
using UnitTrackerTest = Testing::BattleTest;
using UnitAnimationTest = Testing::BattleTest;

// Declares the parameters that the animation tests read back after a driver has written them.
constexpr const char* Animator = R"({"type": "Animator", "controller": {"type": "AnimatorController",
    "states": [{"name": "Idle"}], "parameters": [
        {"name": "HitPoint", "kind": "Int"}, {"name": "HitType", "kind": "Int"}, {"name": "BeenHit"},
        {"name": "DestroyType", "kind": "Int"}, {"name": "Destroyed"}, {"name": "Move"}, {"name": "Idle"},
        {"name": "MoveSpeed", "kind": "Float"}, {"name": "WeaponType", "kind": "Float"}]}})";

// Joins the animator and a driver into the component list of one object; "." binds the driver to
// the animator on that same object.
std::string Animated(const std::string& driver = "UnitAnimationAI")
{
    return std::string(Animator) + R"(, {"type": "Kestrix.)" + driver + R"(", "animator": "."})";
}

// Every guard gets a fresh unit and an attack that carries effect 1. Neither a hit nor the effect
// may come through, whether the refusal lies in the unit or in the attack's own range.
TEST_F(UnitDamageTest, GuardsRefuseTheAttackAndItsEffect)
{
    DefineEffect(1, EffectDurationType::Forever);
    const std::vector<std::function<void(Unit&, AttackStats&)>> guards = {
        [](Unit& unit, AttackStats&) { unit.InitSpawnImmunity(); },
        [](Unit& unit, AttackStats&) { unit.invincible = true; },
        [](Unit& unit, AttackStats&) { unit.canBeDamaged = false; },
        [](Unit& unit, AttackStats&) { unit.Destroyed(0); },
        [](Unit& unit, AttackStats&) { Engine::DestroyNow(unit.Owner()); },
        [](Unit&, AttackStats& stats) { stats.attackRange = UnitType::Boss; },
        [](Unit& unit, AttackStats& stats) { stats.attackOnContact = !(unit.canBeContactDamaged = false); },
    };
    for (const auto& guard : guards) {
        Unit& unit = AddMonster({});
        const Ref<AttackInstance> attack = Attack(5);
        attack->aStats->effectID = 1;
        guard(unit, *attack->aStats);
        unit.ApplyAttack(*attack);
        EXPECT_FALSE(unit.GetExistEffect(1));
    }
    // A bare unit that has never run a frame refuses attacks as well.
    Make<Unit>()->ApplyAttack(*Attack(5));
    EXPECT_THAT(TakeHits(), IsEmpty());

    Unit& unit = AddMonster({});
    // Negative damage must not heal, and the hit still counts as one that passes on its effect.
    const Ref<AttackInstance> harmless = Attack(-3);
    harmless->aStats->effectID = 1;
    unit.ApplyAttack(*harmless);
    EXPECT_EQ(unit.hitPoint, 100);
    EXPECT_TRUE(unit.GetExistEffect(1));
}

// Rows are hit type, status, seconds and reaction. The unit is in the Normal status, so hit type 1
// takes the second row and not the Focus one. Type -1 matches no row: it pauses without a stun.
TEST_F(UnitDamageTest, TheReactionGoesByHitTypeAndStatus)
{
    UnitAI& unit = AddMonster({}, R"("hitStunConfigs": [[1, "Focus", 9, "Pause"], [1, "Normal", 0.5, "Interrput"],
                                                         [2, "Normal", 0.2, "Pause"]])",
                              Animated());
    const Ref<Engine::Animator> animator = unit.GetComponent<Engine::Animator>();
    std::vector<Unit::HitEffect> reactions;
    int stuns = 0;
    unit.SetDamageCallback([&](Unit::HitEffect effect) { reactions.push_back(effect); });
    unit.SetStunChanged([&] { ++stuns; });
    for (const int hitType : {-1, 1, 2}) {
        const Ref<AttackInstance> attack = Attack(10.5f);
        attack->hitType = hitType;
        unit.ApplyAttack(*attack);
        EXPECT_EQ(unit.IsStunned(), hitType > 0);
    }
    using enum Unit::HitEffect;
    EXPECT_THAT(reactions, ElementsAre(Pause, Interrput, Pause));
    // The third hit finds the unit already stunned, so the change is announced once.
    EXPECT_EQ(stuns, 1);
    // The interruption by hit type 1 wrote the parameter, and the pause by type 2 left it alone.
    // Three hits of 10.5 leave 68.5, which the integer parameter shows as 68.
    EXPECT_EQ(animator->GetInteger("HitType"), 1);
    EXPECT_EQ(animator->GetInteger("HitPoint"), 68);
    EXPECT_EQ(animator->Speed(), 0);

    RunSeconds(0.3f);
    // The pause of 0.2 s is over, but the stun of 0.5 s from the earlier hit still runs: a shorter
    // one does not cut it. The body stays kinematic for as long as the stun lasts.
    EXPECT_EQ(animator->Speed(), 1);
    EXPECT_TRUE(unit.IsStunned() && unit.GetRigidbody()->IsKinematic());
    RunSeconds(0.3f);
    EXPECT_FALSE(unit.IsStunned() || unit.GetRigidbody()->IsKinematic());
}

// The answer is the room below the maximum before the change. At 100 it is 0, and -25 leaves 75.
// NaN then changes nothing, so the room is still 25 when 500 fills the unit up to 100.
TEST_F(UnitDamageTest, GainsAnswerTheRoomAndListenersNeedADriver)
{
    UnitAI& plain = AddMonster({});
    UnitAI& animated = AddMonster({5, 0, 0}, "", Animated());
    std::vector<float> heard;
    for (Unit* unit : {&plain, &animated}) {
        unit->AddOnHPChange([&](float fraction) { heard.push_back(fraction); });
        EXPECT_EQ(unit->GainHitPoint(-25), 0);
        EXPECT_EQ(unit->GainHitPoint(NAN), 25);
        EXPECT_EQ(unit->GainHitPoint(500), 25);
        unit->OverrideHitPoint(2, _OverrideMode::Multiply);
        EXPECT_EQ(unit->hitPoint, 200);
    }
    // Two values in all: the unit without an animation driver tells its listeners nothing, and
    // neither the NaN nor the override to 200 was announced.
    EXPECT_THAT(heard, ElementsAre(0.75f, 1));
}

// The override comes before the unit's first frame, so the first BossHP has to show 300 of 300 and
// not the template's value. The hit of 20 then reports 280.
TEST_F(UnitDamageTest, ABossReportsItsHitPointsAsTheSpawnerLeftThem)
{
    UnitAI& boss = AddMonster({}, R"("unitType": "Boss")");
    boss.OverrideHitPoint(300, _OverrideMode::Replace);
    RunFrames();
    boss.ApplyAttack(*Attack(20));
    EXPECT_THAT(Eval<std::vector<int>>("{events[3][2], events[3][3], events[4][2]}"), ElementsAre(300, 300, 280));
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::GameStart, Event::UnitSpawned, Event::BossHP, Event::BossHP));
}

// No frame runs, so the velocities are those the pushes set directly. An explosion leaves the
// player and an anchored unit at rest.
TEST_F(UnitDamageTest, AttacksPushBodies)
{
    UnitPlayer& player = AddPlayer({-2, 0, 0});
    UnitAI& monster = AddMonster({2, 0, 0});
    UnitAI& anchored = AddMonster({0, 0, 2}, R"("anchorDown": true)");
    AttackStats& stats = *Attack(0)->aStats;
    stats.explosionForce = 1;
    stats.explosionRadius = 4;
    KexPhysics::ApplyExplosionForce({}, stats, true);
    EXPECT_THAT(monster.GetRigidbody()->Velocity(), IsNear({5, 0, 0}, 1.5f));
    EXPECT_EQ(player.GetRigidbody()->Velocity(), Vector3::Zero);
    EXPECT_EQ(anchored.GetRigidbody()->Velocity(), Vector3::Zero);

    // With the radius back at 0, the same stats give a direct push, which does move the player.
    stats.explosionRadius = 0;
    stats.impactForce = 0.5f;
    KexPhysics::ApplyAttackForce({}, {0, 0, 2}, player.Owner(), stats);
    EXPECT_THAT(player.GetRigidbody()->Velocity(), IsNear({0, 0, 10}));
}

// The blow, ClearUnit and Destroyed would each end the monster, yet the drop, the destruction and
// the script's call appear once. Rules and shadows forget it at once, while its object stays for
// the death animation.
TEST_F(UnitDyingTest, AKilledMonsterIsClearedOnceAndGoesAfterItsAnimation)
{
    UnitPlayer& player = AddPlayer();
    const Ref<FakeShadow> shadows = Make<FakeShadow>();
    const Ref<UnitAI> monster = AddMonster({5, 0, 0}, "", Animated());
    // The script's own callback adds a record to the same event list, so its place in the order
    // can be checked.
    RunLua("function OnAIDestroy() events[#events + 1] = {22} end");
    RunFrames();
    TakeEvents();
    EXPECT_EQ(shadows->Units().size(), 1u);

    const Ref<AttackInstance> blow = Attack(500, player);
    blow->destroyType = 3;
    monster->ApplyAttack(*blow);
    monster->ClearUnit(true, 0);
    monster->Destroyed(0);
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::UnitDropItem, Event::UnitDestroyed, Event{22}));
    EXPECT_EQ(monster->hitPoint, 0);
    EXPECT_EQ(monster->GetComponent<Engine::Animator>()->GetInteger("DestroyType"), 3);
    EXPECT_FALSE(UnitTracker::allUnitList.Contains(monster));
    EXPECT_THAT(shadows->Units(), IsEmpty());
    // The player's list of those who hate it keeps the dead monster until the object itself goes,
    // between 0.9 s and 1.1 s after the blow.
    EXPECT_TRUE(player.beHatredList.Contains(monster));

    RunSeconds(0.9f);
    EXPECT_TRUE(monster);
    RunSeconds(0.2f);
    EXPECT_FALSE(monster);
    EXPECT_TRUE(player.beHatredList.IsEmpty());
}

/// Kills one monster of `original` at `position` in its first frame, as a shot would, with an arm that has a
/// trigger of its own.
Ref<UnitAI> Kill(const Ref<Engine::SceneObject>& original, Vector3 position = {})
{
    const Ref<UnitAI> monster = Engine::Instantiate(original, position, {})->GetComponent<UnitAI>();
    // The extra trigger on a child gives the tests a part that is not the unit's own collider, to
    // see whether it is freed as well.
    Engine::SceneObject::Create("Arm", monster->thisT)->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    // One frame lets the unit start, as a unit that has not yet started would refuse the attack.
    Testing::EngineTest::RunFrames();
    monster->ApplyAttack(*Testing::BattleTest::Attack(1000));
    return monster;
}

// Kills one monster before counting, as the first fills caches that stay. Three more must leave
// the count of live objects where it was; growth would mean that each death leaks something.
TEST_F(UnitDyingTest, AKilledUnitAndItsPartsAreFreedWithinTwoFrames)
{
    AddPlayer();
    const auto original = MonsterTemplate("", Animated());
    const auto killOne = [&] {
        Kill(original);
        RunSeconds(1.1f); // The death animation, after which its object is destroyed.
        ForgetTheFight();
        RunFrames(2);
    };
    killOne();
    const std::size_t before = Engine::Object::LiveCount();
    for (int round = 0; round < 3; ++round)
        killOne();
    EXPECT_EQ(Engine::Object::LiveCount(), before);
}

// A unit that is still held after its death keeps its names, numbers and position but loses its
// collider and its child parts. The script's `kept` and the effect's owner hold it here, apart
// from the test's own handle.
TEST_F(UnitDyingTest, AUnitHeldAfterItsDeathKeepsOnlyAHusk)
{
    AddPlayer();
    DefineEffect(1, EffectDurationType::Forever);
    RunLua("function OnAIDestroy(ai) kept = ai end");
    const auto original = MonsterTemplate(R"("unitName": "Ogre")");
    Kill(original);
    RunFrames(2);
    ForgetTheFight();
    RunFrames();
    Effect_DB::CloneItem(1, nullptr, nullptr); // The first makes the database's list.
    const std::size_t partsBefore = Engine::SceneObject::PartsInMemory();

    Ref<UnitAI> monster = Kill(original, {3, 0, 4});
    // The effect is given after the kill, in the same frame, so the dead unit becomes its owner.
    const Ref<Effect> effect = GiveEffect(*monster, 1);
    Ref<Engine::Collider> arm = monster->thisT->Find("Arm")->Owner().GetComponent<Engine::Collider>();
    ASSERT_TRUE(arm && arm != monster->GetCollider());
    RunFrames(2);

    // The handle is false because the unit was destroyed, yet it still compares equal to other
    // handles and its fields can still be read.
    EXPECT_FALSE(monster);
    EXPECT_EQ(effect->owner, monster);
    EXPECT_TRUE(
        Eval<bool>("kept.unitName == 'Ogre' and kept.hitPoint == 0 and select('#', kept.thisT:positionLuaGet()) == 3"));
    EXPECT_THAT(monster->Position(), IsNear({3, 0, 4}));
    EXPECT_EQ(monster->thisT, &monster->GetTransform());
    EXPECT_EQ(monster->thisObj, &monster->Owner());
    EXPECT_TRUE(monster->GetCollider().IsNull());
    EXPECT_FALSE(arm);
    // The test's own handles go first, so that the count shows what the script and the effect
    // hold.
    arm = nullptr;
    monster = nullptr;
    ForgetTheFight();
    RunFrames();
    // Of the scene's parts, at most the unit, its object and its transform, beside the effect's clone.
    EXPECT_LE(Engine::SceneObject::PartsInMemory(), partsBefore + 3);
    EXPECT_EQ(effect->owner->unitName, "Ogre");
    EXPECT_EQ(effect->owner->attackStats->attackRange, UnitType{}) << "The rules read its records";
}

// The merged record of effects is frozen at death, so the speed bonus of 2 can still be read from
// the husk after its effects are gone.
TEST_F(UnitDyingTest, AHuskReadsTheMergedRecordOfItsDeathAndLetsGoOfWhatItIsGivenLater)
{
    AddPlayer();
    DefineEffect(1, EffectDurationType::Forever, {{EffectKey::MoveSpeed, 2}});
    RunLua("kept = {} function OnAIDestroy(ai) kept[ai.unitName] = ai end");
    // Handles and not references, because the test goes on asking about both units after they were
    // destroyed.
    Ref<UnitAI> buffed(&AddMonster({3, 0, 0})), plain(&AddMonster({-3, 0, 0}));
    buffed->unitName = "Buffed";
    plain->unitName = "Plain";
    RunFrames();
    GiveEffect(*buffed, 1);
    RunFrames();
    for (const Ref<UnitAI>& unit : {buffed, plain})
        unit->ApplyAttack(*Attack(1000));
    RunFrames(2);
    ForgetTheFight();
    RunFrames();
    ASSERT_FALSE(buffed || plain);

    // Nothing was in force on the plain one: its record is made empty when read, and is then the same at each read.
    EXPECT_TRUE(Eval<bool>("kept.Buffed.activeEffect:GetProperty(" + std::to_string(EffectKey::MoveSpeed) + ") == 2"));
    EXPECT_TRUE(Eval<bool>("kept.Plain.activeEffect ~= nil and kept.Plain.activeEffect.props.Count == 0 and "
                           "rawequal(kept.Plain.activeEffect, kept.Plain.activeEffect)"));

    // A listener given to a husk is let go of again at the end of the frame.
    RunLua(R"(
        local listener = {}
        given = setmetatable({listener}, {__mode = "v"})
        kept.Plain:SetDestroyCallback(function() return listener end)
        kept.Plain:AddOnTriggerEnter(function() return listener end)
    )");
    RunFrames();
    ForgetTheFight();
    // The table holds its entry weakly and both callbacks capture the listener. The entry can
    // vanish just when the husk has dropped both of them, which the collection in ForgetTheFight
    // then shows.
    EXPECT_TRUE(Eval<bool>("given[1] == nil"));
    EXPECT_EQ(Eval<int>("kept.Plain.hitPoint"), 0);
}

// Calls methods on a husk that would normally make new handles to it, over two frames, then drops
// the last holder. If one of them left a handle behind, the count would grow from the first round
// to the second.
TEST_F(UnitDyingTest, AHuskThatScriptsUseAgainGoesWithItsHolder)
{
    AddPlayer();
    // The renderer is there so that the tint step has something to work on.
    const auto original = MonsterTemplate("", R"({"type": "MeshRenderer"})");
    // The unit's effect on itself makes a cycle, which only a collection over the dead frees.
    const auto killUseAndLetGo = [&] {
        {
            const Ref<UnitAI> unit = Engine::Instantiate(original)->GetComponent<UnitAI>();
            RunFrames();
            const Ref<Effect> own = New<Effect>();
            own->durationType = EffectDurationType::Forever;
            own->props.Add(New<EffectProp>(EffectKey::MoveSpeed, 2, 0, 0));
            // Caster, owner and holder are the same unit, which is the cycle.
            own->caster = own->owner = unit;
            unit->AddEffect(own);
            RunFrames();
            unit->ApplyAttack(*Attack(1000));
            // From here the script's global is the holder, since the block ends and takes the
            // local handles with it.
            SetGlobal("kept", unit);
        }
        RunFrames(2);
        ForgetTheFight();
        RunFrames();
        // Listeners, an effect pass, a rebuilt and a written merged record, and a tint step, in two frames.
        RunLua(R"(
            kept:SetDestroyCallback(function() return kept end)
            kept:AddOnTriggerEnter(function() return kept end)
            kept:AddOnHPChange(function() return kept end)
            kept.activeEffect.props:Add(Kestrix.EffectProp(10050, 1, 0, 0))
            kept:ActivateEffects(0, kept, nil)
            kept:UpdateActiveEffect()
            kept:UpdateDamageEffect()
        )");
        RunFrames();
        RunLua("kept:SetStunChanged(function() return kept end) kept:ClearAllEffect()");
        RunFrames();
        RunLua("kept = nil");
        ForgetTheFight();
        RunFrames(2);
    };
    killUseAndLetGo(); // The first fills the caches.
    const std::size_t before = Engine::Object::LiveCount();
    killUseAndLetGo();
    EXPECT_EQ(Engine::Object::LiveCount(), before);
    // Working on a dead unit must not raise an exception either.
    EXPECT_THAT(TakeLog(Engine::LogKind::Exception), IsEmpty());
}

/// A unit's husk, and how to let go of it.
using HuskHolder = std::function<std::function<void()>(const Ref<UnitAI>& unit)>;

// Tries five holders in turn. Lua, an effect clone and an attack must keep the husk until they let
// go. Nothing at all, or another dead unit tied to it through effects cast both ways, must not.
TEST_F(UnitDyingTest, AHuskGoesOnceItsLastHolderLetsGo)
{
    AddPlayer();
    DefineEffect(1, EffectDurationType::Forever);
    const auto original = MonsterTemplate();
    const std::pair<std::string_view, HuskHolder> holders[] = {
        {"nothing", [](const Ref<UnitAI>&) { return [] {}; }},
        {"Lua",
         [this](const Ref<UnitAI>& unit) {
             SetGlobal("kept", unit);
             return [this] { RunLua("kept = nil"); };
         }},
        {"an effect clone",
         [](const Ref<UnitAI>& unit) {
             Effect_DB::CloneItem(1, unit, unit);
             return [] { Effect_DB::UnloadAll(); };
         }},
        {"an attack", [](const Ref<UnitAI>& unit) { return [attack = Attack(1, unit)] {}; }},
        {"another dead unit whose effect it cast, and which cast its own",
         [&original](const Ref<UnitAI>& unit) {
             const Ref<UnitAI> other = Kill(original, {3, 0, 0});
             // Each of the two owns an effect that the other cast, a ring with no holder outside
             // it.
             for (const auto& [owner, caster] : {std::pair(unit, other), std::pair(other, unit)}) {
                 const Ref<Effect> effect = New<Effect>();
                 effect->durationType = EffectDurationType::Forever;
                 effect->caster = caster;
                 effect->owner = owner;
                 owner->AddEffect(effect);
             }
             return [] {};
         }},
    };
    // Answers whether the husk was still there before its holder let go.
    const auto killHoldAndLetGo = [&](const HuskHolder& hold) {
        const std::size_t parts = Engine::SceneObject::PartsInMemory();
        // The unit is passed on as a temporary, so no local handle here keeps it alive past this
        // statement.
        std::function<void()> letGo = hold(Kill(original));
        RunFrames(2);
        ForgetTheFight();
        RunFrames();
        const bool held = Engine::SceneObject::PartsInMemory() > parts;
        // Takes the function out, calls it and destroys it at the end of the statement. The
        // captures have to go as well, as the attack is held by nothing else.
        std::exchange(letGo, nullptr)();
        ForgetTheFight();
        RunFrames();
        return held;
    };
    for (const auto& [name, hold] : holders) {
        killHoldAndLetGo(hold); // The first fills the caches.
        const std::size_t before = Engine::Object::LiveCount(), parts = Engine::SceneObject::PartsInMemory();
        // The names listed are the holders that must have kept the husk until then.
        EXPECT_EQ(killHoldAndLetGo(hold), name == "Lua" || name == "an effect clone" || name == "an attack") << name;
        EXPECT_EQ(Engine::SceneObject::PartsInMemory(), parts) << name;
        EXPECT_EQ(Engine::Object::LiveCount(), before) << name;
    }
}

// The script computes the speed from the caster's damageMin, 0 + 3 = 3, and that caster dies right
// after casting. The value must still be 3 later, with no error or exception logged for reading a
// dead unit.
TEST_F(UnitDyingTest, AnEffectWhoseCasterDiedReadsItsRecordsAndWearsOff)
{
    UnitPlayer& player = AddPlayer();
    const Ref<UnitAI> caster(&AddMonster({5, 0, 0}));
    // Set on the unit itself and different from the prop's own value, so the 3 below can have come
    // from nowhere but this record.
    caster->attackStats->damageMin = 3;
    RunLua("function CalculateProp(prop, caster, owner) return prop.value + caster.attackStats.damageMin end");
    Effect& stun = DefineEffect(1, EffectDurationType::Durable, {{EffectKey::Paralysis, 0.5f}});
    stun.duration = 5;
    stun.props.Add(New<EffectProp>(EffectKey::MoveSpeed, 0, 1, 0));
    RunFrames();
    player.AddEffect(Effect_DB::CloneItem(1, caster, player));
    caster->ApplyAttack(*Attack(1000));
    RunFrames(2);
    ASSERT_FALSE(caster);
    EXPECT_TRUE(player.IsParalysis());

    // The paralysis of 0.5 s has passed, while the effect itself lasts 5 s and still gives its
    // speed.
    RunSeconds(0.6f);
    EXPECT_FALSE(player.IsParalysis());
    EXPECT_EQ(player.activeEffect->GetProperty(EffectKey::MoveSpeed), 3);
    EXPECT_THAT(TakeLog(Engine::LogKind::Exception), IsEmpty());
    EXPECT_THAT(TakeLog(Engine::LogKind::Error), IsEmpty());
}

// If a husk kept its effects, hatred or target, every death would hold the one before it, and a
// long battle would never free any. Stats and the merged record stay, as rules still read them.
TEST_F(UnitDyingTest, AHuskKeepsOnlyWhatTheRulesReadSoNoDeathReachesAnEarlierOne)
{
    AddPlayer();
    DefineEffect(1, EffectDurationType::Forever, {{EffectKey::MoveSpeed, 2}});
    const auto original = MonsterTemplate();
    // Each takes a lasting effect that the one before cast, and all hate each other in a ring.
    std::vector<Ref<UnitAI>> ring;
    for (int i = 0; i < 3; ++i)
        ring.push_back(Engine::Instantiate(original, {3.0f * static_cast<float>(i), 0, 0}, {})->GetComponent<UnitAI>());
    RunFrames();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // The remainder closes the ring: with three units, the last one, 2, leads back to 0.
        Unit &unit = *ring[i], &next = *ring[(i + 1) % ring.size()];
        // The next unit owns the clone and this one is its caster.
        next.AddEffect(Effect_DB::CloneItem(1, ring[i], ring[(i + 1) % ring.size()]));
        unit.AddHatred(next, 1);
        unit.target = ring[(i + 1) % ring.size()];
    }
    RunFrames();
    for (const Ref<UnitAI>& unit : ring)
        unit->ApplyAttack(*Attack(1000));
    RunSeconds(1.1f);
    ForgetTheFight();
    RunFrames(2);

    for (const Ref<UnitAI>& husk : ring) {
        ASSERT_FALSE(husk);
        // Had these lists survived, the ring would keep all three units in memory with nobody
        // outside holding them.
        EXPECT_TRUE(husk->activatedEffects.IsEmpty());
        EXPECT_TRUE(husk->hatredList.IsEmpty() && husk->beHatredList.IsEmpty());
        EXPECT_TRUE(husk->target.IsNull());
        EXPECT_TRUE(husk->attackStats && husk->contactAttackStats);
        ASSERT_TRUE(husk->activeEffect);
        EXPECT_EQ(husk->activeEffect->GetProperty(EffectKey::MoveSpeed), 2) << "The merged record of its death";
    }
}

// Both ways of freeing in mid-battle, unused assets and the unloading of a second scene, have to
// spare the stats of a dead caster that a living effect still needs.
TEST_F(UnitDyingTest, AnEffectWhoseCasterDiedReadsItsStatsAfterAReleaseInMidBattle)
{
    // An extra scene that can be loaded beside the battle and unloaded again.
    WriteFile("package/scenes/Side.scene.json", R"({"objects": [{"name": "side"}]})");
    UnitPlayer& player = AddPlayer();
    const Ref<UnitAI> caster(&AddMonster({5, 0, 0}));
    caster->attackStats->damageMin = 3;
    RunLua("function CalculateProp(prop, caster, owner) return prop.value + caster.attackStats.damageMin end");
    DefineEffect(1, EffectDurationType::Forever).props.Add(New<EffectProp>(EffectKey::MoveSpeed, 0, 1, 0));
    RunFrames();
    player.AddEffect(Effect_DB::CloneItem(1, caster, player));
    caster->ApplyAttack(*Attack(1000));
    RunSeconds(1.1f);
    ASSERT_FALSE(caster);

    Engine::AssetBundle::UnloadUnusedAssets();
    RunFrames(2);
    // Again 0 + 3: the script reads damageMin from the caster's stats after the release.
    EXPECT_EQ(player.activeEffect->GetProperty(EffectKey::MoveSpeed), 3) << "After unused assets went";
    Engine::Scenes::Load("Side", Engine::LoadSceneMode::Additive);
    RunFrames();
    Engine::Scenes::Unload("Side");
    RunFrames(2);
    EXPECT_EQ(player.activeEffect->GetProperty(EffectKey::MoveSpeed), 3) << "After an additive scene went";
    EXPECT_THAT(TakeLog(Engine::LogKind::Exception), IsEmpty());
    EXPECT_THAT(TakeLog(Engine::LogKind::Error), IsEmpty());
}

// Once its object is destroyed, the controller still has to answer as the instance and supply the
// script, as a monster that dies later reports to its wave through the battle's rules.
TEST_F(UnitDyingTest, ADestroyedControllerStillClearsALaterDeath)
{
    AddPlayer();
    const Ref<Wave> wave = SpawnAWaveOf(MonsterTemplate()->GetComponent<Unit>());
    RunSeconds(1);
    const auto spawned = Engine::SceneObject::FindAll<UnitAI>();
    // Stops the test here if the wave did not spawn, since the next line reads the first element.
    ASSERT_EQ(spawned.size(), 1u);
    const Ref<UnitAI> monster = spawned[0];

    Engine::DestroyNow(control->Owner());
    RunFrames(2);
    EXPECT_EQ(GameControl::GetInstance(), control);
    EXPECT_TRUE(GameControl::GetLua());
    monster->ApplyAttack(*Attack(1000));
    RunFrames(2);
    EXPECT_FALSE(monster);
    EXPECT_TRUE(wave->cleared);
    EXPECT_THAT(TakeLog(Engine::LogKind::Exception), IsEmpty());
}

// The two dead units hate each other, so each one's table holds the other. While a copy of one
// table is held outside, both must stay whole, and once it goes, both must be freed.
TEST_F(UnitDyingTest, DeadUnitsThatHateEachOtherLastAsLongAsTheirTableIsHeld)
{
    AddPlayer();
    const auto original = MonsterTemplate();
    // A dictionary stores each key twice; both count among the handles that the two hold of each other.
    const auto killHoldTheTableAndLetGo = [&](bool check) {
        Dictionary<Ref<Unit>, int> held;
        {
            const Ref<UnitAI> a = Kill(original), b = Kill(original, {3, 0, 0});
            RunSeconds(1.1f);
            ForgetTheFight();
            RunFrames(2);
            // Written after both were destroyed, so the entries are in the tables of husks.
            a->hatredList[b] = 1;
            b->hatredList[a] = 2;
            a->attackStats->damageMin = 9;
            held = a->hatredList;
        }
        const auto collect = [this] {
            // Repeats collection and frame, as freeing one object may be what makes the next one
            // free.
            for (int round = 0; round < 3; ++round) {
                RunLua("collectgarbage()");
                RunFrames();
            }
        };
        collect();
        if (check) {
            ASSERT_EQ(held.Count(), 1);
            // Walks from the held table to b and through b's table back to a. The 9 shows that a
            // kept its stats and was not emptied while it could still be reached.
            const Ref<Unit> b = held.Entries().At(0).first;
            ASSERT_EQ(b->hatredList.Count(), 1);
            const Ref<Unit> a = b->hatredList.Entries().At(0).first;
            EXPECT_EQ(a->attackStats->damageMin, 9);
            EXPECT_EQ(a->hatredList, held);
        }
        held = {};
        collect();
    };
    // Runs without the checks, as its purpose is to settle the count before the comparison.
    killHoldTheTableAndLetGo(false); // The first fills the caches.
    const std::size_t before = Engine::Object::LiveCount();
    killHoldTheTableAndLetGo(true);
    EXPECT_EQ(Engine::Object::LiveCount(), before);
}

// Up to the end of the death animation nothing may be taken from the unit: at 0.9 s the collider
// and animator are there and no object has been freed. At 1.1 s the unit and its collider are
// gone.
TEST_F(UnitDyingTest, ADeathAnimationKeepsTheUnitWholeUntilItEnds)
{
    AddPlayer();
    const Ref<UnitAI> monster = Kill(MonsterTemplate("", Animated()));
    const std::size_t dying = Engine::Object::LiveCount();
    RunSeconds(0.9f);
    EXPECT_TRUE(monster);
    EXPECT_TRUE(monster->GetCollider());
    EXPECT_TRUE(monster->GetComponent<Engine::Animator>());
    EXPECT_GE(Engine::Object::LiveCount(), dying);
    RunSeconds(0.2f);
    EXPECT_FALSE(monster);
    EXPECT_FALSE(monster->GetCollider());
}

// Destroys the unit in the middle of its own damage or death, from C++ and from Lua. The handle in
// the loop keeps its memory valid, so the code that returns from the callback still has something
// to stand on.
TEST_F(UnitDyingTest, AUnitMayDestroyItselfFromItsOwnCallbacks)
{
    AddPlayer();
    const auto original = MonsterTemplate();
    Kill(original); // The first fills the caches.
    RunFrames(2);
    ForgetTheFight();
    RunFrames();
    const std::size_t before = Engine::Object::LiveCount();
    const std::function<void(UnitAI&)> ways[] = {
        [](UnitAI& unit) { unit.SetDestroyCallback([&unit] { Engine::DestroyNow(unit.Owner()); }); },
        [](UnitAI& unit) {
            unit.SetDamageCallback([&unit](Unit::HitEffect) {
                Engine::DestroyNow(unit.Owner());
                // Writes to the unit after its destruction, so the attack goes on with no hit
                // points left on a dead object.
                unit.hitPoint = 0;
            });
        },
        [this](UnitAI&) { RunLua("function OnAIDestroy(ai) SceneObject.DestroyNow(ai.thisObj) end"); },
    };
    for (const auto& way : ways) {
        const Ref<UnitAI> monster = Engine::Instantiate(original)->GetComponent<UnitAI>();
        RunFrames();
        way(*monster);
        monster->ApplyAttack(*Attack(1000));
        // The second attack meets a unit that is already destroyed and must do nothing.
        monster->ApplyAttack(*Attack(1000));
        RunFrames(2);
        EXPECT_FALSE(monster);
    }
    // Replaces the script's destroying callback from the last way with an empty one.
    RunLua("function OnAIDestroy() end");
    ForgetTheFight();
    RunFrames(2);
    EXPECT_EQ(Engine::Object::LiveCount(), before);
}

// The splitter destroys itself after 0.5 s and leaves two children that inherit its wave. The wave
// is cleared with the last of them, not with the splitter.
TEST_F(UnitDyingTest, OffspringKeepTheWaveOpen)
{
    const Ref<Unit> splitter = MonsterTemplate(R"("isSpawnUponDestroy": true, "selfDestruct": true,
                                                  "selfDestructDuration": 0.5)")
                                   ->GetComponent<Unit>();
    splitter->spawnUponDestroy = MonsterTemplate()->GetComponent<Unit>();
    const Ref<Wave> wave = SpawnAWaveOf(splitter);

    RunSeconds(3);
    const auto offspring = Engine::SceneObject::FindAll<Unit>();
    ASSERT_EQ(offspring.size(), 2u);
    for (const Ref<Unit>& child : offspring) {
        // Checked before each death, so the wave must still be open with two children left and
        // with one.
        EXPECT_FALSE(wave->cleared);
        EXPECT_EQ(child->waveID, 0);
        // A child that dies while inactive must count for the wave as well.
        child->Owner().SetActive(false);
        child->Destroyed(0);
    }
    EXPECT_TRUE(wave->cleared);
}

// With nobody hated, the monster heads for the Home. Two allies with a hatred of 2 each then tie,
// and the nearer one, 5 away against 10, wins.
TEST_F(UnitHatredTest, TheMostHatedWinsThenTheNearestThenTheMission)
{
    UnitPlayer& player = AddPlayer({0, 0, 25});
    UnitAI& home = AddMonster({0, 0, -40}, R"("unitType": "Home")");
    UnitAI& monster = AddMonster({}, R"("targetTypes": ["Ally", "Player"])");
    RunFrames(15);
    EXPECT_EQ(monster.target, &home);

    UnitAI& far = AddMonster({10, 0, 0}, R"("unitType": "Ally", "initHatred": 2)");
    const Ref<UnitAI> near = AddMonster({-5, 0, 0}, R"("unitType": "Ally", "initHatred": 2)");
    RunFrames(15);
    EXPECT_EQ(monster.target, near);

    const Ref<AttackInstance> shot = Attack(1, player);
    shot->aStats->hatredOnHit = 2;
    monster.ApplyAttack(*shot);
    monster.ApplyAttack(*shot);
    // Two hits with a hatred of 2 each add up to 4, which beats the allies' 2 although the player
    // stands farther off.
    EXPECT_EQ(player.beHatredList[monster], 4);
    EXPECT_EQ(monster.FindTarget(), &player);

    // At 25 the player could still be hated, but at 31 it is out of range, so the entries on both
    // sides must go. With the nearer ally destroyed, the far one is left.
    player.GetTransform().SetPosition({0, 0, 31});
    Engine::DestroyNow(near->Owner());
    RunFrames(15);
    EXPECT_EQ(monster.target, &far);
    EXPECT_EQ(monster.hatredList.Count(), 1);
    EXPECT_TRUE(player.beHatredList.IsEmpty());
}

// The wall stands between the units and the hidden target, which is hated most, 9 against 1. An
// Ally passes over what it cannot see, an Elite does not care, and a Pet goes to the player
// whatever its hatred says.
TEST_F(UnitHatredTest, OnlyAnAllyNeedsToSeeItsTarget)
{
    UnitPlayer& player = AddPlayer({20, 0, 0});
    UnitAI& hidden = AddMonster({0, 0, 6});
    UnitAI& seen = AddMonster({0, 0, -6});
    AddWall({0, 1, 3}, {4, 2, 1});
    for (const auto& [kind, expected] :
         {std::pair<std::string, Unit*>{"Ally", &seen}, {"Elite", &hidden}, {"Pet", &player}}) {
        UnitAI& unit = AddMonster({}, R"("unitType": ")" + kind + '"');
        unit.AddHatred(hidden, 9);
        unit.AddHatred(seen, 1);
        EXPECT_EQ(unit.FindTarget(), expected) << kind;
    }
}

// Units at the default aim level are chosen before a Medium one, even if it is nearer or weaker,
// and level None is never aimed at. Allies are left out of the hostile count of four.
TEST_F(UnitTrackerTest, AimLevelBeatsDistanceAndRangesAreStrictToTheBounds)
{
    UnitAI& weak = AddMonster({2, 0, 0}, R"("aimLevel": "Medium", "hitPointFull": 1)");
    UnitAI& first = AddMonster({0, 0, 9.5f});
    UnitAI& second = AddMonster({0, 0, -9.5f}, R"("hitPointFull": 50)");
    AddMonster({-1, 0, 0}, R"("aimLevel": "None")");
    AddMonster({0, 0, 2}, R"("unitType": "Ally")");
    RunFrames();
    // Distance is measured to the bounds: 9.5 less a radius of 0.5 is 9. That is inside 9.1 but
    // not inside 9, as the limit itself is excluded, so the next query falls back to the Medium
    // unit.
    EXPECT_EQ(UnitTracker::GetNearestHostile(nullptr, {}, 9.1f, {}, true), &first);
    EXPECT_EQ(UnitTracker::GetNearestHostile(nullptr, {}, 9, {}, true), &weak);
    EXPECT_EQ(UnitTracker::GetWeakestHostile(nullptr, {}, 20, true), &second);
    // This search goes by distance alone among the units it may take: the Medium one is about 9.7
    // away and the other candidate 19. The None unit would be nearer, at about 9.55, but is passed
    // over.
    EXPECT_EQ(UnitTracker::FindNearestTargetInRange(first, 30, UnitType::Normal), &weak);
    EXPECT_EQ(UnitTracker::GetHostileUnitCount(), 4);
    EXPECT_EQ(UnitTracker::GetUnitsByType(Kex::UT_PlayerAlly).Count(), 1);
}

// From the player, the wall covers the target. From the pet at x 10, the line to it passes z 3 at
// x 5, clear of the wall's edge at x 1, so the target is found although the query's point is the
// origin.
TEST_F(UnitTrackerTest, WallsAndIgnoredUnitsHideATargetUnlessShotsPierce)
{
    UnitPlayer& player = AddPlayer();
    UnitAI& pet = AddMonster({10, 0, 0}, R"("unitType": "Pet")");
    UnitAI& walled = AddMonster({0, 0, 6});
    AddWall({0, 1, 3}, {2, 2, 1}, Kex::GetLayerStage());
    // Stands at the exact middle of the line from the pet to the target. The pet's own choice is
    // blocked by it, while the general query is not.
    AddMonster({5, 0, 3}, R"("unitType": "Neutral", "canBeAimed": false)");
    RunFrames();
    EXPECT_FALSE(UnitTracker::GetNearestHostile(player, {}, 20, {}, false));
    EXPECT_EQ(UnitTracker::GetNearestHostile(pet, {}, 20, {}, false), &walled);
    EXPECT_FALSE(pet.PetChooseTarget(1, 20));

    DefineEffect(1, EffectDurationType::Forever, {{EffectKey::ThroughWall, 1}});
    GiveEffect(player, 1);
    // An effect that lets shots pass through walls also lets the aim ignore them.
    EXPECT_EQ(UnitTracker::GetNearestHostile(player, {}, 20, {}, false), &walled);
}

// Gathers units outside the view for indicators at the screen's edge. The one at (1, 0, 1) is
// visible and the one at height 12 lies behind the camera, so both are left out.
TEST_F(UnitTrackerTest, WindowQueriesFindWhatIsOffScreenButInFront)
{
    Engine::Camera& camera = AddCamera(10);
    const char* indicated = R"("canBeIndicated": true)";
    AddMonster({1, 0, 1}, indicated);
    AddMonster({60, 0, 0}, indicated);
    UnitAI& middle = AddMonster({0, 0, -50}, indicated);
    UnitAI& nearest = AddMonster({40, 0, 0}, indicated);
    UnitAI& behind = AddMonster({30, 12, 0}, indicated);
    UnitAI& hostage = AddMonster({-40, 0, 0}, R"("canBeIndicated": true, "unitType": "Hostage")");
    RunFrames();

    UnitTracker::Units found;
    UnitTracker::GetNearestHostileInWindow(camera, {}, 2, found);
    // Sorted by distance, 40 before 50, and cut off at the 2 that were asked for; the one at 60 is
    // third.
    EXPECT_THAT(found, ElementsAre(&nearest, &middle));
    UnitTracker::GetNearestOthersInWindow(camera, {}, UnitType::Ally | UnitType::Hostage, 9, found);
    EXPECT_THAT(found, ElementsAre(&hostage));
    EXPECT_EQ(UnitTracker::GetNearestHostile(nullptr, {45, 0, 0}, 30, {}, true), &behind);

    SetGlobal("camera", camera);
    RunLua(R"(T = Kestrix.UnitTracker
              res, count = T.GetNearestHostileInWindow(camera, nil, Vector3(0, 0, 0), 9, T.GetUnitsByType(7)))");
    // With room for 9, the unit at 60 joins the other two. The script gets the list and the count
    // as two results.
    EXPECT_EQ(Eval<int>("count"), 3);
    EXPECT_EQ(Eval<Ref<Unit>>("res[0]"), &nearest);
    EXPECT_NE(LuaErrorOf("T.FindTargetsInRange(res[0], 999, 7, T.GetUnitsByType(512))"), "");

    // The shared comparer keeps the point of the last window query, and orders absent units last.
    SetGlobal("nearest", nearest);
    SetGlobal("middle", middle);
    RunLua(R"(T.GetNearestOthersInWindow(camera, nil, Vector3(50, 0, 0), 512, 9, T.GetUnitsByType(512))
              c = T.unitComparer
              at = c.playerPos
              order = {c:Compare(nearest, middle), c:Compare(middle, nearest), c:Compare(nearest, nearest),
                       c:Compare(nil, nearest), c:Compare(nearest, nil)}
              c.playerPos = Vector3(0, 0, -40)
              closer = c:Compare(nearest, middle))");
    EXPECT_THAT(Eval<Vector3>("at"), IsNear({50, 0, 0}));
    // From (50, 0, 0) the nearest is 10 away and the middle one about 71, hence -1 and 1. A unit
    // equals itself, and nil sorts behind any unit from either side.
    EXPECT_THAT(Eval<std::vector<int>>("order"), ElementsAre(-1, 1, 0, 1, -1));
    // After the point moves to (0, 0, -40), the middle unit is 10 away and the other about 57, so
    // the order turns round.
    EXPECT_EQ(Eval<int>("closer"), 1);
    EXPECT_EQ(Eval<bool>("T.UnitComparer ~= nil and T.unitComparer == c"), true);
}

// The marker is a child that the indicator makes from its effect template, so it can be fetched
// right after the instantiation. It floats 0.2 above the target's position and is hidden, not
// destroyed, when the target dies.
TEST_F(UnitTrackerTest, TheAimMarkerFollowsTheChosenUnitUntilItDies)
{
    const Ref<Engine::SceneObject> holder = Template(R"({"components": [{"type": "Kestrix.AimTargetIndicator"}]})");
    holder->GetComponent<AimTargetIndicator>()->efx = Template("{}");
    const Ref<Engine::Transform> marker = Engine::Instantiate(holder)->GetTransform().GetChild(0);
    SelectWeapon();
    AddPlayer();
    UnitAI& monster = AddMonster({3, 0, 4});
    RunFrames(3);
    EXPECT_TRUE(marker->Owner().ActiveSelf());
    EXPECT_THAT(marker->Position(), IsNear({3, 0.2f, 4}));
    monster.Destroyed(0);
    RunFrames();
    EXPECT_FALSE(marker->Owner().ActiveSelf());
}

// Both component orders are tried for each setting, so the choice cannot rest on which driver
// happens to come first.
TEST_F(UnitAnimationTest, ACrowdDriverWinsOnlyWhereTheDeviceDrawsInstanced)
{
    const std::string crowd = R"({"type": "Kestrix.UnitAnimationCrowd"})";
    for (const bool instancing : {true, false}) {
        Engine::Device::Current().supportsInstancing = instancing;
        for (const std::string& drivers : {crowd + "," + Animated(), Animated() + "," + crowd})
            EXPECT_EQ(static_cast<bool>(Engine::Cast<UnitAnimationCrowd>(AddMonster({}, "", drivers).uAnimation)),
                      instancing);
    }
    // Gives the four units one frame, so that the drivers that were chosen and those passed over
    // also have to run.
    RunFrames();
}

TEST_F(UnitAnimationTest, MovementPartsAndPausesReachTheAnimator)
{
    // The list names the unit itself as its first part and has an empty second one.
    UnitAI& unit = AddMonster({}, R"("components": [".", null], "aiType": "Walker")", Animated());
    const Ref<Engine::Animator> animator = unit.GetComponent<Engine::Animator>();
    RunFrames();
    unit.DispatchAICommand(AICommand::MoveTo, 1, 9, 0, 50, 0);
    RunFrames();
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_EQ(animator->GetFloat("MoveSpeed"), 5);
    unit.DispatchAICommand(AICommand::Idle, 1, 9, 0, 0, 0);
    EXPECT_TRUE(animator->GetBool("Idle") && !animator->GetBool("Move"));

    // Parts are counted from 1. Part 1 works and the empty part 2 is skipped in silence, whereas 3
    // and 0 lie outside the list and are logged as errors.
    unit.LaunchAbilityOnComponents({1, 2, 3}, 7);
    unit.AnimateComponent(0, 1);
    EXPECT_THAT(TakeLog(Engine::LogKind::Error),
                ElementsAre("Failed to launch ability on component of Monster(Clone): 3",
                            "Failed to animate on component of Monster(Clone): 0"));

    // A later pause replaces the longer one before it: after 0.35 s the animator runs again,
    // although the first asked for 2 s. A pause of 0 ends it at once.
    for (const float shorter : {0.3f, 0.0f}) {
        unit.uAnimation->Pause(2);
        unit.uAnimation->Pause(shorter);
        RunSeconds(0.35f);
        EXPECT_EQ(animator->Speed(), 1);
    }
}

// Each frame closes 5 percent of the gap to the weapon's type 1: 0.05 after the first and 0.05 +
// 0.95 * 0.05 = 0.0975 after the second.
TEST_F(UnitAnimationTest, ThePlayersWeaponTypeBlendsByTheFrame)
{
    SelectWeapon(R"("weaponType": 1)");
    UnitPlayer& player = AddPlayer({}, "", Animated("UnitAnimationPlayer"));
    RunFrames(2);
    EXPECT_FLOAT_EQ(player.GetComponent<Engine::Animator>()->GetFloat("WeaponType"), 0.0975f);
}

// Gives the tests monsters with a renderer that start from one shared skin, so a tint that leaked
// into the skin would show there.
class UnitRenderingTest : public Testing::BattleTest {
public:
    Engine::MeshRenderer& AddVisibleMonster(std::string_view fields = "")
    {
        const Ref<Engine::SceneObject> original = MonsterTemplate(fields, R"({"type": "MeshRenderer"})");
        original->GetComponent<Engine::MeshRenderer>()->SetMaterial(skin);
        return *Engine::Instantiate(original)->GetComponent<Engine::MeshRenderer>();
    }
    // Reads through SharedMaterial, so that looking at the tint does not give the renderer another
    // material.
    static Color Tint(Engine::Renderer& renderer) { return renderer.SharedMaterial()->GetColor("_Emission"); }

    const Ref<Engine::Material> skin = New<Engine::Material>();
};

// The flash lasts 0.5 s, or 30 frames, and its first frame shows the full colour. After 16 frames
// 15 have faded, which leaves a red of 0.5. The skin must stay clear, as the tint belongs to the
// unit's own material.
TEST_F(UnitRenderingTest, AFlashFadesToTheRestingTintOnTheUnitsOwnMaterial)
{
    Engine::Renderer& renderer = AddVisibleMonster();
    Unit& unit = *renderer.GetComponent<Unit>();
    unit.OverrideDamageEffect(Color::Red, 0.5f);
    unit.ApplyAttack(*Attack(1));
    RunFrames(16);
    EXPECT_NEAR(Tint(renderer).r, 0.5f, 1e-3f);
    EXPECT_EQ(Tint(renderer).g, 0);
    EXPECT_EQ(skin->GetColor("_Emission"), Color::Clear);
    RunFrames(20);
    EXPECT_EQ(Tint(renderer), Color::Clear);

    unit.ApplyAttack(*Attack(1));
    RunFrames();
    // The override to red served a single flash; the next hit is back to white.
    EXPECT_EQ(Tint(renderer), Color::White);

    Effect& frost = DefineEffect(1, EffectDurationType::Durable);
    frost.duration = 2;
    frost.showEffectColor = true;
    frost.effectColor = Color::Blue;
    GiveEffect(unit, 1);
    RunSeconds(1);
    // The effect's colour fades over its duration as well, so halfway through 2 s half of the blue
    // is left.
    EXPECT_NEAR(Tint(renderer).b, 0.5f, 0.02f);
    RunSeconds(1.1f);
    EXPECT_EQ(Tint(renderer), Color::Clear);

    // A Neutral unit does not flash when it is hit.
    Engine::Renderer& crate = AddVisibleMonster(R"("unitType": "Neutral")");
    crate.GetComponent<Unit>()->ApplyAttack(*Attack(1));
    RunFrames();
    EXPECT_EQ(Tint(crate), Color::Clear);
}

// Entering the area adds the outline as a second material and moves the unit's own to queue 2501,
// one after the outline's 2500, so that the body is drawn over it.
TEST_F(UnitRenderingTest, TheOutlineShowsInsideAnActionArea)
{
    const Ref<Engine::Material> outline = New<Engine::Material>();
    outline->name = "Outline";
    outline->SetRenderQueue(2500);
    Make<CommonResource>()->boldMaterial = outline;
    Make<KexActionArea>()->GetTransform().SetLocalScale({10, 1, 10});
    Engine::Renderer& renderer = AddVisibleMonster();
    const Ref<Engine::Material> own = renderer.SharedMaterial();
    EXPECT_GE(own->GetRenderQueue(), 2010);

    RunFrames(3);
    EXPECT_THAT(renderer.SharedMaterials(), ElementsAre(own, outline));
    EXPECT_EQ(own->GetRenderQueue(), 2501);

    // Asks for the renderer's material instances while the outline is on. Leaving the area must
    // still find the outline and take it off, with the unit's own material left in place.
    renderer.Materials();
    renderer.GetTransform().SetPosition({20, 0, 0});
    RunFrames();
    EXPECT_THAT(renderer.SharedMaterials(), ElementsAre(own));

    Engine::DestroyNow(renderer.Owner());
    // The unit's own material was made for it and has to go with it.
    EXPECT_FALSE(own);
}

} // namespace
