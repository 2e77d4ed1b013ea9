#pragma once

#include "engine/Engine.h"
#include "engine/graphics/ImageEffect.h"

namespace Engine {
class Camera;
class Material;
} // namespace Engine

/// A timed radial blur around an object: it ramps up, holds, and ramps back. RadialBlur adds it to the main camera.
/// Its time passes in the image step.
class FX_CameraBlur : public Engine::ImageEffect {
public:
    static constexpr int FRAME = 30;         ///< Steps a second.
    static constexpr float ANIMTIME = 0.05f; ///< Seconds of the ramp-up.

    static void Describe(Engine::Type<FX_CameraBlur>& type);
    /// As shares of the configured resolution.
    static Vector2 WorldToScreenPer(const Engine::Camera& camera, Vector3 position);

    /// Also stops a running blur.
    void Init(Ref<Engine::Material> mat, Ref<Engine::SceneObject> go);
    /// Without `isStart` it stops at once.
    void StartAnim(bool isStart, float blurFactor, float lerpBlur, int downSampleFactor, float time);
    /// Begins the ramp-back, or ends it.
    void EndAnim();
    void MatAnim(float size);
    void OnImageStep(Engine::RenderTexture& source, Engine::RenderTexture& destination) override;

private:
    void Advance();

    bool _isStart = false;
    bool _isEnd = false; ///< In the ramp-back.
    Ref<Engine::Material> _mat;
    Ref<Engine::SceneObject> _go;
    float _blurFactor = 0; ///< With `_lerpBlur`, what the ramp leads to.
    float _lerpBlur = 0;
    int _downLerp = 0; ///< The size reduction, as a power of two.
    float _time = 0;   ///< What `_refTime` was at the last step.
    float _refTime = 0;
    float _refFactor = 0; ///< With `_refLerpBlur`, what the shader gets.
    float _refLerpBlur = 0;
    float _animTime = 0;
    float _factorPer = 0;
    float _lerpPer = 0;
    float _noiseSize = 1;
    float _noiseAnim = 0;
    Vector2 _center{0.5f, 0.5f}; ///< Kept, because the blur can outlast `_go`.
};
