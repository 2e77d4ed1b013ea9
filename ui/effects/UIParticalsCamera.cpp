/*
 * Renders a camera on this object into a texture as large as the raw image beside it, and shows
 * that texture through a material. OnStart makes whatever the template lacks. OnFrame then follows
 * the image: a new size refits the camera and replaces the texture, and a new position moves the
 * camera along.
 */
#include "ui/effects/UIParticalsCamera.h"

#include "engine/Engine.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/graphics/RawImage.h"

namespace {

/// The orthographic size for an image as high as the screen.
constexpr float FullViewSize = 5;
constexpr int DepthBits = 32;
constexpr std::string_view ImageShader = "RV/RV_3DTextrue_ImageEffectAutoAShader";

// Anything smaller would be cut to a texture side of 0.
bool HasPixels(Vector2 size)
{
    return size.x >= 1 && size.y >= 1;
}

} // namespace

ENGINE_TYPE(UIParticalsCamera, Engine::Component);

void UIParticalsCamera::Describe(Engine::Type<UIParticalsCamera>& type)
{
    type.Field("m_Img", &UIParticalsCamera::m_Img)
        .Field("m_Rt", &UIParticalsCamera::m_Rt)
        .Field("m_UIParticalsCamera", &UIParticalsCamera::m_UIParticalsCamera)
        .Field("m_Mat", &UIParticalsCamera::m_Mat);
}

void UIParticalsCamera::OnStart()
{
    TakeCamera();
    m_Img = Owner().GetOrAddComponent<Engine::RawImage>();
    // If the image has no size yet, the texture is left to OnFrame, which makes it once there is
    // one.
    if (const Vector2 size = m_Img->GetRectTransform().Size(); !m_Rt && HasPixels(size)) {
        RenderIntoNewTexture(size);
        m_Img->SetTexture(m_Rt);
    }
    if (!m_Mat) {
        m_Mat = New<Engine::Material>(Engine::Shader::Find(ImageShader));
        m_Img->SetMaterial(m_Mat);
    }
    m_Mat->SetMainTexture(m_Img->GetTexture());
    m_isStartOk = true;
}

void UIParticalsCamera::OnFrame()
{
    if (!m_isStartOk || !m_Img)
        return;
    TakeCamera();
    Engine::Camera& camera = *m_UIParticalsCamera;
    const Engine::RectTransform& rect = m_Img->GetRectTransform();
    // Remembers the new size in the same step, so that the texture is replaced only when the size
    // changes.
    if (HasPixels(rect.Size()) && Engine::Change(m_Rect, rect.Size())) {
        camera.SetAspect(m_Rect.x / m_Rect.y);
        // Keeps the scale of the particles the same for any image: one 360 high on a screen of 720
        // gets 2.5, half of the full size.
        camera.orthographicSize = m_Rect.y * FullViewSize / Engine::Screen::Size().y;
        RenderIntoNewTexture(m_Rect);
    }
    if (camera.GetTransform().Position() != rect.Position())
        camera.GetTransform().SetPosition(rect.Position());
    m_Img->SetTexture(camera.targetTexture ? camera.targetTexture : m_Rt);
}

void UIParticalsCamera::TakeCamera()
{
    if (m_UIParticalsCamera)
        return;
    m_UIParticalsCamera = Owner().GetOrAddComponent<Engine::Camera>();
    Engine::Camera& camera = *m_UIParticalsCamera;
    camera.orthographic = true;
    camera.orthographicSize = FullViewSize;
    camera.allowMSAA = camera.allowHDR = camera.useOcclusionCulling = false;
    // An empty size makes the next OnFrame fit the new camera, even if the image has not changed.
    m_Rect = {};
}

void UIParticalsCamera::RenderIntoNewTexture(Vector2 size)
{
    m_Rt = New<Engine::RenderTexture>(Engine::Math::ToInt(size.x), Engine::Math::ToInt(size.y), DepthBits);
    m_UIParticalsCamera->targetTexture = m_Rt;
    // Fills the new texture at once, before the image shows it.
    m_UIParticalsCamera->Render();
    // Or the material would keep the old texture alive.
    if (m_Mat)
        m_Mat->SetMainTexture(m_Rt);
}
