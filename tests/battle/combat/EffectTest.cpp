/*
 * Checks effects from definition to disposal: reading and merging their properties, cloning them,
 * deciding whether they apply, triggering follow-ups and placing their objects. Most tests define
 * an effect by number and work on a clone from Effect_DB::CloneItem, whose second argument is the
 * caster and third the owner. Clones gather in the shared `cloneList`, which is how follow-ups are
 * observed.
 */
#include "battle/combat/effects/Effect_DB.h"
#include "tests/battle/combat/CombatTest.h"
#include "tests/support/Resources.h"

namespace Testing {
namespace {

using namespace Kestrix;
using Duration = EffectDurationType;

class EffectDefinitionTest : public CombatTest {
public:
    // Names come in the order of the clone list, which the comparisons depend on. The whole list
    // is cleared, clones of other IDs included, so the next case starts empty. Matching clones
    // must have an owner.
    static Names Holders(int id)
    {
        Names names;
        for (const Ref<Effect>& clone : Effect_DB::instance->cloneList)
            if (clone->ID == id)
                names.push_back(clone->owner->Name());
        Effect_DB::instance->cloneList.Clear();
        return names;
    }
};

TEST_F(EffectDefinitionTest, TheFirstPropertyOfAKeyIsReadAndComputedOnesAskTheScripts)
{
    // Key 10032 appears twice and the first entry wins: -30 reads as -0.3, where the second would
    // give -0.5. As integers, -2.9 truncates toward zero to -2 and 1e20 saturates at the largest
    // int. As a bool, 0.01 is true because it is not zero, and the absent key 40 is false.
    Effect& effect =
        DefineEffect(1, Duration::Once, {{10032, -30}, {10032, -50}, {11, -2.9f}, {21, 1e20f}, {30, 0.01f}});
    EXPECT_FLOAT_EQ(effect.GetPropertyFloat(10032), -0.3f);
    EXPECT_EQ(effect.GetPropertyInt(11), -2);
    EXPECT_EQ(effect.GetPropertyInt(21), std::numeric_limits<int>::max());
    EXPECT_TRUE(effect.GetPropertyBool(30));
    EXPECT_FALSE(effect.GetPropertyBool(40));

    RunLua(
        "function CalculateProp(prop, caster, owner) return prop.srcAttr + caster.hitPoint + (owner and 1 or 0) end");
    effect.props.Add(New<EffectProp>(51, 5, 1, 7));
    // The rule adds srcAttr 7, the player's 100 hit points and 0 for the null owner, which makes
    // 107.
    EXPECT_EQ(Effect_DB::CloneItem(1, player, nullptr)->GetProperty(51), 107);
    // The definition has no caster, so the script fails on `caster.hitPoint` and the error
    // surfaces as a C++ exception.
    EXPECT_THROW(effect.GetProperty(51), std::exception);
}

// The last digit of a key picks how an incoming value joins the existing 5. Digits 1 and 2 add (5
// and 2 give 7), 3 keeps the larger, 4 keeps the smaller, and 5 takes the new value even when it
// is lower. Key 991 has no counterpart and is appended, hence the count of 2.
TEST_F(EffectDefinitionTest, ScriptsMergePropertiesAndOwnFieldsByTheOperationDigit)
{
    // The keys from 20015 to 20084 change the effect's own fields and are not stored, so
    // `props.Count` stays 0. Integer fields drop fractions: 15.9 becomes 15. `With` fills its list
    // through `pairs`, whose order is unspecified, so expected values must not depend on the order
    // of the keys.
    RunLua(R"(
        local function With(props)
            local effect = Kestrix.Effect()
            for key, value in pairs(props) do effect.props:Add(Kestrix.EffectProp(key, value, 0, 0)) end
            return effect
        end
        for _, case in ipairs{{121, 2, 7}, {122, 2, 7}, {123, 2, 5}, {123, 7, 7}, {124, 2, 2}, {124, 7, 5}, {125, 2, 2}, {120, 7, 7}} do
            local key, value, merged = unpack(case)
            local effect = With{[key] = 5}
            effect:ReplaceEffectAttr(With{[key] = value, [991] = 1})
            assert(effect:GetProperty(key) == merged and effect.props.Count == 2, key)
        end

        local effect = Kestrix.Effect()
        effect.maxStackCount = 2
        effect:ReplaceEffectAttr(With{[20051] = 1, [20015] = 0.5, [20063] = 2.7, [20079] = 15.9, [20084] = -1, [20022] = 3})
        assert(effect.duration == 3.5 and effect.maxDuration == 3.5 and effect.hitChance == 1)
        assert(effect.maxStackCount == 2 and effect.triggerRadius == -1 and effect.applyDelay == 3)
        assert(effect.triggerEffectID == 15 and effect.triggerEffectOnApply and effect.props.Count == 0)
    )");
}

TEST_F(EffectDefinitionTest, ACloneStartsAfreshWithPropertiesOfItsOwn)
{
    Effect& definition = DefineEffect(1, Duration::Durable, {{11, 1}});
    definition.desp = "text";
    definition.weaponID = 4;
    definition.loopInterval = 2;
    definition.duration = 9;
    const Ref<Effect> clone = Effect_DB::CloneItem(1, nullptr, player);
    // The text and weapon number are not carried over, while the loop tick starts at the interval
    // 2 and the maximum duration at the duration 9.
    EXPECT_EQ(std::tuple(clone->desp, clone->weaponID, clone->curLoopTick, clone->maxDuration),
              std::tuple("", -1, 2, 9));
    clone->props[0]->value = 5;
    EXPECT_EQ(definition.GetProperty(11), 1);
    EXPECT_TRUE(Effect_DB::instance->cloneList.Contains(clone));

    // With no database instance the static lookups answer null and -1, yet a definition can still
    // be cloned directly.
    Effect_DB::instance = nullptr;
    EXPECT_FALSE(Effect_DB::CloneItem(1, nullptr, nullptr));
    EXPECT_EQ(Effect_DB::GetEffectIndex(1), -1);
    EXPECT_TRUE(definition.Clone());
}

TEST_F(EffectDefinitionTest, EachRuleCanMakeItInapplicable)
{
    // The player stands at (0, 0, -20), so Near is 2.5 away and Far 4.5, one on each side of the
    // distance 3 used below.
    const Ref<Unit> near = Monster("Near", 0, -17.5f);
    const Ref<Unit> far = Monster("Far", 4.5f, -20);
    struct Case {
        const char* fields;
        Ref<Unit> target;
        bool applies;
    };
    // A positive distance is a minimum and a negative one a maximum: 3 refuses Near at 2.5 and
    // accepts Far at 4.5, and -3 does the reverse. Without `checkDistance` the distance is
    // ignored. A null target passes when no rule is set but fails a rule about the target's state.
    const Case cases[] = {
        {"", nullptr, true},
        {"e.ID = -1", near, false},
        {"e.hitChance = 0", near, false},
        {"e.applyUnitType = 7", near, false},
        {"e.applyUnitType = 65", near, true},
        {"e.applyOwnerState = Kestrix.EffectApplyTargetState.Poison", near, false},
        {"e.applyTargetState = Kestrix.EffectApplyTargetState.FullHP", near, true},
        {"e.applyTargetState = Kestrix.EffectApplyTargetState.FullHP", nullptr, false},
        {"e.distance = 3", near, true},
        {"e.checkDistance, e.distance = true, 3", near, false},
        {"e.checkDistance, e.distance = true, 3", far, true},
        {"e.checkDistance, e.distance = true, -3", near, true},
        {"e.checkDistance, e.distance = true, -3", far, false},
    };
    for (const Case& c : cases) {
        // Defined anew for each case, so that fields set by an earlier row do not linger.
        Effect& effect = DefineEffect(1, Duration::Once);
        SetGlobal("e", effect);
        RunLua(c.fields);
        EXPECT_EQ(effect.Applicable(player, c.target), c.applies) << c.fields;
    }
}

TEST_F(EffectDefinitionTest, FollowUpsReachTheUnitsThatTheTriggerNames)
{
    const Ref<Unit> a = Monster("A", 0, 0);
    const Ref<Unit> b = Monster("B", 2, 0);
    Monster("C", 20, 0);
    Monster("Ally", -2, 0, R"("unitType": "Ally")");
    DefineEffect(2, Duration::Forever);
    DefineEffect(1, Duration::Once).triggerEffectOnApply = true;

    using Range = EffectTriggerRange;
    using To = EffectTriggerTarget;
    using Center = EffectTriggerCenter;
    struct Case {
        Range range;
        To to;
        Center center;
        Ref<Unit> target;
        Names holders;
        int followUp = 2;
    };
    // A owns the triggering effect and nobody cast it, so rows that go by the caster reach no one,
    // as does the undefined follow-up 99. Range::All ignores the radius and finds C. Within 3 of B
    // lie B itself and A, 2 away, but not C, 18 away.
    const Case cases[] = {
        {Range::Single, To::Owner_Single, Center::Owner, b, {"A"}},
        {Range::Single, To::Target_Single, Center::Owner, b, {"B"}},
        {Range::Single, To::Player_Single, Center::Owner, b, {"Player"}},
        {Range::Single, To::Caster_Single, Center::Owner, b, {}},
        {Range::Single, To::Owner_Single, Center::Owner, b, {}, 99},
        {Range::All, To::Monster, Center::Owner, nullptr, {"A", "B", "C"}},
        {Range::AOE, To::Monster, Center::Target, b, {"B", "A"}},
        {Range::AOE, To::PlayerAlly, Center::Owner, nullptr, {"Ally"}},
        {Range::AOE, To::Monster, Center::Target, nullptr, {}},
        {Range::AOE, To::Monster, Center::Caster, b, {}},
    };
    for (const Case& c : cases) {
        const Ref<Effect> effect = Effect_DB::CloneItem(1, nullptr, a);
        effect->triggerEffectID = c.followUp;
        effect->triggerRange = c.range;
        effect->triggerTargetType = c.to;
        effect->triggerCenter = c.center;
        effect->triggerRadius = 3;
        effect->TriggerEffect(c.target);
        // The streamed pointer difference is the index of the failing row.
        EXPECT_EQ(Holders(2), c.holders) << &c - cases;
    }
}

TEST_F(EffectDefinitionTest, VisualsAndSpawnsArePlacedPooledAndUnloaded)
{
    ProvideResources({{"Glow.template.json", "{}"}, {"Totem.template.json", "{}"}});
    Unit& unit = Monster("A", 10, 5);
    unit.GetTransform().SetEulerAngles({0, 90, 0});
    Effect& definition = DefineEffect(1, Duration::Once);
    definition.effectObjName = "Glow";
    definition.effectObjPosOffset = definition.spawnObjPosOffset = {0, 1, 2};
    definition.spawnObjName = "Totem";
    definition.spawnObjRelative = definition.spawnTemporary = true;
    Effect_DB::PreloadAll(*Make<ResModuleUtility>());

    const Ref<Effect> effect = Effect_DB::CloneItem(1, player, unit);
    effect->CreateEffectObject(unit, 0.2f, false);
    effect->TriggerSpawn(nullptr);
    const Ref<Engine::SceneObject> glow = effect->GetEffectObjInstance();
    // The visual's offset turns with the unit: at a yaw of 90 degrees its 2 along z becomes 2
    // along x, from (10, 0, 5) to (12, 1, 5). The spawned object's offset stays on the world axes
    // and ends at (10, 1, 7).
    EXPECT_THAT(glow->GetTransform().Position(), IsNear({12, 1, 5}));
    EXPECT_THAT(effect->GetSpawnObjInstance()->GetTransform().Position(), IsNear({10, 1, 7}));
    // Longer than the 0.2 seconds given to the visual, so it is back in the pool by then.
    RunSeconds(0.3f);
    EXPECT_TRUE(IsParked(*glow));

    effect->effectObjRelative = true;
    effect->CreateEffectObject(unit, 5, false);
    EXPECT_EQ(effect->GetEffectObjInstance()->GetTransform().Parent(), unit.thisT);

    Effect_DB::UnloadAll();
    RunFrames();
    // A reference to a destroyed object tests as false. The spawned object outlives the unloading,
    // unlike the visual.
    EXPECT_FALSE(glow);
    EXPECT_TRUE(effect->GetSpawnObjInstance());
    EXPECT_TRUE(Effect_DB::instance->cloneList.IsEmpty());
}

} // namespace
} // namespace Testing
