/*
 * Holds the two ends, relative to the parent, between which the object moves.
 */
#pragma once

#include "render/tweens/Tween.h"

/// Tweens its object's local position.
class TweenLocalPosition : public Tween {
public:
    static void Describe(Engine::Type<TweenLocalPosition>& type);

    void ToInit() override;
    void Play(bool forward) override;

    Vector3 from;
    Vector3 to;
};
