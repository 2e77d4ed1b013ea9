#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/RenderTexture.h"

/// With a window every frame is drawn. Without one there is no drawing context until a picture is asked for: by a
/// blit, by Camera::Render, or by reading the screen, which then draws the frame.
namespace Engine::Graphics {

/// Draws over the whole of `destination` with `source` as "_MainTex", or without a material copies it. Nothing is
/// cleared, so the pass's blending applies. A texture that is also the destination is sampled as it was before.
void Blit(Texture& source, RenderTexture& destination, const Ref<Material>& material = nullptr, int pass = AllPasses);

/// Both draw for this frame only, in every camera that sees `layer`. An absent mesh or material draws nothing.
void DrawMesh(Ref<Mesh> mesh, const Matrix4& toWorld, Ref<Material> material, int layer = 0);
void DrawMeshInstanced(Ref<Mesh> mesh, int subMesh, Ref<Material> material, std::span<const Matrix4> matrices,
                       const PropertyBlock* block = nullptr, int layer = 0);

/// Writes the last frame as PNG. Call it between frames. Throws when it cannot be drawn or written.
void SaveScreenshot(const std::string& path);
/// Draws every frame without a window too, for effects that move only as they are drawn.
void SetDrawEveryFrame(bool draw);
bool HasContext();

} // namespace Engine::Graphics
