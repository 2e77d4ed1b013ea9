#pragma once

#include "engine/Engine.h"

namespace Engine {
class RenderTexture;
}

/// Sizes a render texture asset to a share of the configured resolution.
class RenderTextureSizer : public Engine::Component {
public:
    static void Describe(Engine::Type<RenderTextureSizer>& type);

    Ref<Engine::RenderTexture> rt;
    float decRatio = 1;

private:
    void OnCreate() override;
};
