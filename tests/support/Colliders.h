#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace Testing {

/// A collider of its default size on a new object.
template <class Kind>
Ref<Kind> AddCollider(Vector3 position, Vector3 scale = Vector3::One, int layer = 0)
{
    const Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Collider");
    object->SetLayer(layer);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetLocalScale(scale);
    return object->AddComponent<Kind>();
}

/// 40 m square, with its top at height 0.
inline Ref<Engine::BoxCollider> AddFloor()
{
    return AddCollider<Engine::BoxCollider>({0, -0.5f, 0}, {40, 1, 40});
}

} // namespace Testing
