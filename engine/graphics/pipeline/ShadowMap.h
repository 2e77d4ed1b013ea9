#pragma once

#include "engine/graphics/pipeline/DrawList.h"

namespace Engine {

class Light;

/// The main light's view of what a camera sees within the shadow distance. It is "_ShadowMap" while it lives.
class ShadowMap {
public:
    ShadowMap(const Camera& camera, const Light& light, const DrawList& list);
    ~ShadowMap();

    const Matrix4& WorldToShadow() const { return _worldToShadow; }

private:
    ScopedRenderTexture _texture;
    Matrix4 _worldToShadow;
};

} // namespace Engine
