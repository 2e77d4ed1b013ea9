#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

/// A template copied in two steps, so that others can refer to the copy before the original has all its values.
struct TemplateCopy {
    explicit TemplateCopy(SceneObject& original);

    Ref<SceneObject> top;       ///< A template with all the objects and components, and no field filled.
    std::function<void()> fill; ///< Copies the fields as Instantiate does. Call it once, in this frame.
};

} // namespace Engine
