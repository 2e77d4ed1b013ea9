#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class Unit;

class KexUtility : public Engine::Component {
public:
    static void Describe(Engine::Type<KexUtility>& type);

    /// On the horizontal plane through `origin`.
    static Vector3 GetRandPosFromPoint(Vector3 origin, float radius);
    /// The root keeps its own collider.
    static void DestroyColliderRecursively(Engine::Transform& root);
    /// The unit on `root` or on its nearest ancestor that has one.
    static Ref<Unit> GetUnitOfParentTransform(Engine::Transform& root);
};

} // namespace Kestrix
