#pragma once

#include "engine/Engine.h"

/// Jumps a transform to random local offsets in x and y. Shakes that overlap, or are cut off by disabling the
/// component, leave an offset behind.
class Shake : public Engine::Component {
public:
    static void Describe(Engine::Type<Shake>& type);

    void Play();
    void Play(float strength, float rate, float time);
    /// Every shake ends at its next step, back at its origin.
    void Stop() { _shake = false; }

    Ref<Engine::Transform> target; ///< By default its own.
    bool playOnEnable = false;
    float shakeDelay = 0;
    float shakeStrength = 10;
    float shakeRate = 0.1f; ///< Seconds between offsets; 0 becomes the time of the first frame.
    float shakeTime = 0;    ///< 0: until it is stopped.

private:
    void OnEnable() override;
    void OnDisable() override { StopAllSequences(); }
    Engine::Sequence Run();

    bool _shake = false;
};
