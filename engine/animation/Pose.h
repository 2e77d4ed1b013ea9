#pragma once

#include "engine/animation/AnimationClip.h"

namespace Engine {

/// Blends clips and writes the result to the objects below one root. Only a clip's first use allocates.
class Pose {
public:
    /// What becomes of a value that the last Apply wrote and no clip has now.
    enum class Leftovers { Keep, Restore };

    void Add(const Transform& root, AnimationClip& clip, double passes, float weight);
    /// Weight that is missing from a value is made up by what the value was before it was animated.
    void Apply(Leftovers leftovers);

private:
    struct Slot {
        void Add(Vector4 sample, float share);

        AnimatedValue value;
        Vector4 rest;
        Vector4 sum = {};
        float weight = 0;
        bool written = false;
    };
    struct Binding {
        Ref<AnimationClip> clip;
        std::vector<int> slots; ///< By track; -1 where the object lacks the value.
    };

    const Binding& Bind(const Transform& root, AnimationClip& clip);
    int SlotOf(const AnimatedValue& value);

    std::vector<Slot> _slots;
    std::vector<Binding> _bindings;
};

} // namespace Engine
