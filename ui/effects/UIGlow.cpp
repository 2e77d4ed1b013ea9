/*
 * Looks up the camera on this object and the one on its first child, for the inherited fields,
 * when it is created.
 */
#include "ui/effects/UIGlow.h"

#include "engine/graphics/Camera.h"

ENGINE_TYPE(UIGlow, Glow);

void UIGlow::Describe(Engine::Type<UIGlow>& type)
{
    type.Method("Open", &UIGlow::Open).Method("Close", &UIGlow::Close);
}

void UIGlow::OnCreate()
{
    _mainCam = GetComponent<Engine::Camera>();
    if (const Engine::Transform* child = GetTransform().FirstChild())
        _glowCam = child->GetComponent<Engine::Camera>();
}
