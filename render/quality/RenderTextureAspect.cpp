/*
 * Creates the texture once, at creation, so it does not follow later changes of the screen's size,
 * and hands it to the material again on each frame.
 */
#include "render/quality/RenderTextureAspect.h"

#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"

namespace {

constexpr int DepthBits = 32;

} // namespace

ENGINE_TYPE(RenderTextureAspect, Engine::Component);

void RenderTextureAspect::Describe(Engine::Type<RenderTextureAspect>& type)
{
    type.Field("m_UseMat", &RenderTextureAspect::m_UseMat).Holds(&RenderTextureAspect::_rt);
}

void RenderTextureAspect::OnCreate()
{
    const Ref<Engine::Camera> camera = GetComponent<Engine::Camera>();
    if (!camera)
        return;
    if (camera->targetTexture)
        camera->targetTexture->Release();
    _rt = New<Engine::RenderTexture>(Engine::Screen::Width(), Engine::Screen::Height(), DepthBits);
    camera->targetTexture = _rt;
    // Gives the material its texture right away instead of at the first frame.
    OnFrame();
}

void RenderTextureAspect::OnFrame()
{
    // Without a camera _rt stays null, and the material keeps its own texture.
    if (m_UseMat && _rt)
        m_UseMat->SetMainTexture(_rt);
}
