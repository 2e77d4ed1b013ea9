/*
 * Draws a texture, or the part that the uv rectangle selects, as one quad over the object's
 * rectangle.
 */
#include "engine/ui/graphics/RawImage.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/Texture.h"

namespace Engine {

ENGINE_TYPE(RawImage, MaskableGraphic);

void RawImage::Describe(Type<RawImage>& type)
{
    type.Field("texture", &RawImage::_texture)
        .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect, ScriptAndTemplate);
}

void RawImage::SetUvRect(Rect uv)
{
    if (Change(_uvRect, uv))
        SetVerticesDirty();
}

void RawImage::SetNativeSize()
{
    // A 200 by 100 texture with a uv size of 0.5 by 1 asks for 100 by 100.
    if (_texture)
        ApplyNativeSize(Vector2::Scale(_texture->Size(), _uvRect.Size()));
}

void RawImage::OnPopulateMesh(MeshBuilder& mesh)
{
    mesh.Clear();
    mesh.AddQuad(GetRectTransform().GetRect(), VertexColor(), _uvRect);
}

} // namespace Engine
