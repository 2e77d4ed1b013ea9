/*
 * Draws a sprite as one textured quad, kept between calls and rebuilt only when the sprite's
 * rectangles change.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(SpriteRenderer, Renderer);

void SpriteRenderer::Describe(Type<SpriteRenderer>& type)
{
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Holds(&SpriteRenderer::_quad);
}

RendererGeometry SpriteRenderer::BuildGeometry(const Viewpoint&)
{
    if (!sprite || !sprite->texture)
        return {};
    // Comparing values rather than the sprite notices edits to the same sprite, and spares a
    // rebuild when another has equal rectangles.
    if (!_quad || _quadRect != sprite->LocalRect() || _quadUv != sprite->UvRect()) {
        if (!_quad)
            _quad = New<Mesh>();
        _quadRect = sprite->LocalRect();
        _quadUv = sprite->UvRect();
        _quad->Clear();
        _quad->AddRect(_quadRect, _quadUv);
        _quad->Apply();
    }
    // Standing on the right, the flip acts before the object's transform and mirrors about the
    // pivot, the quad's origin.
    const Matrix4 flip = Matrix4::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1});
    return {_quad, GetTransform().LocalToWorld() * flip, sprite->texture, color};
}

} // namespace Engine
