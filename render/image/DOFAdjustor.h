#pragma once

#include "engine/Engine.h"

namespace Engine {
class PostProcessVolume;
}

/// Drives the depth of field of the post-processing volume beside it, so that an animation can.
class DOFAdjustor : public Engine::Component {
public:
    static void Describe(Engine::Type<DOFAdjustor>& type);

    float focusDistance = 10;
    float aperture = 5.6f;
    float focalLength = 50;

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Engine::PostProcessVolume> volume;
};
