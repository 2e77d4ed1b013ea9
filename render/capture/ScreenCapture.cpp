/*
 * Copies the finished screen's pixels into a texture and resizes it first when its size differs.
 */
#include "render/capture/ScreenCapture.h"

#include "engine/graphics/Texture2D.h"

void CaptureScreen(Engine::Texture2D& texture, Engine::Vector2Int size)
{
    if (texture.Width() != size.x || texture.Height() != size.y)
        texture.Resize(size.x, size.y);
    texture.ReadPixels(Engine::Rect::FromMinMax({}, texture.Size()));
    texture.Apply();
}
