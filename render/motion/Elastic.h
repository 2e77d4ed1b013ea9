#pragma once

#include "engine/Engine.h"

/// Wobbles a transform along a local axis, less and less.
class Elastic : public Engine::Component {
public:
    static void Describe(Engine::Type<Elastic>& type);

    void Play();
    /// `originPos` is where it ends. A wobble that is running goes on beside the new one.
    void Play(Vector3 originPos);
    /// Ends the last wobble started.
    void Stop();
    /// `direction`, turned by a random share of `disturbance`.
    Vector3 GetDisturedDir() const;

    Ref<Engine::Transform> target; ///< By default its own.
    bool playOnEnable = false;
    Vector3 direction;
    Vector3 disturbance; ///< Degrees.
    float delay = 0;
    float duration = 1;       ///< 0: until it is stopped, with no decay.
    float decayStartTime = 0; ///< From here the range shrinks to nothing at `duration`.
    float times = 8;          ///< The periods in `duration`; without one, the seconds of a period.
    float range = 1;
    float rangeRandom = 0; ///< Each play adds up to this much.

private:
    void OnCreate() override { EnsureTarget(); }
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    Engine::Transform& EnsureTarget();
    Engine::Sequence Wobble();
    void Finish();

    Vector3 _originPos;
    float _currRange = 0;
    Engine::Sequence _wobble;
};
