#pragma once

#include "engine/graphics/Renderer.h"

/// Gives the cameras that see this water a depth texture, when its material softens its edges.
class LPWEdgeBlend : public Engine::RenderWatcher {
public:
    void OnWillRender(Engine::Camera& camera) override;
};
