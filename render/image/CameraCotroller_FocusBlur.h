#pragma once

#include "engine/Engine.h"
#include "engine/graphics/ImageEffect.h"

namespace Engine {
class Material;
}

/// A steady radial blur around a point of the screen.
class CameraCotroller_FocusBlur : public Engine::ImageEffect {
public:
    static void Describe(Engine::Type<CameraCotroller_FocusBlur>& type);

    void OnImageStep(Engine::RenderTexture& source, Engine::RenderTexture& destination) override;

    Vector2 _center{0.5f, 0.5f}; ///< Shares of the screen.
    float _blurFactor = 1;
    float _blurStrength = 1;
    Ref<Engine::Material> mat;
};
