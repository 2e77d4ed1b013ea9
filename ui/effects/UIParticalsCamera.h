#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {
class Camera;
class Material;
class RawImage;
class RenderTexture;
} // namespace Engine

/// Shows particles between the graphics of a screen: a camera draws them into the raw image on this object, one pixel
/// a unit, and their black background is left out.
class UIParticalsCamera : public Engine::Component {
public:
    static void Describe(Engine::Type<UIParticalsCamera>& type);

    // Each is made at the start if the template has none.
    Ref<Engine::RenderTexture> m_Rt;
    Ref<Engine::Camera> m_UIParticalsCamera;
    Ref<Engine::Material> m_Mat;

private:
    void OnStart() override;
    void OnFrame() override;
    void TakeCamera();
    void RenderIntoNewTexture(Vector2 size);

    Ref<Engine::RawImage> m_Img;
    Vector2 m_Rect; ///< The size that the camera was last fitted to.
    bool m_isStartOk = false;
};
