// How an effect gets onto a unit: waiting, activation and application.

#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/support/ScratchList.h"

namespace Kestrix {

namespace {

// Lifetimes of an effect's object, in seconds.
constexpr float OnceObjectLifetime = 2;
// For effects without a duration of their own. EndEffect destroys the object of one in force when
// its owner state ends.
constexpr float EndlessObjectLifetime = 10000;

/// The keys of one property state: its attribute with each operation digit.
constexpr int KeysPerState = 5;

// Takes the first match in list order and skips null entries; null when no effect has the id.
Ref<Effect> FindById(const List<Ref<Effect>>& effects, int id)
{
    for (const Ref<Effect> effect : effects)
        if (effect && effect->ID == id)
            return effect;
    return nullptr;
}

// Counts the waiting effects with the same id. With a maxStackCount of 3, two waiting leave room
// for one more and three leave none; a maxStackCount of 0 refuses even the first.
bool HasRoomFor(const List<Ref<Effect>>& waiting, const Effect& effect)
{
    int count = 0;
    for (const Ref<Effect> other : waiting)
        count += other->ID == effect.ID;
    return count < effect.maxStackCount;
}

/// Turns follow-ups that trigger each other without end into an error, well before the stack runs out.
class NestingGuard {
public:
    explicit NestingGuard(const Effect& effect)
    {
        // Thrown before the count goes up: a constructor that throws gets no destructor call, so
        // the count stays balanced.
        if (depth == Deepest)
            throw std::runtime_error("effect " + std::to_string(effect.ID) + " triggers effects without end");
        ++depth;
    }
    ~NestingGuard() { --depth; }

private:
    // A hundred nested applications pass and the next one throws. The depth is shared by all
    // units, so a chain that jumps between units is counted as well.
    static constexpr int Deepest = 100;
    static inline int depth = 0;
};

/// The effects that one pass has claimed, on top of the claims of the passes around it. They are given up with it.
class PassClaims {
public:
    // Remembers how many claims were there on entry: those below `_outer` belong to the passes
    // around this one, those from it onwards are its own. An index stays right when the vector
    // reallocates.
    explicit PassClaims(std::vector<Ref<Effect>>& claims) : _claims(claims), _outer(claims.size()) {}
    ~PassClaims() { _claims.resize(_outer); }

    /// False when a pass around this one has it.
    bool Claim(const Ref<Effect>& effect)
    {
        if (std::ranges::count(std::span(_claims).first(_outer), effect) > 0)
            return false;
        _claims.push_back(effect);
        return true;
    }
    // Only right directly after a successful Claim. Passes nested since then have already cut the
    // vector back to its length at their start, so the last entry is this pass's own again.
    void GiveUpLast() { _claims.pop_back(); }
    std::span<Ref<Effect>> Own() const { return std::span(_claims).subspan(_outer); }

private:
    std::vector<Ref<Effect>>& _claims;
    std::size_t _outer;
};

} // namespace

// Tries the effect at once and keeps it waiting only if that does not use it up. Effects bound to
// an owner state go to stateEffectList instead, where StartStateEffects picks them up when the
// state holds.
void Unit::AddEffect(Ref<Effect> effect)
{
    if (!effect)
        return;
    if (effect->durationType == EffectDurationType::OwnerState &&
        effect->applyOwnerState != EffectApplyTargetState::None) {
        if (HasRoomFor(stateEffectList, *effect))
            stateEffectList.Add(effect);
        return;
    }
    // Only waiting effects count here. The limit on those in force is tested in ApplyEffect.
    if (!HasRoomFor(effectList, *effect))
        return;
    if (!ActivateEffect(*effect, EffectApplyCondition::None, nullptr))
        effectList.Add(effect);
    // ActivateEffect may have put the effect among the delayed or looping ones, which count down
    // only while this routine runs.
    StartEffectRoutine();
}

// Tests a follow-up against the condition of the latest ActivateEffect call, so it can answer the
// event that triggered it. One that is not used up waits in triggeredEffectList until
// ActivateEffects moves it to effectList.
void Unit::AddTriggeredEffect(Ref<Effect> effect, Ref<Unit> attackTarget)
{
    if (!effect)
        return;
    effect->owner = this;
    if (!ActivateEffect(*effect, _curApplyingCondition, std::move(attackTarget)))
        triggeredEffectList.Add(effect);
    StartEffectRoutine();
}

void Unit::ActivateEffects(EffectApplyCondition applyCondition, Ref<Unit> attackTarget, Ref<ShootObjectBase> sob)
{
    if (sob) {
        // One shot index counts once in a row for a condition: after index 7 has raised it, a
        // second call with 7 and the same condition returns here. A pass with another condition in
        // between lets 7 through again, and indexes of 0 or less are never held back.
        if (sob->shootIndex > 0 && applyCondition == lastApplyCond && sob->shootIndex == lastHitId)
            return;
        lastHitId = sob->shootIndex;
    }
    lastApplyCond = applyCondition;

    // An effect's damage starts another pass inside this one. That pass must leave alone the effect being applied
    // and those already used up, so they stay claimed.
    PassClaims claims(Live()._effectsInPass);
    // Applying an effect can change effectList, hence the ScratchList and the test that the effect
    // is still in it. A claim is kept only for an effect that was used up.
    for (const Ref<Effect> effect : ScratchList(effectList))
        if (effectList.Contains(effect) && claims.Claim(effect) &&
            !ActivateEffect(*effect, applyCondition, attackTarget))
            claims.GiveUpLast();

    // Moved over after the loop, so this pass does not try them a second time; AddTriggeredEffect
    // already has.
    for (const Ref<Effect> followUp : triggeredEffectList)
        effectList.Add(followUp);
    triggeredEffectList.Clear();
    for (const Ref<Effect>& usedUp : claims.Own())
        effectList.Remove(usedUp);
}

// The result says whether the effect is used up and should leave its waiting list, not whether it
// took hold. A one-time effect that ApplyEffect refuses, for instance by chance, is used up all
// the same, while an Always effect stays for the next event.
bool Unit::ActivateEffect(Effect& eff, EffectApplyCondition applyCondition, Ref<Unit> attackTarget)
{
    _curApplyingCondition = applyCondition;
    if (eff.applyCondition != applyCondition && eff.applyCondition != EffectApplyCondition::None)
        return ActivateByOtherCondition(eff, applyCondition, std::move(attackTarget));

    // TickDelayedEffects hands it back to AddEffect once applyDelay has reached zero, so it does
    // not enter this branch again. The attack target is not kept over the wait.
    if (eff.applyDelay > 0) {
        delayActiveEffects.Add(eff);
    } else {
        // A looping effect is also applied right away below; TickLoopingEffects repeats it later,
        // against the unit's own `target`.
        if (eff.applyTime == EffectApplyTime::Loop)
            loopActiveEffects.Add(eff);
        if (eff.applyTime != EffectApplyTime::Always || SuitsHeldWeapon(eff))
            ApplyEffect(eff, std::move(attackTarget));
    }
    return eff.applyTime != EffectApplyTime::Always;
}

/// Nobody raises HpLowerThan or ContinuousFire: they are tested when hit points are lost and after an attack.
bool Unit::ActivateByOtherCondition(Effect& eff, EffectApplyCondition applyCondition, Ref<Unit> attackTarget)
{
    using enum EffectApplyCondition;

    // The parameter is a percentage. With 30, a unit at 250 of 1000 hit points has 0.25 and the
    // effect is applied; at 400 it has 0.4 and the effect goes on waiting.
    if (applyCondition == OnLoseHP && eff.applyCondition == HpLowerThan &&
        hitPoint / curHitPointFull < static_cast<float>(eff.applyConditionParam) * 0.01f) {
        ApplyEffect(eff, std::move(attackTarget));
        return eff.applyTime != EffectApplyTime::Always;
    }
    // With a parameter of 5 a count of 5 is not enough and 6 is. The effect is never used up this
    // way, so it is applied again after each further attack while the count stays above.
    if (applyCondition == AfterAttack && eff.applyCondition == ContinuousFire &&
        shootCountAfterMove > eff.applyConditionParam)
        ApplyEffect(eff, std::move(attackTarget));
    return false;
}

bool Unit::SuitsHeldWeapon(Effect& effect) const
{
    return !isPlayer || effect.IsWeaponApplicable(GetCurWeapon());
}

// True only when the effect took hold. Applicable is asked before anything changes; after that
// come the visuals, the stack limit and the chance, and only an accepted effect starts its
// cooldown and acts.
bool Unit::ApplyEffect(Ref<Effect> effect, Ref<Unit> attackTarget)
{
    if (!effect || !effect->Applicable(this, attackTarget))
        return false;
    const NestingGuard guard(*effect);

    // Restacking and the visuals come first on purpose: they happen even when the effect is then refused.
    const int stacked = Restack(*effect);
    _createEffectEfx(*effect, attackTarget);
    _effectSpawn(*effect, attackTarget);
    // `stacked` does not include this effect: with a maxStackCount of 2, one in force lets it in
    // and two refuse it, though Restack has renewed those two by then.
    if (stacked >= effect->maxStackCount || Engine::Random::Value() > effect->hitChance)
        return false;

    AddEffectCD(*effect);
    // A Once effect acts here and never enters activatedEffects. The others start with their full
    // duration and stay until EndEffect or ClearAllEffect takes them out.
    if (effect->durationType == EffectDurationType::Once) {
        _applyOnceEffect(*effect);
    } else {
        effect->duration = effect->maxDuration;
        activatedEffects.Add(effect);
        ParalyseBy(*effect);
    }
    effect->TriggerEffect(attackTarget);
    // Merged after the list has changed, so that EffectInt and EffectFraction include the new
    // effect from here on.
    UpdateActiveEffect();
    if (effect->durationType == EffectDurationType::Forever)
        GameControl::OnKexEvent(KexLuaEvent::ForeverEffect, *this, effect);
    return true;
}

/// Renews the effects in force that have the same id, and counts them.
int Unit::Restack(const Effect& effect)
{
    // With a maxDuration of 5 and 2 left, StackDuration gives 7 and ResetDuration gives 5. Other
    // stack types are counted but not renewed, and do not paralyse again.
    int count = 0;
    for (const Ref<Effect> inForce : ScratchList(activatedEffects)) {
        if (!inForce || inForce->ID != effect.ID)
            continue;
        ++count;
        if (inForce->stackType == EffectStackType::StackDuration)
            inForce->duration += inForce->maxDuration;
        else if (inForce->stackType == EffectStackType::ResetDuration)
            inForce->duration = inForce->maxDuration;
        else
            continue;
        ParalyseBy(*inForce);
    }
    return count;
}

// A value of zero or less leaves the present paralysis as it is.
void Unit::ParalyseBy(Effect& effect)
{
    if (const float seconds = effect.GetProperty(EffectKey::Paralysis); seconds > 0)
        SetParalysis(seconds);
}

// The order of the two tests matters: an effect with both properties leaves the unit aimable, with
// its collider on.
void Unit::_applyOnceEffect(Effect& effect)
{
    DamageByEffect(effect);
    if (effect.GetPropertyBool(EffectKey::Unaimable)) {
        aimLevel = AimLevel::None;
        EnableCollider(false);
    }
    if (effect.GetPropertyBool(EffectKey::Aimable)) {
        aimLevel = AimLevel::Medium;
        EnableCollider(true);
    }
    GameControl::OnKexEvent(KexLuaEvent::OnceEffect, *this, effect);
}

/// This unit, unless the effect triggers a follow-up.
Ref<Unit> Unit::TriggerCenterOf(const Effect& effect, Ref<Unit> attackTarget)
{
    if (!effect.triggerEffectOnApply)
        return this;
    switch (effect.triggerCenter) {
    case EffectTriggerCenter::Owner: return effect.owner;
    case EffectTriggerCenter::Caster: return effect.caster;
    case EffectTriggerCenter::Target: return attackTarget;
    }
    // Reached only by a value that is none of the enumerators.
    return nullptr;
}

// Only a Once effect may show on another unit, the trigger centre; the rest show on this one.
void Unit::_createEffectEfx(Effect& effect, Ref<Unit> attackTarget)
{
    const bool isShown = _containEffect(effect);
    if (effect.durationType == EffectDurationType::Once)
        effect.CreateEffectObject(TriggerCenterOf(effect, std::move(attackTarget)), OnceObjectLifetime, isShown);
    else if (effect.durationType == EffectDurationType::Durable)
        effect.CreateEffectObject(this, effect.duration, isShown);
    else
        effect.CreateEffectObject(this, EndlessObjectLifetime, isShown);
}

void Unit::_effectSpawn(Effect& effect, Ref<Unit> attackTarget)
{
    effect.TriggerSpawn(TriggerCenterOf(effect, std::move(attackTarget)));
}

/// Whether an effect in force already shows the same object.
bool Unit::_containEffect(const Effect& effect) const
{
    for (const Ref<Effect> inForce : activatedEffects)
        if (inForce && inForce->effectObjInstance && inForce->effectObjName == effect.effectObjName)
            return true;
    return false;
}

// Bypasses EndEffect, so no cooldown starts. The merge has to follow, or activeEffect would keep
// the old values.
void Unit::ClearAllEffect()
{
    activatedEffects = {};
    UpdateActiveEffect();
}

Ref<Effect> Unit::GetAddedEffect(int sn) const
{
    return FindById(effectList, sn);
}

// Looks among the waiting effects first, then those in force, then those waiting for a state.
// Delayed ones are not searched.
Ref<Effect> Unit::GetExistEffect(int effSn) const
{
    for (const Effects* effects : {&effectList, &activatedEffects, &stateEffectList})
        if (Ref<Effect> found = FindById(*effects, effSn))
            return found;
    return nullptr;
}

bool Unit::IsEffectInCD(const Effect& eff) const
{
    const auto cooldown = std::ranges::find(effectCDs, eff.ID, &EffectCooldown::id);
    return cooldown != effectCDs.end() && cooldown->left > 0;
}

// Called on acceptance and again by EndEffect, so a lasting effect gets two entries. With a
// cooldown of 10 and a duration of 4, the first has 6 left when the second starts at 10, and
// IsEffectInCD stays true for about 14 seconds in all.
void Unit::AddEffectCD(const Effect& eff)
{
    if (eff.cooldown > 0)
        effectCDs.push_back({eff.ID, eff.cooldown});
}

void Unit::UpdateEffectCDs(float deltaTime)
{
    for (EffectCooldown& cooldown : effectCDs)
        cooldown.left -= deltaTime;
    // Written as a negation so that a NaN entry is dropped too instead of staying for good.
    std::erase_if(effectCDs, [](const EffectCooldown& cooldown) { return !(cooldown.left > 0); });
}

bool Unit::IsInEffectState(EffectApplyTargetState state)
{
    switch (state) {
    case EffectApplyTargetState::None: return true;
    case EffectApplyTargetState::NoHurt: return curNoHurtCD <= 0;
    case EffectApplyTargetState::LowHP: return hitPoint / curHitPointFull <= Kex::LowHitPointPercentage;
    case EffectApplyTargetState::FullHP: return hitPoint >= curHitPointFull;
    case EffectApplyTargetState::ChargeFinished: return GetUnitPlayer() && GetUnitPlayer()->ChargeReady();
    default: break;
    }
    // Any other state is an attribute number: it holds when one of its five consecutive keys is
    // non-zero in the merged record. That record dates from the last UpdateActiveEffect; without
    // one every key reads 0 and the state does not hold.
    const int firstKey = Engine::Math::WrappingMultiply(static_cast<int>(state), EffectKey::KeysPerAttribute);
    for (int digit = 0; digit < KeysPerState; ++digit)
        if (EffectInt(Engine::Math::WrappingAdd(firstKey, digit)) != 0)
            return true;
    return false;
}

} // namespace Kestrix
