/*
 * Checks the material's edge blend each time a camera is about to render the object, and requests
 * depth from that camera if the value is above the limit.
 */
#include "render/environment/LPWEdgeBlend.h"

#include "engine/graphics/Camera.h"

namespace {

constexpr const char* Property = "_EdgeBlend";
constexpr float HardEdgeLimit = 0.1f;

} // namespace

ENGINE_TYPE(LPWEdgeBlend, Engine::RenderWatcher);

void LPWEdgeBlend::OnWillRender(Engine::Camera& camera)
{
    const Ref<Engine::Renderer> renderer = GetComponent<Engine::Renderer>();
    const Ref<Engine::Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    // The flag is added to the camera's other modes and is not taken back here.
    if (material && material->HasProperty(Property) && material->GetFloat(Property) > HardEdgeLimit)
        camera.depthTextureMode = camera.depthTextureMode | Engine::DepthTextureMode::Depth;
}
