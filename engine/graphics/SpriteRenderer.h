#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"

namespace Engine {

/// Draws a sprite in its object's xy plane.
class SpriteRenderer : public Renderer {
public:
    static void Describe(Type<SpriteRenderer>& type);

    RendererGeometry BuildGeometry(const Viewpoint& viewpoint) override;

    Ref<Sprite> sprite;
    Color color = Color::White;
    bool flipX = false;
    bool flipY = false;

private:
    Ref<Mesh> _quad;
    Rect _quadRect, _quadUv; ///< What `_quad` was made from.
};

} // namespace Engine
