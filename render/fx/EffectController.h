#pragma once

#include "engine/Engine.h"

/// Controls the particle systems, animators and clip-list animations on an effect and its active descendants.
class EffectController {
public:
    static void Describe(Engine::Type<EffectController>& type);

    /// From the beginning.
    static void Play(Engine::SceneObject& effect);
    static void Pause(Engine::SceneObject& effect);
    /// Leaves the particles frozen at the end of their cycle.
    static void Stop(Engine::SceneObject& effect);
};
