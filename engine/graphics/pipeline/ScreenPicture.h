#pragma once

namespace Engine {

class RenderTexture;

/// The screen is a texture of its own, which is stretched over the window. Both need a context.
namespace ScreenPicture {

/// As it is now.
RenderTexture& Target();
/// Draws the last frame first if nobody has needed it so far.
RenderTexture& Finished();

} // namespace ScreenPicture
} // namespace Engine
