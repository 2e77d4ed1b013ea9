/*
 * Gives scripts three static helpers that keep no state: one picks a point near another, and two
 * walk the transform tree, down to strip colliders and up to find a unit.
 */
#include "battle/core/support/KexUtility.h"

#include "battle/core/units/Unit.h"
#include "engine/physics/Collider.h"

namespace Kestrix {

ENGINE_TYPE(KexUtility, Engine::Component);

void KexUtility::Describe(Engine::Type<KexUtility>& type)
{
    type.StaticMethod("GetRandPosFromPoint", &GetRandPosFromPoint)
        .StaticMethod("DestroyColliderRecursively", &DestroyColliderRecursively)
        .StaticMethod("GetUnitOfParentTransform", &GetUnitOfParentTransform);
}

Vector3 KexUtility::GetRandPosFromPoint(Vector3 origin, float radius)
{
    const float x = Engine::Random::Range(-1.0f, 1.0f);
    const float z = Engine::Random::Range(-1.0f, 1.0f);
    // The distance, not the area, is drawn evenly, so points gather towards the centre: about half
    // of them fall within half the radius, which is a quarter of the disc.
    return origin + Vector3{x, 0, z}.Normalized() * Engine::Random::Range(0.0f, radius);
}

void KexUtility::DestroyColliderRecursively(Engine::Transform& root)
{
    for (Engine::Transform* child = root.FirstChild(); child; child = child->NextSibling()) {
        // The walk goes on below a child whether or not that child has a collider.
        Engine::Destroy(child->GetComponent<Engine::Collider>());
        DestroyColliderRecursively(*child);
    }
}

Ref<Unit> KexUtility::GetUnitOfParentTransform(Engine::Transform& root)
{
    return root.GetComponentInParent<Unit>(Engine::Search::IncludeInactive);
}

} // namespace Kestrix
