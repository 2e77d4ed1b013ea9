#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

/// Where a copy goes. Without a world pose it keeps the original's local one.
struct Placement {
    Ref<Transform> parent = {};
    std::optional<Vector3> position = {};
    std::optional<Quaternion> rotation = {};
};

/// Copies a template or a live object deeply: described template fields only, references into the copied tree
/// remapped, lists and records duplicated, assets shared, the name followed by "(Clone)". The copy is placed before
/// its first callback. For a component, its whole object is copied and the answer is the copy's counterpart. Any other
/// object is copied alone, in the same way. Throws when the original is absent.
Ref<Object> InstantiateObject(const Handle& original, const Placement& placement = {});

template <class T>
Ref<T> Instantiate(const Ref<T>& original, Ref<Transform> parent = nullptr)
{
    return Cast<T>(InstantiateObject(original, {std::move(parent)}));
}
template <class T>
Ref<T> Instantiate(const Ref<T>& original, Vector3 position, Quaternion rotation, Ref<Transform> parent = nullptr)
{
    return Cast<T>(InstantiateObject(original, {std::move(parent), position, rotation}));
}

} // namespace Engine
