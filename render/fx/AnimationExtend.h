#pragma once

#include "engine/Engine.h"

namespace Engine {
class ClipListAnimation;
}

/// Controls all the clips of a clip-list animation at once. Each does nothing without one.
class AnimationExtend {
public:
    static void Describe(Engine::Type<AnimationExtend>& type);

    static void Play(Ref<Engine::ClipListAnimation> animation);
    static void Pause(Ref<Engine::ClipListAnimation> animation);
    /// Holds the first pose.
    static void Stop(Ref<Engine::ClipListAnimation> animation);
    /// Holds the last pose of the default clip.
    static void SkipToEnd(Ref<Engine::ClipListAnimation> animation);
};
