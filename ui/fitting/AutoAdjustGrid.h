#pragma once

#include "engine/scene/SceneObject.h"

/// At its start, repeats its renderer's texture in step with the object's scale, so that the tiles keep their size.
class AutoAdjustGrid : public Engine::Component {
public:
    static void Describe(Engine::Type<AutoAdjustGrid>& type);

    float gridSize = 0.5f; ///< Tiles a unit.

private:
    void OnStart() override;
};
