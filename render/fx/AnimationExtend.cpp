/*
 * Works on the states of all clips directly: their normalized time, 0 at the start and 1 at the
 * end, and their speed.
 */
#include "render/fx/AnimationExtend.h"

#include "engine/animation/ClipListAnimation.h"

ENGINE_TYPE(AnimationExtend);

using Engine::ClipListAnimation;

static void SetStates(ClipListAnimation& animation, float normalizedTime, float speed)
{
    for (ClipListAnimation::State& state : animation.States()) {
        state.normalizedTime = normalizedTime;
        state.speed = speed;
    }
}

void AnimationExtend::Describe(Engine::Type<AnimationExtend>& type)
{
    type.StaticMethod("Play", &Play)
        .StaticMethod("Pause", &Pause)
        .StaticMethod("Stop", &Stop)
        .StaticMethod("SkipToEnd", &SkipToEnd);
}

void AnimationExtend::Play(Ref<ClipListAnimation> animation)
{
    if (!animation)
        return;
    animation->Play();
    SetStates(*animation, 0, 1);
}

// Leaves the times alone, so each clip holds its present pose. Play does not resume from there,
// since it rewinds every state.
void AnimationExtend::Pause(Ref<ClipListAnimation> animation)
{
    if (!animation)
        return;
    for (ClipListAnimation::State& state : animation->States())
        state.speed = 0;
}

void AnimationExtend::Stop(Ref<ClipListAnimation> animation)
{
    if (animation)
        SetStates(*animation, 0, 0);
}

void AnimationExtend::SkipToEnd(Ref<ClipListAnimation> animation)
{
    if (!animation)
        return;
    // Playing comes first; the states are then moved to their end and stopped there with speed 0.
    animation->Play();
    SetStates(*animation, 1, 0);
}
