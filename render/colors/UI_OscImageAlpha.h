#pragma once

#include "engine/Engine.h"

namespace Engine {
class Image;
}

/// Pulses the opacity of the image on its object, also while the game is paused.
class UI_OscImageAlpha : public Engine::Component {
public:
    static void Describe(Engine::Type<UI_OscImageAlpha>& type);

    float freq = 1.5f;
    float max = 0.5f;
    float min = 0;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Engine::Image> img;
};
