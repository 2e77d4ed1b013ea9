/*
 * Hands two opposite corners of this object's rectangle to the shared materials of the renderers
 * below it, as four shader floats. Refresh starts a sequence that waits, writes the corners once
 * and then lifts the freeze. While the freeze lasts, further calls to Refresh do nothing.
 */
#include "ui/effects/MeshMask.h"

#include "engine/Engine.h"
#include "engine/graphics/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float RefreshDelay = 0.2f;
}

ENGINE_TYPE(MeshMask, Engine::Component);

void MeshMask::Describe(Engine::Type<MeshMask>& type)
{
    type.Method("Refresh", &MeshMask::Refresh).Method("UnFreeze", &MeshMask::UnFreeze);
}

void MeshMask::Refresh()
{
    // The flag is tested and set in one step, so of several calls in a row only the first starts a
    // sequence.
    if (!std::exchange(_Freeze, true))
        StartSequence(ClipLater());
}

Engine::Sequence MeshMask::ClipLater()
{
    co_await Engine::Seconds(RefreshDelay);
    // Must run before UnFreeze, which lets the next Refresh in.
    Clip();
    UnFreeze();
}

void MeshMask::Clip() const
{
    const Ref<Engine::RectTransform> rect = Engine::RectTransform::Of(*this);
    if (!rect)
        return;
    // The local position counts twice: here, and in the transform.
    const Vector2 center = rect->LocalPosition().XY();
    const Vector3 min = rect->TransformPoint(Vector3::From(center - rect->Size() / 2));
    const Vector3 max = rect->TransformPoint(Vector3::From(center + rect->Size() / 2));
    for (const Ref<Engine::Renderer>& renderer : GetComponentsInChildren<Engine::Renderer>()) {
        const Ref<Engine::Material> material = renderer->SharedMaterial();
        if (!material)
            continue;
        material->SetFloat("_MinX", min.x);
        material->SetFloat("_MinY", min.y);
        material->SetFloat("_MaxX", max.x);
        material->SetFloat("_MaxY", max.y);
    }
}
