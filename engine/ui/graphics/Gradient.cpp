/*
 * Evaluates a gradient by running colour keys and alpha keys separately through one template, then
 * joining the two results.
 */
#include "engine/ui/graphics/Gradient.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(Gradient);
ENGINE_TYPE(Gradient::ColorKey);
ENGINE_TYPE(Gradient::AlphaKey);

namespace {

template <class Key, class Value>
Value Blend(const std::vector<Key>& keys, Value Key::*value, float time, Value withoutKeys)
{
    if (keys.empty())
        return withoutKeys;
    // Being strict, the test puts time at or after the earlier key and before the later one, so
    // their span is never zero. With keys at 0, 0.5, 0.5 and 1, time 0.5 blends from the second
    // 0.5 key, which makes a hard step.
    const auto after = std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
    if (after == keys.begin())
        return keys.front().*value;
    if (after == keys.end())
        return keys.back().*value;
    const Key& before = *(after - 1);
    return before.*value + ((*after).*value - before.*value) * Math::InverseLerp(before.time, after->time, time);
}

} // namespace

void Gradient::ColorKey::Describe(Type<ColorKey>& type)
{
    type.Field("color", &ColorKey::color).Field("time", &ColorKey::time);
}

void Gradient::AlphaKey::Describe(Type<AlphaKey>& type)
{
    type.Field("alpha", &AlphaKey::alpha).Field("time", &AlphaKey::time);
}

void Gradient::Describe(Type<Gradient>& type)
{
    type.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
}

Color Gradient::Evaluate(float time) const
{
    // The alpha inside a colour key is replaced here.
    return Blend(colorKeys, &ColorKey::color, time, Color::White)
        .WithAlpha(Blend(alphaKeys, &AlphaKey::alpha, time, 1.0f));
}

} // namespace Engine
