#pragma once

#include "engine/Engine.h"

namespace Engine {
class AudioClip;
}

namespace Kestrix {

/// A sound of an ability. It goes on when the ability is paused or interrupted.
class AbilitySFX : public Engine::Object {
public:
    enum class Status { Waiting, Playing, Done };

    static void Describe(Engine::Type<AbilitySFX>& type);

    /// Starts its delay.
    void Init();
    void Update();
    void Play();
    void Stop();
    Ref<AbilitySFX> Clone() const;

    Ref<Engine::AudioClip> clip;
    float delay = 0;
    float duration = 0; ///< 0 or less lets it play out.

    float restDelay = 0;
    float restDuration = 0;
    Status status = Status::Done; ///< Silent until the first activation.
    int audioSourceIndex = -1;
};

} // namespace Kestrix
