/*
 * Holds the two ends, in world space, between which the object moves.
 */
#pragma once

#include "render/tweens/Tween.h"

/// Tweens its object's world position.
class TweenPosition : public Tween {
public:
    static void Describe(Engine::Type<TweenPosition>& type);

    void ToInit() override;
    void Play(bool forward) override;

    Vector3 from;
    Vector3 to;
};
