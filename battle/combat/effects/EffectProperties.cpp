/*
 * Looks up an effect's properties and merges those of another effect into it. ReplaceEffectAttr
 * offers each incoming property to MergeOwnField first, and what that declines goes to
 * modEffProperty. Combine does the arithmetic for both, but they differ when the digit combines
 * nothing: a field keeps its value, a property takes the new one.
 */
#include "battle/combat/effects/Effect.h"

namespace Kestrix {

namespace {

constexpr float Percent = 0.01f;

/// None for an operation that does not combine values.
std::optional<float> Combine(float stored, float incoming, EffectKey::Op op)
{
    switch (op) {
    case EffectKey::Op::Add:
    // Percentages add up and do not compound: 10 and 12 make 22.
    case EffectKey::Op::AddPercent: return stored + incoming;
    case EffectKey::Op::Larger: return std::max(stored, incoming);
    case EffectKey::Op::Smaller: return std::min(stored, incoming);
    default: return std::nullopt;
    }
}

} // namespace

int Effect::TryGetPropIdx(int pType) const
{
    // The list may hold null entries, and the first match wins.
    for (int i = 0, count = props.Count(); i < count; ++i)
        if (const Ref<EffectProp>& prop = props[i]; prop && prop->key == pType)
            return i;
    return -1;
}

float Effect::GetProperty(int pType) const
{
    const int index = TryGetPropIdx(pType);
    return index < 0 ? 0 : props[index]->GetEffectValue(caster, owner);
}

int Effect::GetPropertyInt(int pType) const
{
    return Engine::Math::ToInt(GetProperty(pType));
}

float Effect::GetPropertyFloat(int pType) const
{
    return GetProperty(pType) * Percent;
}

// Zero and negative values count as false.
bool Effect::GetPropertyBool(int pType) const
{
    return GetProperty(pType) > 0;
}

void Effect::CalcProp()
{
    // The property stays computed afterwards, so GetProperty still asks the script; the stored
    // copy serves readers of the plain value.
    for (const Ref<EffectProp>& prop : props)
        if (prop && prop->IsComputed())
            prop->SetValue(prop->GetEffectValue(caster, owner));
}

float Effect::modEffAttr(float origVal, float modVal, int op)
{
    return Combine(origVal, modVal, static_cast<EffectKey::Op>(op)).value_or(origVal);
}

void Effect::modEffProperty(const EffectProp& prop)
{
    if (const int index = TryGetPropIdx(prop.key); index < 0) {
        // A copy is added, so later merges here leave the source effect's property alone.
        props.Add(prop.Clone());
    } else {
        float& stored = props[index]->value;
        // Key 10032 ends in 2, so a stored 10 and an incoming 5 give 15. Key 10050 ends in 0, so
        // the incoming value replaces the stored one.
        stored = Combine(stored, prop.value, EffectKey::OpOf(prop.key)).value_or(prop.value);
    }
    // Computed values depend on both units, so they wait until both are known.
    if (caster && owner)
        CalcProp();
}

void Effect::ReplaceEffectAttr(const Effect& newEff)
{
    for (const Ref<EffectProp>& prop : newEff.props)
        if (prop && !MergeOwnField(*prop))
            modEffProperty(*prop);
}

// Returns false when the attribute is none of the effect's own fields, which sends the property to
// the list instead. Key 20051 is attribute 2005 with digit 1, so it adds to the duration.
bool Effect::MergeOwnField(const EffectProp& prop)
{
    const auto merged = [&](float field) {
        return Combine(field, prop.value, EffectKey::OpOf(prop.key)).value_or(field);
    };
    switch (static_cast<EffModAttrType>(EffectKey::AttributeOf(prop.key))) {
    case EffModAttrType::HitChance: hitChance = merged(hitChance); break;
    case EffModAttrType::ApplyDelay: applyDelay = merged(applyDelay); break;
    case EffModAttrType::Distance: distance = merged(distance); break;
    case EffModAttrType::LoopInterval: loopInterval = merged(loopInterval); break;
    // The merge starts from the time left, and the result becomes the maximum too: 3 seconds left
    // plus 2 sets both to 5.
    case EffModAttrType::Duration: maxDuration = duration = merged(duration); break;
    case EffModAttrType::MaxStackCount:
        maxStackCount = Engine::Math::ToInt(merged(static_cast<float>(maxStackCount)));
        break;
    case EffModAttrType::TriggerEffectSn:
        // An ID cannot be combined, so the operation digit is ignored and the new ID replaces the
        // old. It also switches triggering on.
        triggerEffectID = Engine::Math::ToInt(prop.value);
        triggerEffectOnApply = true;
        break;
    case EffModAttrType::TriggerRadius: triggerRadius = merged(triggerRadius); break;
    default: return false;
    }
    return true;
}

} // namespace Kestrix
