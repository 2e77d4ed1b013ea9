/*
 * Compares `_isPlay` with the last applied state in each frame and passes a change on to the main
 * camera's blur, with the settings held here. The camera is looked up again at each change.
 */
#include "render/image/RadialBlur.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "render/image/FX_CameraBlur.h"

ENGINE_TYPE(RadialBlur, Engine::Component);

void RadialBlur::Describe(Engine::Type<RadialBlur>& type)
{
    type.Field("_material", &RadialBlur::_material)
        .Field("_isPlay", &RadialBlur::_isPlay)
        .Field("_blurFactor", &RadialBlur::_blurFactor)
        .Field("_lerpFactor", &RadialBlur::_lerpFactor)
        .Field("downSampleFactor", &RadialBlur::downSampleFactor)
        .Field("_time", &RadialBlur::_time)
        .Method("Init", &RadialBlur::Init)
        .Holds(&RadialBlur::_cameraScript);
}

void RadialBlur::Init()
{
    const Ref<Engine::Camera> camera = Engine::Camera::Main();
    _cameraScript = camera ? camera->Owner().GetOrAddComponent<FX_CameraBlur>() : nullptr;
    if (_cameraScript)
        _cameraScript->Init(_material, Owner());
}

void RadialBlur::OnFrame()
{
    if (_isPlay == play)
        return;
    // Stored even without a main camera, so a start missed then waits until `_isPlay` goes off and
    // on.
    play = _isPlay;
    // Must precede StartAnim, because it stops the blur.
    Init();
    if (_cameraScript)
        _cameraScript->StartAnim(play, _blurFactor, _lerpFactor, downSampleFactor, _time);
}
