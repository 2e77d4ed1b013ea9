#pragma once

#include "engine/Engine.h"

namespace Engine {
class Image;
}

/// Pulses the colour of the image on its object, on game time.
class OscillateImageColor : public Engine::Component {
public:
    static void Describe(Engine::Type<OscillateImageColor>& type);

    float freq = 5;
    float minR = 0.5f, maxR = 1;
    float minG = 0.5f, maxG = 1;
    float minB = 0.5f, maxB = 1;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Engine::Image> sprite;
};
