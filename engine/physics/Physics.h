#pragma once

#include "engine/physics/Collider.h"

#include <span>

namespace Engine {

struct RaycastHit {
    static void Describe(Type<RaycastHit>& type);

    Ref<Collider> collider;
    Vector3 point; ///< On the collider.
    Vector3 normal;
    float distance = 0; ///< That the ray or the sphere's centre has travelled.
};

/// Queries see the transforms as they are now, triggers included, and allocate nothing. Results come nearest first,
/// ties in creation order, and a full buffer holds the nearest. A cast skips the colliders that overlap its start;
/// its direction need not be normalised, and it hits nothing without a direction or a positive length.
class Physics {
public:
    static void Describe(Type<Physics>& type);

    static constexpr Vector3 Gravity{0, -9.81f, 0};

    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Math::Infinity,
                                             int layerMask = Layers::Everything);
    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = Math::Infinity,
                                                int layerMask = Layers::Everything);
    /// These three answer how many results they wrote.
    static int RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = Math::Infinity,
                          int layerMask = Layers::Everything);
    static int SphereCastAll(const Ray& ray, float radius, std::span<RaycastHit> hits,
                             float maxDistance = Math::Infinity, int layerMask = Layers::Everything);
    static int OverlapSphere(Vector3 center, float radius, std::span<Ref<Collider>> found,
                             int layerMask = Layers::Everything);

    /// For contacts and triggers, not for queries. It outlasts the scene. Throws for a layer outside 0 to 31.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// For contacts and triggers, not for queries, until either object is deactivated.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
};

} // namespace Engine
