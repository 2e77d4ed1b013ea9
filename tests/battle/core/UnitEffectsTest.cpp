/*
 * Gives effects to one monster with 200 hit points, lets time pass and reads the outcome from its
 * hit points, speed, flags and the recorded hits and events. Effects are first defined under an ID
 * and then given to the unit, which keeps its own record of them. TakeHits and TakeEvents empty
 * what they return, so each check sees just what happened since the one before.
 */
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "tests/support/BattleTest.h"

namespace {

using namespace Kestrix;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using enum EffectDurationType;
using Condition = EffectApplyCondition;

class UnitEffectsTest : public Testing::BattleTest {
public:
    // The unit is a member and so exists before this body runs; the events of its arrival are
    // thrown away here.
    UnitEffectsTest()
    {
        RunFrames();
        TakeEvents();
    }

    /// Takes one hit point each time it applies.
    static Effect& DefineSting(int id, Condition condition = Condition::None,
                               EffectApplyTime time = EffectApplyTime::Once)
    {
        Effect& sting = DefineEffect(id, Once, {{EffectKey::HitPoints, -1}});
        sting.applyCondition = condition;
        sting.applyTime = time;
        return sting;
    }

    const Ref<Unit> unit = AddMonster({}, R"("hitPointFull": 200)");
};

TEST_F(UnitEffectsTest, AFurtherApplicationKeepsResetsOrStacksTheDuration)
{
    using enum EffectStackType;
    // The second application comes at 1 s, when 2 of 3 s are left. Keeping leaves 2, resetting
    // gives 3 and stacking gives 2 + 3 = 5, all counted from that moment.
    for (const auto& [stackType, lasts] :
         {std::pair{KeepDuration, 2.0f}, {ResetDuration, 3.0f}, {StackDuration, 5.0f}}) {
        // Each round has its own ID, so no effect left by an earlier round can mix with it.
        const int id = 1 + static_cast<int>(stackType);
        Effect& slow = DefineEffect(id, Durable, {{EffectKey::MoveSpeed, -40}});
        slow.duration = 3;
        slow.stackType = stackType;
        GiveEffect(*unit, id);
        RunSeconds(1);
        GiveEffect(*unit, id);
        RunSeconds(lasts - 0.1f);
        EXPECT_FLOAT_EQ(unit->GetSpeedMultiplier(), 0.6f) << id;
        RunSeconds(0.2f);
        EXPECT_EQ(unit->GetSpeedMultiplier(), 1) << id;
    }
}

TEST_F(UnitEffectsTest, PropertiesMergeByTheirLastDigitUpToTheStackLimit)
{
    DefineEffect(1, Forever, {{10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}}).maxStackCount = 2;
    DefineEffect(2, Forever, {{10, 5}, {11, 5}, {12, 5}, {13, 5}, {14, 5}, {15, 5}});
    for (const int id : {1, 1, 1, 2})
        GiveEffect(*unit, id);
    std::vector<float> merged;
    for (const Ref<EffectProp> prop : unit->activeEffect->props)
        merged.push_back(prop->value);
    // Effect 1 counts twice, as its third application is over the limit. Keys ending in 1 and 2
    // add up, 1 + 1 + 5 = 7; the one ending in 3 takes the 5; those ending in 0, 4 and 5 stay at
    // 1. The application over the limit raises no event either.
    EXPECT_THAT(merged, ElementsAre(1, 7, 7, 5, 1, 1));
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::ForeverEffect, Event::ForeverEffect, Event::ForeverEffect));
}

TEST_F(UnitEffectsTest, AMergedRecordThatAScriptHoldsKeepsItsValues)
{
    // With this source type the value is not the 0 given here but what CalculateProp returns,
    // asked anew as frames pass.
    DefineEffect(1, Forever, {{11, 0}}).props[0]->srcType = 1;
    SetGlobal("unit", unit);
    RunLua("level = 1 function CalculateProp() return level end");
    GiveEffect(*unit, 1);
    RunLua("record = unit.activeEffect level = 2");
    RunFrames();
    // One record is held by the script at level 1, a list of properties at level 2 and a single
    // property at level 3. Merging again must build new objects, or all of them would show 4.
    const List<Ref<EffectProp>> props = unit->activeEffect->props;
    RunLua("level = 3");
    RunFrames();
    const Ref<EffectProp> prop = unit->activeEffect->props[0];
    RunLua("level = 4");
    RunFrames(2);
    EXPECT_EQ(Eval<int>("record:GetPropertyInt(11)"), 1);
    EXPECT_EQ(props[0]->value, 2);
    EXPECT_EQ(prop->value, 3);
    EXPECT_EQ(unit->activeEffect->GetPropertyInt(11), 4);
}

TEST_F(UnitEffectsTest, PeriodicDamageGoesThroughTheFormulaOnceASecond)
{
    DefineEffect(1, Durable, {{EffectKey::Poison, -10}, {EffectKey::PoisonPercent, -5}}).duration = 3.5f;
    GiveEffect(*unit, 1);
    RunSeconds(6);
    // The script's `hits` are read before TakeHits empties them.
    EXPECT_EQ(Eval<int>("hits[1].attack.aStats.damageType"), 6);
    EXPECT_EQ(Eval<int>("hits[1].attack.srcEffect:GetPropertyInt(10551)"), -10);
    // A tick costs 10 plus 5 % of 200, so 20. In 3.5 s there are three ticks, and the rest of the
    // 6 s shows that no more follow.
    EXPECT_THAT(TakeHits(), ElementsAre(20, 20, 20));

    // Single precision makes 5 % of 200 a little less than 10.
    DefineEffect(2, Once, {{EffectKey::HitPointsPercent, 5}});
    GiveEffect(*unit, 2);
    // 200 - 60 = 140, and the 9.99 or so that is healed is cut down to 9.
    EXPECT_EQ(unit->hitPoint, 149);
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::OnceEffect));
}

TEST_F(UnitEffectsTest, TheClockStopsWhenTheGameIsOver)
{
    UnitPlayer& player = AddPlayer({5, 0, 0});
    DefineEffect(1, Durable).duration = 1;
    GiveEffect(player, 1);
    GameControl::InstantGameOver(true);
    RunSeconds(2);
    // The effect would have run out after 1 s, but its time no longer passes.
    EXPECT_TRUE(player.GetExistEffect(1));
}

TEST_F(UnitEffectsTest, LowHitPointsTriggerStrictlyBelowTheThresholdAndStatesComeAndGo)
{
    Effect& shield = DefineEffect(1, Forever);
    shield.applyCondition = Condition::HpLowerThan;
    shield.applyConditionParam = 50;
    Effect& frenzy = DefineEffect(2, OwnerState, {{EffectKey::MoveSpeed, 100}});
    frenzy.applyOwnerState = EffectApplyTargetState::LowHP;
    GiveEffect(*unit, 1);
    GiveEffect(*unit, 2);

    // 100 of 200 is 50 %, which is not below the threshold, so the shield still waits.
    unit->ApplyAttack(*Attack(100));
    RunFrames();
    EXPECT_TRUE(unit->GetAddedEffect(1) && unit->GetExistEffect(2) && unit->activatedEffects.IsEmpty());
    // 50 left is 25 %: the shield is set off and leaves the waiting effects, and the low state
    // doubles the speed.
    unit->ApplyAttack(*Attack(50));
    RunFrames();
    EXPECT_FALSE(unit->GetAddedEffect(1));
    EXPECT_EQ(unit->GetSpeedMultiplier(), 2);
    // At 51 the low state ends and takes its speed with it, while the shield that was set off
    // remains.
    unit->GainHitPoint(1);
    RunFrames();
    EXPECT_EQ(unit->GetSpeedMultiplier(), 1);
    EXPECT_EQ(unit->activatedEffects.Count(), 1);
}

TEST_F(UnitEffectsTest, AShotOffersItsConditionOnceAndACooldownHoldsAnEffectBack)
{
    DefineEffect(1, Once).applyCondition = Condition::AfterHit;
    // The unit's own copy is changed here, not the definition.
    GiveEffect(*unit, 1)->applyTime = EffectApplyTime::Always;
    const Ref<ShootObjectBase> shot = ShotTemplate()->GetComponent<ShootObjectBase>();
    const auto hitWith = [&](std::initializer_list<int> shots) {
        for (const int index : shots) {
            shot->shootIndex = index;
            unit->ActivateEffects(Condition::AfterHit, nullptr, shot);
        }
        return TakeEvents().size();
    };
    // Shot 1 counts once however often it hits, and so does shot 2. Index 0 marks no particular
    // shot, so both of its hits count: 1 + 1 + 2 = 4.
    EXPECT_EQ(hitWith({1, 1, 1, 2, 0, 0}), 4u);
    unit->GetAddedEffect(1)->cooldown = 1;
    // Shot 3 starts the cooldown, which holds shot 4 back.
    EXPECT_EQ(hitWith({3, 4}), 1u);
    RunSeconds(1.1f);
    EXPECT_EQ(hitWith({5}), 1u);
}

TEST_F(UnitEffectsTest, DelayedAndLoopingFollowUpsRunOnAUnitThatHadNoEffect)
{
    DefineSting(2).applyDelay = 0.5f;
    DefineSting(3, Condition::None, EffectApplyTime::Loop).loopInterval = 1;
    UnitAI& caster = AddMonster({5, 0, 0});
    for (const int followUp : {2, 3}) {
        Effect& cause = DefineEffect(10 + followUp, Once);
        cause.triggerEffectOnApply = true;
        cause.triggerEffectID = followUp;
        cause.triggerTargetType = EffectTriggerTarget::Target_Single;
        cause.owner = caster;
        caster.ApplyEffect(cause, unit);
    }
    // The looping sting applies at once, the delayed one not yet.
    EXPECT_EQ(unit->hitPoint, 199);
    RunSeconds(0.6f);
    EXPECT_EQ(unit->hitPoint, 198);
    // 2.6 s have passed, so the loop has struck again at 1 and 2 s.
    RunSeconds(2);
    EXPECT_EQ(unit->hitPoint, 196);

    // Switching the unit off and on must not end the loop, whose next sting is due at 3 s.
    unit->Owner().SetActive(false);
    unit->Owner().SetActive(true);
    RunSeconds(1);
    EXPECT_EQ(unit->hitPoint, 195);
}

TEST_F(UnitEffectsTest, SelfDamageDoesNotSetOffItselfOrAnEffectAlreadyUsedUp)
{
    DefineEffect(1, Once).applyCondition = Condition::OnLoseHP;
    DefineSting(2, Condition::OnLoseHP, EffectApplyTime::Always);
    GiveEffect(*unit, 1);
    GiveEffect(*unit, 2);
    unit->ApplyAttack(*Attack(10));
    // The sting's own loss of one hit point would meet its condition again, so without a guard the
    // hits would go on. It must not set off effect 1 either, which the first hit has used up.
    EXPECT_THAT(TakeHits(), ElementsAre(10, 1));
    EXPECT_THAT(TakeEvents(), ElementsAre(Event::OnceEffect, Event::OnceEffect));
    EXPECT_TRUE(!unit->GetAddedEffect(1) && unit->GetAddedEffect(2));
}

TEST_F(UnitEffectsTest, AnEffectThatTriggersItselfIsAnError)
{
    Effect& echo = DefineEffect(1, Once);
    echo.triggerEffectOnApply = true;
    echo.triggerEffectID = 1;
    // The chain is reported as an error instead of recursing until the stack is full.
    EXPECT_THAT([&] { GiveEffect(*unit, 1); }, ThrowsMessage<std::runtime_error>(HasSubstr("without end")));
}

TEST_F(UnitEffectsTest, AMissedChanceStillShowsTheEffect)
{
    Effect& spark = DefineEffect(1, Once);
    spark.hitChance = 0.3f;
    spark.effectObj = Template(R"({"name": "Spark"})");
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(GiveEffect(*unit, 1)->effectObjInstance);
    // 200 tries at 0.3 give 60 on average with a deviation of about 6.5, so 20 either way is
    // roughly three deviations.
    EXPECT_NEAR(static_cast<double>(TakeEvents().size()), 60, 20);
}

TEST_F(UnitEffectsTest, FlagsParalyseProtectAndHide)
{
    int begun = 0;
    unit->SetParalysisChanged([&] { ++begun; });
    DefineEffect(1, Durable, {{EffectKey::Paralysis, 1}, {EffectKey::Invincible, 1}}).stackType =
        EffectStackType::ResetDuration;
    GiveEffect(*unit, 1);
    RunSeconds(0.6f);
    GiveEffect(*unit, 1);
    RunSeconds(0.6f);
    EXPECT_TRUE(unit->IsParalysis() && unit->IsInvincible());
    // The second application prolongs a paralysis that is still on, so it does not count as a new
    // beginning.
    EXPECT_EQ(begun, 1);
    RunSeconds(0.6f);
    unit->ClearAllEffect();
    EXPECT_FALSE(unit->IsParalysis() || unit->IsInvincible());

    DefineEffect(2, Once, {{EffectKey::Unaimable, 1}});
    GiveEffect(*unit, 2);
    // An effect that applies once leaves its flag behind: the unit can no longer be aimed at and
    // its collider is off.
    EXPECT_EQ(unit->aimLevel, AimLevel::None);
    EXPECT_FALSE(unit->GetCollider()->Enabled());
}

} // namespace
