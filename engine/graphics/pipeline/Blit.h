#pragma once

#include "engine/core/math/Geometry.h"

namespace Engine {

class RenderTexture;

/// Stretches one rectangle of pixels over another.
void CopyPixels(RenderTexture& source, Rect from, RenderTexture& destination, Rect to);
/// Both have the same size and depth format.
void CopyDepth(RenderTexture& source, RenderTexture& destination);
/// Stretches it over the window's framebuffer.
void CopyToWindow(RenderTexture& source, Vector2Int windowSize);

} // namespace Engine
