/*
 * Finds what lies under a screen point, among a canvas's graphics or the colliders a camera sees.
 * Raycasters stay in one shared list while enabled, and each appends its hits to the vector it is
 * given. The camera, sorting order and distance in a hit are there to rank it against hits from
 * other raycasters; nothing is sorted here.
 */
#include "engine/ui/events/Raycaster.h"

#include "engine/core/Reset.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {

ENGINE_TYPE(BaseRaycaster, UIBehaviour);
ENGINE_TYPE(GraphicRaycaster, BaseRaycaster);
ENGINE_TYPE(PhysicsRaycaster, BaseRaycaster);

namespace {

// Plain pointers that own nothing, in the order of enabling.
std::vector<BaseRaycaster*> enabledRaycasters;

const ResetHook reset([] { enabledRaycasters.clear(); });

} // namespace

void BaseRaycaster::Describe(Type<BaseRaycaster>& type)
{
    type.Property("eventCamera", &BaseRaycaster::EventCamera);
}

// Hands out the live list, so enabling or disabling a raycaster while walking it invalidates
// iterators.
const std::vector<BaseRaycaster*>& BaseRaycaster::All()
{
    return enabledRaycasters;
}

void BaseRaycaster::OnEnable()
{
    enabledRaycasters.push_back(this);
}

void BaseRaycaster::OnDisable()
{
    std::erase(enabledRaycasters, this);
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits)
{
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsShown())
        return;
    const Ref<Camera> camera = canvas->EventCamera();
    const Vector3 position = canvas->RootCanvas().GetTransform().Position();
    // Measured once, at the root canvas, so hits from one canvas tie on distance.
    const float distance = camera ? camera->WorldToScreenPoint(position).z : 0;
    // The size is read anew on each pass because the hit test calls an overridable method, which
    // could change the list.
    for (std::size_t i = 0; i < canvas->HitTestableGraphics().size(); ++i) {
        Graphic& graphic = *canvas->HitTestableGraphics()[i];
        if (graphic.RaycastTarget() && graphic.Raycast(screenPoint, camera))
            hits.push_back({graphic.Owner(), camera, canvas->SortingOrder(), distance});
    }
}

Ref<Camera> GraphicRaycaster::EventCamera() const
{
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

void PhysicsRaycaster::Describe(Type<PhysicsRaycaster>& type)
{
    type.Field("eventMask", &PhysicsRaycaster::eventMask);
}

void PhysicsRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits)
{
    const Ref<Camera> camera = EventCamera();
    if (!camera || !camera->PixelRect().Contains(screenPoint))
        return;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    // Reports one collider at most, on a layer that both masks include. The lowest int as sorting
    // order ranks it behind graphics.
    if (const auto hit = Physics::Raycast(ray, camera->farClipPlane, camera->cullingMask & eventMask))
        hits.push_back({hit->collider->Owner(), camera, std::numeric_limits<int>::min(), hit->distance});
}

Ref<Camera> PhysicsRaycaster::EventCamera() const
{
    return GetComponent<Camera>();
}

} // namespace Engine
