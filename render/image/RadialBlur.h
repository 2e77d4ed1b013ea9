#pragma once

#include "engine/Engine.h"

namespace Engine {
class Material;
}
class FX_CameraBlur;

/// Starts a radial blur of the main camera around its object when `_isPlay` comes on, and stops it when it goes off.
class RadialBlur : public Engine::Component {
public:
    static void Describe(Engine::Type<RadialBlur>& type);

    /// Hands the material and this object to the main camera's blur, which it adds when missing.
    void Init();

    Ref<Engine::Material> _material;
    bool _isPlay = false; ///< Set on the template or by its animation.
    float _blurFactor = 0.05f;
    float _lerpFactor = 0.5f;
    int downSampleFactor = 2;
    float _time = 0.5f;

private:
    void OnFrame() override;

    Ref<FX_CameraBlur> _cameraScript;
    bool play = false; ///< The state last applied.
};
