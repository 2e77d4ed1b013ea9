#pragma once

#include "engine/scene/SceneObject.h"

/// For the objects that a template may leave out.
inline void SetActiveIfSet(const Ref<Engine::Transform>& object, bool active)
{
    if (object)
        object->Owner().SetActive(active);
}
