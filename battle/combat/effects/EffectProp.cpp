/*
 * Describes an effect property to the scripts and works out its value, either from the stored
 * number or by asking them.
 */
#include "battle/combat/effects/EffectProp.h"

#include "battle/core/hub/Kex.h"
#include "battle/core/units/Unit.h"

namespace Kestrix {

ENGINE_TYPE(EffectProp);

void EffectProp::Describe(Engine::Type<EffectProp>& type)
{
    type.Constructor<int, float, int, int>()
        .Field("key", &EffectProp::key)
        .Field("value", &EffectProp::value)
        .Field("srcType", &EffectProp::srcType)
        .Field("srcAttr", &EffectProp::srcAttr)
        .Method("GetValue", &EffectProp::GetValue)
        .Method("SetValue", &EffectProp::SetValue)
        .Method("GetEffectValue", &EffectProp::GetEffectValue)
        .Method("Clone", &EffectProp::Clone);
}

// A computed property runs the script on each call and the answer is not stored here;
// Effect::CalcProp does that.
float EffectProp::GetEffectValue(const Ref<Unit>& caster, const Ref<Unit>& owner)
{
    return IsComputed() ? Kex::CallLuaFunction<float>("CalculateProp", Ref<EffectProp>(this), caster, owner) : value;
}

} // namespace Kestrix
