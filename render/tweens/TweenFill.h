#pragma once

#include "render/tweens/Tween.h"

namespace Engine {
class Image;
}

/// Tweens the fill amount of the image on its object.
class TweenFill : public Tween {
public:
    static void Describe(Engine::Type<TweenFill>& type);

    void ToInit() override;
    void Play(bool forward) override;

    float from = 0;
    float to = 1;

private:
    void OnCreate() override;

    Ref<Engine::Image> _Graphic;
};
