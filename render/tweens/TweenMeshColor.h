#pragma once

#include "render/tweens/Tween.h"

namespace Engine {
class LineRenderer;
}

/// Tweens the colour of the own material of the line on its object.
class TweenMeshColor : public Tween {
public:
    static void Describe(Engine::Type<TweenMeshColor>& type);

    void Play(bool forward) override;

    Color startValue = Color::White;
    Color endValue = Color::White;

private:
    void OnCreate() override;

    Ref<Engine::LineRenderer> _line;
};
