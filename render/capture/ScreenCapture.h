#pragma once

#include "engine/core/math/Vector.h"

namespace Engine {
class Texture2D;
}

/// Reads that much of the finished screen, from its bottom left, into the texture, which takes that size.
void CaptureScreen(Engine::Texture2D& texture, Engine::Vector2Int size);
