/*
 * Blurs a shrunken copy of the picture around an object's screen position and mixes it back, with
 * a strength that changes over time. Init hands over the material and the object, StartAnim sets
 * up the ramp, and the image step draws with the current values and then advances them. When the
 * time runs out, Advance calls EndAnim, first to begin the ramp-back and later to stop.
 */
#include "render/image/FX_CameraBlur.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "foundation/config/AppConst.h"

using Engine::Graphics::Blit;

namespace {

enum Pass { BlurPass, MixPass };

constexpr float FirstBlurFactor = 0.005f;
constexpr float FirstLerpBlur = 0.01f;
constexpr float RampUpSteps = FX_CameraBlur::ANIMTIME * FX_CameraBlur::FRAME;
constexpr float RampBackTime = 0.5f;
constexpr float RampBackSteps = RampBackTime * FX_CameraBlur::FRAME;
// Keeps the shift below the 32 bits of an int, from where on it would be undefined.
constexpr int LargestShift = 30;

} // namespace

ENGINE_TYPE(FX_CameraBlur, Engine::ImageEffect);

void FX_CameraBlur::Describe(Engine::Type<FX_CameraBlur>& type)
{
    type.Field("_isStart", &FX_CameraBlur::_isStart, Engine::ReadOnly)
        .Method("Init", &FX_CameraBlur::Init)
        .Method("StartAnim", &FX_CameraBlur::StartAnim)
        .Method("EndAnim", &FX_CameraBlur::EndAnim)
        .Method("MatAnim", &FX_CameraBlur::MatAnim)
        .Holds(&FX_CameraBlur::_mat, &FX_CameraBlur::_go);
}

Vector2 FX_CameraBlur::WorldToScreenPer(const Engine::Camera& camera, Vector3 position)
{
    const Vector3 point = camera.WorldToScreenPoint(position);
    return {point.x / static_cast<float>(AppConst::screenWidth), point.y / static_cast<float>(AppConst::screenHeight)};
}

void FX_CameraBlur::Init(Ref<Engine::Material> mat, Ref<Engine::SceneObject> go)
{
    _mat = std::move(mat);
    _go = std::move(go);
    _isStart = false;
}

void FX_CameraBlur::StartAnim(bool isStart, float blurFactor, float lerpBlur, int downSampleFactor, float time)
{
    _isStart = isStart;
    if (!isStart)
        return;
    if (_mat)
        _mat->SetFloat("_TimeChage", 1);
    _isEnd = false;
    _downLerp = std::clamp(downSampleFactor, 0, LargestShift);
    _blurFactor = blurFactor;
    _lerpBlur = lerpBlur;
    _refFactor = FirstBlurFactor;
    _refLerpBlur = FirstLerpBlur;
    _time = _refTime = time;
    _animTime = ANIMTIME;
    // For a factor of 0.05 this is (0.05 - 0.005) / 1.5, or 0.03 a step.
    _factorPer = (blurFactor - FirstBlurFactor) / RampUpSteps;
    _lerpPer = (lerpBlur - FirstLerpBlur) / RampUpSteps;
}

void FX_CameraBlur::EndAnim()
{
    // While `_isEnd` is false, the call keeps the blur running for the ramp-back; once it is true,
    // the call stops it.
    _isStart = !_isEnd;
    if (_isEnd) {
        _refFactor = _refLerpBlur = 0;
    } else {
        _time = _refTime = _animTime = _noiseAnim = RampBackTime;
        _noiseSize = 1;
    }
    // Starts from the values reached so far, so a ramp-up can be cut short: 0.05 falls by about
    // 0.0033 in each of 15 steps.
    _factorPer = -_refFactor / RampBackSteps;
    _lerpPer = -_refLerpBlur / RampBackSteps;
    _blurFactor = _lerpBlur = 0;
    _isEnd = true;
}

void FX_CameraBlur::MatAnim(float size)
{
    // Before the ramp-back, "_TimeChage" stays at the 1 that StartAnim sent.
    if (_isEnd && _mat)
        _mat->SetFloat("_TimeChage", std::max(size, 0.0f));
}

void FX_CameraBlur::OnImageStep(Engine::RenderTexture& source, Engine::RenderTexture& destination)
{
    if (!_isStart || !_mat)
        return;
    const Engine::ScopedRenderTexture small(source.Width() >> _downLerp, source.Height() >> _downLerp, 0,
                                            source.Format());
    const Engine::ScopedRenderTexture blurred(small->Width(), small->Height(), 0, source.Format());
    if (const Ref<Engine::Camera> camera = Engine::Camera::Main(); camera && _go)
        _center = WorldToScreenPer(*camera, _go->GetTransform().Position());

    Blit(source, *small);
    _mat->SetVector("_BlurCenter", {_center.x, _center.y, 0, 0});
    _mat->SetFloat("_BlurFactor", _refFactor);
    Blit(*small, *blurred, _mat, BlurPass);
    _mat->SetTexture("_BlurTex", *blurred);
    _mat->SetFloat("_LerpFactor", _refLerpBlur);

    // Comes after the two factors are sent, so this picture is drawn with the values from before
    // the step.
    Advance();
    MatAnim(_noiseSize);
    Blit(source, destination, _mat, MixPass);
    _mat->SetTexture("_BlurTex", nullptr);
}

void FX_CameraBlur::Advance()
{
    if (_time <= 0) {
        _noiseSize = 0;
        EndAnim();
        return;
    }
    _refTime -= Engine::Time::Delta();
    _animTime -= Engine::Time::Delta();
    if (_animTime <= 0) {
        _noiseSize = 0;
        _refFactor = _blurFactor;
        _refLerpBlur = _lerpBlur;
        // In the ramp-back both times start at 0.5, so `_time` reaches zero here as well and the
        // next call ends the blur.
        _time = _refTime;
    } else if (_time - _refTime > 1.0f / FRAME) {
        // At most one step a call, whatever time has passed. The jump to the target above makes up
        // for steps missed at a low frame rate.
        _refFactor += _factorPer;
        _refLerpBlur += _lerpPer;
        // Infinite in the very first ramp-up, where it is never sent.
        _noiseSize += -1 / (_noiseAnim * FRAME);
        _time = _refTime;
    }
}
