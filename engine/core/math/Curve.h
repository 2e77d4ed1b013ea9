#pragma once

#include <vector>

namespace Engine {

template <class T>
class Type;

/// A cubic curve through keys in rising time order. In JSON: `{"keys": [[time, value, inTangent, outTangent], ...]}`,
/// or just that array; a tangent left out follows the straight line to the neighbouring key.
struct Curve {
    struct Key {
        static void Describe(Type<Key>& type);

        float time = 0;
        float value = 0;
        float inTangent = __builtin_nanf(""); ///< NaN: straight from the key before. Infinite: a step.
        float outTangent = __builtin_nanf("");
    };

    static void Describe(Type<Curve>& type);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// Holds the end values outside the keys; 0 without keys.
    float Evaluate(float time) const;
    int KeyCount() const { return static_cast<int>(keys.size()); }

    std::vector<Key> keys;
};

} // namespace Engine
