#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

/// Draws the transparent renderers on and below its object together, at one place in the sorting order that it shares
/// with canvases and other renderers. The nearest group above a renderer counts.
class SortingGroup : public Component {
public:
    static void Describe(Type<SortingGroup>& type);
    /// Null when the object is in no group.
    static const SortingGroup* Around(const Transform& transform);

    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
};

} // namespace Engine
