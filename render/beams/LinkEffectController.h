#pragma once

#include "engine/Engine.h"

namespace Engine {
class Camera;
class Material;
class Mesh;
} // namespace Engine

namespace FX {

/// Draws a quad with two scrolling textures between two transforms, turned toward a camera. Its owner calls OnFrame
/// every frame, and OnRelease when it is done.
class LinkEffectController {
public:
    static constexpr const char* LINK_FIRST_TEXTURE_PROPERTY = "_FirstTex";
    static constexpr const char* LINK_SECOND_TEXTURE_PROPERTY = "_SecondTex";

    /// A spare quad, or else a new one.
    static Ref<Engine::Mesh> GetLinkMesh();
    static void ReleaseLinkMesh(Ref<Engine::Mesh> mesh);
    /// Destroys the spare quads.
    static void ReleaseAllMeshes();

    /// It owns the material from now on, and will destroy it. In `scrollSpeed` and `tilling`, x and y are for the first
    /// texture and z and w for the second. `width` is half the quad's.
    void StartLinkEffect(Ref<Engine::Transform> from, Ref<Engine::Transform> to, Ref<Engine::Camera> mainCamera,
                         Ref<Engine::Material> linkEffectMat, Vector4 scrollSpeed, Vector4 tilling, float width,
                         int layer);
    void StopLinkEffect();
    /// Draws it for this frame, if it is ready.
    void UpdateLinkEffect();
    void ReleaseLinkEffect();
    void OnFrame() { UpdateLinkEffect(); }
    void OnRelease() { ReleaseLinkEffect(); }

    bool LinkEffectIsNotReady() const { return !m_LinkEffectShowing || !m_From || !m_To || !m_CurMainCamera; }
    /// Whether an end has moved since the quad was placed. A move of the camera alone does not turn it.
    bool PosHasChanged() const;

private:
    void Place();
    void Scroll();

    int m_LinkEffectLayer = 0;
    Vector4 m_ScrollSpeed{0, -0.8f, 0, 0.4f};
    Vector2 m_FirstTilling{1, 0.1f}, m_SecondTilling{1, 0.1f};
    Vector2 m_FirstOffset, m_SecondOffset;
    float m_LinkEffectWidth = 1;
    Ref<Engine::Transform> m_From, m_To;
    Ref<Engine::Camera> m_CurMainCamera;
    Ref<Engine::Mesh> m_TempLinkMesh;
    Engine::Matrix4 m_TempMatrix;
    Vector3 m_LastFromPos, m_LastToPos;
    bool m_LinkEffectShowing = false;
    Ref<Engine::Material> m_TempEffectMat;
};

} // namespace FX
