/*
 * Presents another controller's state machine and swaps clips by a list of source and replacement
 * pairs. ClipFor and Overrides both look clips up through ReplacementOf, so they agree on what is
 * replaced. The machine is shared with the wrapped controller, while the list of pairs is this
 * object's own.
 */
#include "engine/animation/OverrideController.h"

#include "engine/Engine.h"
#include "engine/animation/AnimationClip.h"

namespace Engine {

ENGINE_TYPE(ClipOverride);
ENGINE_TYPE(OverrideController, AnimatorControllerBase);

void ClipOverride::Describe(Type<ClipOverride>& type)
{
    type.Field("source", &ClipOverride::source).Field("replacement", &ClipOverride::replacement);
}

void OverrideController::Describe(Type<OverrideController>& type)
{
    type.Field("controller", &OverrideController::_machine, TemplateOnly)
        .Field("overrides", &OverrideController::_overrides, TemplateOnly);
}

OverrideController::OverrideController(Ref<AnimatorControllerBase> wrapped)
{
    if (!wrapped)
        return;
    _machine = wrapped->Machine();
    // The pairs are copied because the lookup searches this list only and never asks the wrapped
    // controller.
    if (const Ref<OverrideController> inner = Cast<OverrideController>(wrapped))
        _overrides = inner->_overrides;
}

std::vector<ClipOverride> OverrideController::Overrides() const
{
    std::vector<ClipOverride> pairs;
    if (!_machine)
        return pairs;
    // Two states with the same clip give one pair.
    for (const AnimatorState& state : _machine->states)
        if (state.clip && std::ranges::find(pairs, state.clip, &ClipOverride::source) == pairs.end())
            pairs.push_back({state.clip, ReplacementOf(state.clip)});
    return pairs;
}

Ref<AnimationClip> OverrideController::ClipFor(const AnimatorState& state) const
{
    const Ref<AnimationClip> replacement = ReplacementOf(state.clip);
    return replacement ? replacement : state.clip;
}

Ref<AnimationClip> OverrideController::ReplacementOf(const Ref<AnimationClip>& source) const
{
    // The first pair for a source wins, and its replacement is not looked up in turn: with A to B
    // and B to C, A plays as B.
    const auto found = std::ranges::find(_overrides, source, &ClipOverride::source);
    return found == _overrides.end() ? nullptr : found->replacement;
}

} // namespace Engine
