#pragma once

#include "engine/graphics/ImageEffect.h"

namespace Engine {

class Material;

/// Blurs a camera's whole picture.
class CameraBlur : public ImageEffect {
public:
    static void Describe(Type<CameraBlur>& type);

    void OnImageStep(RenderTexture& source, RenderTexture& destination) override;

    float blurSize = 2; ///< 0 leaves the picture sharp.

private:
    Ref<Material> _material;
};

} // namespace Engine
