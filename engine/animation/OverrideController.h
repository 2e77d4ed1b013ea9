#pragma once

#include "engine/animation/AnimatorController.h"

namespace Engine {

struct ClipOverride {
    static void Describe(Type<ClipOverride>& type);

    Ref<AnimationClip> source;
    Ref<AnimationClip> replacement; ///< Absent: the source plays.
};

/// Another controller's state machine with some of its clips replaced.
class OverrideController : public AnimatorControllerBase {
public:
    static void Describe(Type<OverrideController>& type);

    OverrideController() = default;
    /// Starts with the replacements that `wrapped` has, if it is an override controller itself.
    explicit OverrideController(Ref<AnimatorControllerBase> wrapped);

    /// One pair for each clip of the state machine.
    std::vector<ClipOverride> Overrides() const;
    void ApplyOverrides(std::vector<ClipOverride> overrides) { _overrides = std::move(overrides); }

    Ref<AnimatorController> Machine() override { return _machine; }
    Ref<AnimationClip> ClipFor(const AnimatorState& state) const override;

private:
    Ref<AnimationClip> ReplacementOf(const Ref<AnimationClip>& source) const;

    Ref<AnimatorController> _machine;
    std::vector<ClipOverride> _overrides;
};

} // namespace Engine
