/*
 * Evaluates curves through keys and describes them by name to the engine's Type. Linear and
 * EaseInOut only build two keys; their shape comes from how Evaluate reads the tangents.
 */
#include "engine/core/math/Curve.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(Curve);
ENGINE_TYPE(Curve::Key);

void Curve::Key::Describe(Type<Key>& type)
{
    type.Field("time", &Key::time)
        .Field("value", &Key::value)
        .Field("inTangent", &Key::inTangent)
        .Field("outTangent", &Key::outTangent);
}

void Curve::Describe(Type<Curve>& type)
{
    type.Field("keys", &Curve::keys)
        .Property("length", &Curve::KeyCount)
        .Method("Evaluate", &Curve::Evaluate)
        .StaticMethod("Linear", &Curve::Linear)
        .StaticMethod("EaseInOut", &Curve::EaseInOut)
        .Constructor<std::vector<Key>>();
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue)
{
    // The tangents keep their NaN default, which Evaluate takes as the slope of the straight line.
    return {{{startTime, startValue}, {endTime, endValue}}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue)
{
    return {{{startTime, startValue, 0, 0}, {endTime, endValue, 0, 0}}};
}

float Curve::Evaluate(float time) const
{
    if (keys.empty())
        return 0;
    // Finds the first key later than the time. The negated test makes a NaN time stop at the first
    // key, and among keys at one time the last serves as `from`, so the span is not zero.
    const auto next = std::ranges::find_if(keys, [&](const Key& key) { return !(key.time <= time); });
    if (next == keys.begin() || next == keys.end())
        return next == keys.begin() ? keys.front().value : keys.back().value;

    const Key &from = next[-1], &to = *next;
    // Holds the earlier value right up to the next key's time, where the search moves on.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent))
        return from.value;
    const float span = to.time - from.time, rise = to.value - from.value, t = (time - from.time) / span;
    // The straight line, plus how far each tangent bends the curve away from it.
    const float leaving = std::isnan(from.outTangent) ? 0 : from.outTangent * span - rise;
    const float arriving = std::isnan(to.inTangent) ? 0 : to.inTangent * span - rise;
    // The bend vanishes at t = 0 and t = 1, so the curve meets both keys. From (0, 0) to (1, 1)
    // with flat tangents, t = 0.25 gives 0.25 - 0.09375 = 0.15625.
    return from.value + rise * t + t * (1 - t) * (leaving * (1 - t) - arriving * t);
}

} // namespace Engine
