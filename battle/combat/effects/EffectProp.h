#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class Unit;

/// One numbered property of an effect.
class EffectProp : public Engine::Object {
public:
    static void Describe(Engine::Type<EffectProp>& type);

    EffectProp() = default;
    EffectProp(int k, float v, int sType, int sAttr) : key(k), value(v), srcType(sType), srcAttr(sAttr) {}

    float GetValue() const { return value; }
    void SetValue(float val) { value = val; }
    /// The stored value, or the answer of the script function CalculateProp for a computed property.
    float GetEffectValue(const Ref<Unit>& caster, const Ref<Unit>& owner);
    bool IsComputed() const { return srcType > 0; }
    Ref<EffectProp> Clone() const { return New<EffectProp>(*this); }

    int key = 0;
    float value = 0; ///< A percent key holds 12 for 12 %.
    int srcType = 0;
    int srcAttr = 0;
};

} // namespace Kestrix
