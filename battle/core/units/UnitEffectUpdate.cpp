// What a unit's effects do from frame to frame: timers, the merged record and periodic hit points.

#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/EffectKey.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/support/ScratchList.h"
#include "battle/core/units/Unit.h"

namespace Kestrix {

namespace {

struct HitPointKeys {
    int share; ///< Of the full hit points.
    int flat;
    int damageType;
};

constexpr int PlainDamage = 0;
constexpr HitPointKeys HitPointProperties[] = {
    {EffectKey::HitPointsPercent, EffectKey::HitPoints, PlainDamage},
    {EffectKey::PoisonPercent, EffectKey::Poison, 6},
    {EffectKey::FirePercent, EffectKey::Fire, 2},
    {EffectKey::ThunderPercent, EffectKey::Thunder, 3},
    {EffectKey::BleedPercent, EffectKey::Bleed, 4},
    {EffectKey::ExplosionPercent, EffectKey::Explosion, 5},
};

/// The source type and attribute of a merged property, whose value is never computed again.
constexpr int NoSource = -1;

float Combine(int key, float present, float value)
{
    switch (EffectKey::OpOf(key)) {
    case EffectKey::Op::Add:
    case EffectKey::Op::AddPercent: return present + value;
    case EffectKey::Op::Larger: return std::max(present, value);
    case EffectKey::Op::Smaller: return std::min(present, value);
    default: return present;
    }
}

} // namespace

int Unit::EffectInt(int key) const
{
    return activeEffect ? activeEffect->GetPropertyInt(key) : 0;
}

float Unit::EffectFraction(int key) const
{
    return activeEffect ? activeEffect->GetPropertyFloat(key) : 0;
}

void Unit::UpdateEffect()
{
    if (oneSecond >= 1) {
        oneSecond = 0;
        // Held, so that a rebuild caused by the damage does not reuse it.
        if (const Ref<Effect> merged = activeEffect)
            DamageByEffect(*merged);
    }
    oneSecond += Engine::Time::Delta();

    StartStateEffects();
    UpdateEffectsInForce();
    UpdateActiveEffect();
    UpdateEffectCDs(Engine::Time::Delta());
}

void Unit::DamageByEffect(Effect& effect)
{
    const auto shareOf = [&](int key) {
        return Engine::Math::FloorToInt(curHitPointFull * effect.GetPropertyFloat(key));
    };
    for (const HitPointKeys& keys : HitPointProperties) {
        const double share = shareOf(keys.share);
        LostOrGainHP(Engine::Math::ToInt(share + effect.GetPropertyInt(keys.flat)), keys.damageType, effect);
    }
    LostOrGainHP(shareOf(EffectKey::FullHitPointsPercent), PlainDamage, nullptr);
}

void Unit::StartStateEffects()
{
    for (const Ref<Effect> effect : ScratchList(stateEffectList)) {
        if (effect->activated || !IsInEffectState(effect->applyOwnerState))
            continue;
        effect->activated = true;
        stateEffectList.Remove(effect);
        activatedEffects.Add(effect);
        _createEffectEfx(*effect, nullptr);
    }
}

void Unit::UpdateEffectsInForce()
{
    for (const Ref<Effect> effect : ScratchList(activatedEffects)) {
        if (!effect || !activatedEffects.Contains(effect))
            continue;
        effect->SyncEffectObjectPosition(this);
        if (effect->durationType == EffectDurationType::Durable) {
            UpdateDurableEffect(*effect);
        } else if (effect->durationType == EffectDurationType::OwnerState && effect->activated &&
                   !IsInEffectState(effect->applyOwnerState)) {
            effect->activated = false;
            EndEffect(*effect);
            stateEffectList.Add(effect);
        }
    }
}

void Unit::UpdateDurableEffect(Effect& effect)
{
    if (!GameControl::IsGameOver())
        effect.duration -= Engine::Time::Delta();
    const bool ends = effect.duration <= 0;
    if (effect.showEffectColor) {
        const float share = effect.duration / effect.maxDuration;
        SetBaseColor(ends ? Color::Clear : effect.effectColor * (std::isfinite(share) ? share : 1));
    }
    if (ends)
        EndEffect(effect);
}

void Unit::EndEffect(Effect& effect)
{
    AddEffectCD(effect);
    effect.DestroyEffectObject();
    activatedEffects.Remove(effect);
}

void Unit::UpdateActiveEffect()
{
    const auto inForce = [this](const Ref<Effect>& effect) { return effect && SuitsHeldWeapon(*effect); };
    bool anyInForce = false;
    for (const Ref<Effect> effect : activatedEffects)
        anyInForce = anyInForce || inForce(effect);
    if (anyInForce || ReusableMergedRecord()) {
        const Ref<Effect> merged = EmptyMergedRecord();
        for (const Ref<Effect> effect : ScratchList(activatedEffects))
            if (inForce(effect))
                _updateActiveEffect(*merged, *effect);
    } else {
        // The empty record waits until somebody reads it (ActiveEffect).
        activeEffect = nullptr;
    }
    if (isPlayer)
        Kex::UpdatePlayerEffect();
}

Ref<Effect> Unit::ActiveEffect()
{
    if (!activeEffect) {
        activeEffect = New<Effect>();
        _mergedRecordId = activeEffect->InstanceId();
    }
    return activeEffect;
}

bool Unit::ReusableMergedRecord() const
{
    const Engine::Object* props = activeEffect ? activeEffect->props.PeekIdentity() : nullptr;
    return activeEffect && activeEffect->InstanceId() == _mergedRecordId && activeEffect->HandleCount() == 1 &&
           (!props || props->HandleCount() == 1);
}

/// Makes `activeEffect` an empty record. The last one and its properties are reused unless somebody holds them, for
/// whoever does must go on seeing the values of that moment. A record that never had a property makes no list for them:
/// most units never have an effect in force, and a dead one keeps its record while a shot or an effect holds it.
Ref<Effect> Unit::EmptyMergedRecord()
{
    if (!ReusableMergedRecord()) {
        activeEffect = New<Effect>();
        _mergedRecordId = activeEffect->InstanceId();
    }
    if (activeEffect->props.IsEmpty())
        return activeEffect;
    for (Ref<EffectProp>& prop : activeEffect->props.Items())
        if (prop && prop->HandleCount() == 1)
            Live()._spareProps.push_back(std::move(prop));
    activeEffect->props.Clear();
    return activeEffect;
}

void Unit::_updateActiveEffect(Effect& merged, Effect& aEff)
{
    // By index and only as far as it reaches now: a computed property runs a script, which may change the list.
    for (int i = 0, count = aEff.props.Count(); i < count && aEff.props.HasIndex(i); ++i) {
        const Ref<EffectProp> prop = aEff.props[i];
        if (!prop)
            continue;
        const float value = prop->GetEffectValue(aEff.caster, aEff.owner);
        if (const int index = merged.TryGetPropIdx(prop->key); index >= 0) {
            merged.props[index]->value = Combine(prop->key, merged.props[index]->value, value);
            continue;
        }
        std::vector<Ref<EffectProp>>& spare = Live()._spareProps;
        if (spare.empty())
            spare.push_back(New<EffectProp>());
        EffectProp& added = *spare.back();
        added.key = prop->key;
        added.value = value;
        added.srcType = added.srcAttr = NoSource;
        merged.props.Add(added);
        spare.pop_back();
    }
}

void Unit::StartEffectRoutine()
{
    Engine::Sequence& routine = Live()._effectRoutine;
    if (routine.IsRunning() || !Owner().ActiveInHierarchy())
        return;
    // Stored before it starts: its first step may add effects.
    routine = ApplyEffectRoutine();
    StartSequence(routine);
}

Engine::Sequence Unit::ApplyEffectRoutine()
{
    for (;;) {
        TickDelayedEffects();
        TickLoopingEffects();
        co_await Engine::NextFrame();
    }
}

void Unit::TickDelayedEffects()
{
    for (const Ref<Effect> effect : ScratchList(delayActiveEffects)) {
        effect->applyDelay -= Engine::Time::Delta();
        if (effect->applyDelay <= 0) {
            delayActiveEffects.Remove(effect);
            AddEffect(effect);
        }
    }
}

void Unit::TickLoopingEffects()
{
    for (const Ref<Effect> effect : ScratchList(loopActiveEffects)) {
        effect->curLoopTick -= Engine::Time::Delta();
        if (effect->curLoopTick <= 0) {
            ApplyEffect(effect, target);
            effect->curLoopTick = effect->loopInterval;
        }
    }
}

} // namespace Kestrix
