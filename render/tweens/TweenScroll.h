#pragma once

#include "render/tweens/Tween.h"

namespace Engine {
class ScrollView;
}

/// Tweens the normalised position of the scroll view on its object.
class TweenScroll : public Tween {
public:
    static void Describe(Engine::Type<TweenScroll>& type);

    void Play(bool forward) override;

    Vector2 from;
    Vector2 to;
    float durationFactor = 1;

private:
    void OnCreate() override;

    Ref<Engine::ScrollView> _scrollRect;
};
