/*
 * Draws a textured strip between two transforms by computing a matrix for a simple quad and
 * submitting it each frame. StartLinkEffect takes a quad from a common store and resets the state;
 * UpdateLinkEffect places, scrolls and draws; ReleaseLinkEffect gives the quad back and destroys
 * the material. Placement is redone only when an end has moved.
 */
#include "render/beams/LinkEffectController.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"

#include <deque>

namespace FX {

using Engine::Material;
using Engine::Mesh;

namespace {

/// Where no end is, so that the first update places the quad.
constexpr Vector3 Nowhere{0, -1000, 0};

// Spare quads shared by all controllers. Length, width and direction are in each controller's
// matrix, so any quad fits any of them.
std::deque<Ref<Mesh>> meshCaches;
const Engine::ResetHook forgetMeshes([] { meshCaches.clear(); });

void ShowLayer(Material& material, Engine::PropertyId texture, Vector2 tiling, Vector2 offset)
{
    if (!material.HasProperty(texture))
        return;
    material.SetTextureScale(texture, tiling);
    // Only the fraction is passed on, with its sign: 3.25 becomes 0.25 and -1.5 becomes -0.5. A
    // repeating texture looks the same, and the numbers given to the material stay small.
    material.SetTextureOffset(texture, {offset.x - std::trunc(offset.x), offset.y - std::trunc(offset.y)});
}

} // namespace

Ref<Mesh> LinkEffectController::GetLinkMesh()
{
    // The quad reaches from -1 to 1, so it is 2 units wide and high. For this reason Place scales
    // it by half the distance: ends 10 apart give a scale of 5.
    static constexpr Vector3 Corners[] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    static constexpr Vector2 Uvs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    static constexpr std::uint32_t Triangles[] = {0, 1, 2, 1, 3, 2};
    if (meshCaches.empty())
        return Mesh::Create(Corners, Uvs, Triangles);
    const Ref<Mesh> mesh = meshCaches.front();
    meshCaches.pop_front();
    return mesh;
}

void LinkEffectController::ReleaseLinkMesh(Ref<Mesh> mesh)
{
    if (mesh)
        meshCaches.push_back(std::move(mesh));
}

void LinkEffectController::ReleaseAllMeshes()
{
    for (const Ref<Mesh>& mesh : meshCaches)
        Engine::Destroy(mesh);
    meshCaches.clear();
}

void LinkEffectController::StartLinkEffect(Ref<Engine::Transform> from, Ref<Engine::Transform> to,
                                           Ref<Engine::Camera> mainCamera, Ref<Material> linkEffectMat,
                                           Vector4 scrollSpeed, Vector4 tilling, float width, int layer)
{
    if (!m_TempLinkMesh)
        m_TempLinkMesh = GetLinkMesh();
    // A restart with the same material keeps it; another one takes its place and the old one is
    // destroyed.
    if (m_TempEffectMat != linkEffectMat)
        Engine::Destroy(std::exchange(m_TempEffectMat, linkEffectMat));
    m_TempMatrix = {};
    m_LastFromPos = m_LastToPos = Nowhere;
    m_From = std::move(from);
    m_To = std::move(to);
    m_CurMainCamera = std::move(mainCamera);
    m_ScrollSpeed = scrollSpeed;
    m_FirstTilling = {tilling.x, tilling.y};
    m_SecondTilling = {tilling.z, tilling.w};
    m_FirstOffset = m_SecondOffset = {};
    m_LinkEffectLayer = layer;
    m_LinkEffectWidth = width;
    m_LinkEffectShowing = true;
}

void LinkEffectController::StopLinkEffect()
{
    if (m_LinkEffectShowing)
        ReleaseLinkEffect();
}

void LinkEffectController::ReleaseLinkEffect()
{
    m_LinkEffectShowing = false;
    m_From = m_To = nullptr;
    m_CurMainCamera = nullptr;
    Engine::Destroy(std::exchange(m_TempEffectMat, nullptr));
    // The exchange leaves null behind, so a second release hands over nothing and the store does
    // not get the same quad twice.
    ReleaseLinkMesh(std::exchange(m_TempLinkMesh, nullptr));
}

void LinkEffectController::UpdateLinkEffect()
{
    if (LinkEffectIsNotReady())
        return;
    if (PosHasChanged())
        Place();
    if (m_TempEffectMat)
        Scroll();
    Engine::Graphics::DrawMesh(m_TempLinkMesh, m_TempMatrix, m_TempEffectMat, m_LinkEffectLayer);
}

bool LinkEffectController::PosHasChanged() const
{
    return m_From && m_To && (m_From->Position() != m_LastFromPos || m_To->Position() != m_LastToPos);
}

void LinkEffectController::Place()
{
    const Vector3 from = m_LastFromPos = m_From->Position();
    const Vector3 to = m_LastToPos = m_To->Position();
    const Vector3 middle = (from + to) * 0.5f;
    const Vector3 up = (to - from).Normalized();
    const Vector3 toCamera = (m_CurMainCamera->GetTransform().Position() - middle).Normalized();
    // This is the part of toCamera at right angles to up, so the quad turns only about its own
    // length and its ends stay on the transforms. With up (0, 1, 0) and toCamera (0, 0.6, 0.8) it
    // is (0, 0, 0.8).
    const Vector3 forward = Vector3::Cross(Vector3::Cross(up, toCamera), up);
    m_TempMatrix = Engine::Matrix4::TRS(middle, Quaternion::LookRotation(forward, up),
                                        {m_LinkEffectWidth, Vector3::Distance(from, to) * 0.5f, 1});
}

void LinkEffectController::Scroll()
{
    static const Engine::PropertyId first(LINK_FIRST_TEXTURE_PROPERTY), second(LINK_SECOND_TEXTURE_PROPERTY);
    Material& material = *m_TempEffectMat;
    if (!material.HasProperty(first) && !material.HasProperty(second))
        return;
    const Vector4 step = m_ScrollSpeed * Engine::Time::Delta();
    m_FirstOffset += {step.x, step.y};
    m_SecondOffset += {step.z, step.w};
    ShowLayer(material, first, m_FirstTilling, m_FirstOffset);
    ShowLayer(material, second, m_SecondTilling, m_SecondOffset);
}

} // namespace FX
