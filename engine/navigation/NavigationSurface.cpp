/*
 * Gathers the world shapes of the scene's solid, unmoving colliders, bakes them into a mesh and
 * gives it to the shared NavigationCrowd, with itself as the surface it came from. This happens at
 * the start, at later enablings and on request. Disabling takes the mesh away again.
 */
#include "engine/navigation/NavigationSurface.h"

#include "engine/core/Log.h"
#include "engine/core/types/Type.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/detail/NavigationCrowd.h"
#include "engine/physics/Collider.h"

namespace Engine {

ENGINE_TYPE(NavigationSurface, Component);

void NavigationSurface::Describe(Type<NavigationSurface>& type)
{
    type.Order(EngineOrder)
        .Field("layerMask", &NavigationSurface::layerMask)
        .Field("agentRadius", &NavigationSurface::agentRadius)
        .Field("agentHeight", &NavigationSurface::agentHeight)
        .Field("stepHeight", &NavigationSurface::stepHeight)
        .Field("maxSlope", &NavigationSurface::maxSlope)
        .Field("cellSize", &NavigationSurface::cellSize)
        .Method("Bake", &NavigationSurface::Bake);
}

void NavigationSurface::Bake()
{
    if (!IsActiveAndEnabled())
        return;
    std::vector<PhysicsDetail::Shape> shapes;
    for (const Ref<Collider>& collider : SceneObject::FindAll<Collider>()) {
        // A thing that moves would be baked in where it happens to stand. Parents are searched
        // too, since an agent's collider may sit on a child object.
        const bool moves = collider->AttachedBody() || collider->GetComponentInParent<NavigationAgent>();
        if (collider->Enabled() && !collider->IsTrigger() && !moves &&
            (layerMask & Layers::Mask(collider->Owner().Layer())))
            shapes.push_back(collider->WorldShape());
    }
    NavigationMesh mesh = BakeNavigationMesh(shapes, *this);
    // Only a warning: the empty mesh still replaces the one before it.
    if (!mesh)
        Log::Warning(Owner().Path() + ": the scene's colliders leave nothing to walk on");
    NavigationCrowd::Get().SetMesh(std::move(mesh), this);
}

void NavigationSurface::OnEnable()
{
    // Before the start this does nothing and leaves the first bake to OnStart. Later it must bake
    // again, because OnDisable gave up the mesh.
    if (_hasStarted)
        Bake();
}

void NavigationSurface::OnStart()
{
    _hasStarted = true;
    Bake();
}

void NavigationSurface::OnDisable()
{
    // Another surface may have baked since, and its mesh must survive this one's end.
    if (NavigationCrowd& crowd = NavigationCrowd::Get(); crowd.Surface() == this)
        crowd.SetMesh(nullptr, nullptr);
}

} // namespace Engine
