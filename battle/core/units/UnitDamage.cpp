/*
 * Turns hits and healing into hit point changes and the reactions to them. ApplyAttack filters the
 * hit and gets its damage from Lua, then TakeDamage lowers the hit points and starts either the
 * death or the hit reaction. LostOrGainHP sends a loss down the same path by building an attack of
 * its own, while a gain goes to GainHitPoint. Both directions report through NoticeHitPoint, which
 * refreshes the animation and tells listeners.
 */
#include "battle/combat/effects/AttackInstance.h"
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/effects/Effect_DB.h"
#include "battle/core/animation/UnitAnimation.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/units/Unit.h"

namespace Kestrix {

bool Unit::IsInvincible() const
{
    return invincible || status == Status::DashInvincible ||
           (activeEffect && activeEffect->GetPropertyBool(EffectKey::Invincible));
}

bool Unit::CanBeHurt() const
{
    return IsCombatant() && canBeDamaged && !destroyed && !Object::IsDestroyed() && !(immunityCounter > 0) &&
           !IsInvincible();
}

bool Unit::IsReachedBy(const AttackStats& aStats) const
{
    return HasAny(aStats.attackRange, unitType) && (canBeContactDamaged || !aStats.attackOnContact);
}

void Unit::ApplyAttack(AttackInstance& attInstance)
{
    if (!CanBeHurt())
        return;
    const AttackStats& aStats = *attInstance.aStats;
    if (!IsReachedBy(aStats))
        return;

    const float dmg = Kex::CallLuaFunction<float>("CalculateDamage", attInstance, *this);
    // Zero, negative and NaN results fail this test, so they skip TakeDamage with its regeneration
    // stagger and its hatred.
    if (dmg > 0)
        TakeDamage(dmg, attInstance, aStats);
    // Also without damage, and on a unit that has just died.
    if (aStats.effectID >= 1)
        AddEffect(Effect_DB::CloneItem(aStats.effectID, attInstance.srcUnit, this));
}

void Unit::TakeDamage(float dmg, AttackInstance& attInstance, const AttackStats& aStats)
{
    NoticeDamage(dmg);
    LossHitPoint(dmg, attInstance.srcUnit);
    // OnLoseHP effects have already been activated inside LossHitPoint when this test is made, and
    // Destroyed ignores a second call.
    if (hitPoint <= 0) {
        hitPoint = 0;
        Destroyed(attInstance.destroyType);
    }
    if (attInstance.srcUnit && attInstance.srcUnit->isPlayer)
        AddHatred(*attInstance.srcUnit, aStats.hatredOnHit);
    if (hitPoint > 0)
        ReactToHit(attInstance.hitType);
}

void Unit::NoticeDamage(float amount)
{
    hpRegenStaggerCounter = hpRegenStagger;
    if (Owner().Layer() == Kex::GetLayerPlayer())
        Kex::PlayerDamaged(amount);
}

void Unit::ReactToHit(int hitType)
{
    // The copy keeps reaction readable even if a stun callback changes hitStunConfigs; the first
    // match returns, so the loop does not resume after callbacks.
    for (const HitStunConfig reaction : hitStunConfigs) {
        if (reaction.hitType != hitType || reaction.status != status)
            continue;
        const bool begins = !IsStunned();
        // A shorter stun never cuts a longer one: 0.8 left against 0.3 stays 0.8.
        hitStun = std::max(hitStun, reaction.hitStun);
        if (begins)
            Live().stunCallbackList();
        if (uAnimation && reaction.effect == HitEffect::Interrput)
            uAnimation->Hit(hitType);
        else if (uAnimation && reaction.effect == HitEffect::Pause)
            uAnimation->Pause(reaction.hitStun);
        moved = false;
        Live().damageCallbackList(reaction.effect);
        return;
    }
    // No entry matched, so listeners hear of the hit, but no stun starts.
    Live().damageCallbackList(HitEffect::Pause);
}

void Unit::LossHitPoint(float value, Ref<Unit> dmgSrcUnit)
{
    if (IsInvincible())
        return;
    hitPoint = std::max(0.0f, hitPoint - value);
    NoticeHitPoint();
    Live().currentDamageEffectTime = damageEffectTime;
    curNoHurtCD = Kex::NoHurtCD;
    ActivateEffects(EffectApplyCondition::OnLoseHP, std::move(dmgSrcUnit), nullptr);
}

/// Adds `value` up to `full`, and answers the room that there was. NaN adds nothing: it would never wash out.
static float TopUp(float& amount, float value, float full)
{
    // Answers the room before the addition, not the amount added: 90 of 100 plus 5 gives 95 and
    // answers 10. With room left, a negative value passes min and is taken off.
    const float room = full - amount;
    if (!std::isnan(value))
        amount += std::min(value, room);
    return room;
}

// Unlike LossHitPoint, a negative value here skips the IsInvincible test and can start the death.
float Unit::GainHitPoint(float value)
{
    const float room = TopUp(hitPoint, value, GetFullHitPoint());
    NoticeHitPoint();
    if (value < 0)
        NoticeDamage(value);
    if (hitPoint <= 0)
        Destroyed(0);
    return room;
}

float Unit::GainEnergy(float value)
{
    return TopUp(energy, value, GetFullEnergy());
}

void Unit::LostOrGainHP(int hpGain, int damageType, Ref<Effect> effect)
{
    if (destroyed || hpGain == 0)
        return;
    if (hpGain > 0) {
        GainHitPoint(static_cast<float>(hpGain));
        return;
    }

    OverrideDamageEffect(Kex::GetDamageColor(damageType), GameControl::DamageColorDuration());
    const Ref<AttackStats> stats = New<AttackStats>();
    stats->damageType = damageType;
    // hpGain is negative here: -30 makes an attack of 30 at both ends.
    stats->damageMin = stats->damageMax = -static_cast<float>(hpGain);
    stats->attackRange = unitType;
    const Ref<AttackInstance> attack = New<AttackInstance>(nullptr, stats, nullptr, false);
    attack->srcEffect = std::move(effect);
    ApplyAttack(*attack);
}

void Unit::OverrideHitPoint(float value, _OverrideMode mode)
{
    switch (mode) {
    case _OverrideMode::Replace: hitPointFull = value; break;
    case _OverrideMode::Addition: hitPointFull += value; break;
    case _OverrideMode::Multiply: hitPointFull *= value; break;
    }
    // Refills as well: 50 of 200 under Multiply by 1.5 becomes 300 of 300.
    hitPoint = hitPointFull;
    NoticeHitPoint();
}

void Unit::ShowHitPoint()
{
    if (!uAnimation)
        return;
    uAnimation->SetHitPoint(Engine::Math::ToInt(hitPoint));
    uAnimation->SetHitPointPercent(hitPoint / hitPointFull);
}

void Unit::NoticeHitPoint(bool init)
{
    if (!uAnimation)
        return;
    ShowHitPoint();
    OnHPChange(init, hitPoint / hitPointFull);
}

void Unit::OnHPChange(bool init, float percent)
{
    // With init the fraction is stored unannounced, so later calls compare against it.
    if (percent == lastHitPointPercent)
        return;
    if (!init)
        Live().hpChange(percent);
    lastHitPointPercent = percent;
}

} // namespace Kestrix
