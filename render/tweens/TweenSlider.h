#pragma once

#include "render/tweens/Tween.h"

namespace Engine {
class Slider;
}

/// Tweens the value of the slider on its object.
class TweenSlider : public Tween {
public:
    static void Describe(Engine::Type<TweenSlider>& type);

    void Play(bool forward) override;

    float from = 0;
    float to = 0;

private:
    void OnCreate() override;

    Ref<Engine::Slider> _slider;
};
