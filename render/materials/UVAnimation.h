#pragma once

#include "engine/Engine.h"

namespace Engine {
class Material;
}

/// Scrolls a material's main texture, for all its users.
class UVAnimation : public Engine::Component {
public:
    static void Describe(Engine::Type<UVAnimation>& type);

    float X = 0, Y = 0; ///< Per frame, not per second.
    Ref<Engine::Material> mat;

private:
    void OnFrame() override;
};
