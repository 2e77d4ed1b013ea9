/*
 * Copies pictures between render textures and onto the window by two routes. Graphics::Blit and
 * CopyPixels draw a full-size quad through a Gl::Painter, so a material or a part of the source
 * can be used. CopyDepth and CopyToWindow blit from framebuffer to framebuffer and run no shader.
 * Graphics::Blit ensures a context itself, while the other functions leave that to their caller.
 */
#include "engine/graphics/pipeline/Blit.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/gl/Context.h"
#include "engine/graphics/gl/Painter.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

/// Stretches the unit quad over -1..1.
Gl::DrawCall FullPicture(Texture& source, const Material& material)
{
    const Ref<Mesh> quad = Mesh::BuiltIn("Quad");
    // The call holds bare pointers to the material and the source, so both must outlive the draw.
    return {.mesh = quad.Get(),
            .indices = quad->SubMesh(0),
            .material = &material,
            .toWorld = Matrix4::Scale({2, 2, 1}),
            .mainTexture = &source};
}

bool Samples(const Material& material, const Texture& texture)
{
    return std::ranges::any_of(material.Values().Entries(),
                               [&](const ShaderValues::Entry& entry) { return entry.texture == &texture; });
}

void CopyFramebuffer(RenderTexture& source, GLuint destination, Vector2Int size, GLbitfield buffer, GLenum filter)
{
    // These bindings stay changed afterwards, so a caller in the middle of drawing has to set up
    // its own target again, as CameraPass does with Resume.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    // The scissor test would also clip the blit, leaving the rest of the destination untouched.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, size.x, size.y, buffer, filter);
}

} // namespace

void Graphics::Blit(Texture& source, RenderTexture& destination, const Ref<Material>& material, int pass)
{
    if (!Gl::Context::Ensure())
        return;
    Gl::View view{destination, Rect::FromMinMax({}, destination.Size()), Gl::View::Purpose::Flat};
    if (const Ref<Camera> camera = Camera::Current())
        view.uniforms.clipToCamera = camera->ProjectionMatrix().Inverse();

    std::optional<ScopedRenderTexture> copy;
    // OpenGL leaves the result undefined when a draw samples the texture it writes to, so such a
    // draw gets a copy of the destination taken beforehand.
    if (&source == &destination || (material && Samples(*material, destination))) {
        view.targetCopy = &*copy.emplace(destination.Width(), destination.Height(), 0, destination.Format());
        Blit(destination, **copy);
    }
    Gl::DrawCall call = FullPicture(source, material ? *material : *Material::BuiltIn("Screen"));
    call.pass = material ? pass : AllPasses;
    Gl::Painter(view).Draw(call);
}

void CopyPixels(RenderTexture& source, Rect from, RenderTexture& destination, Rect to)
{
    static PropertyBlock tiling;
    const Vector2 size = source.Size();
    // Scale comes first, then offset, both as shares of the source. For x 100 and width 200 in a
    // source 400 wide, that is 0.5 and 0.25, so the quad samples from 0.25 to 0.75.
    tiling.SetVector("_MainTex_ST", {from.width / size.x, from.height / size.y, from.x / size.x, from.y / size.y});
    Gl::DrawCall call = FullPicture(source, *Material::BuiltIn("Screen"));
    call.block = &tiling;
    const Gl::View view{destination, to, Gl::View::Purpose::Flat};
    Gl::Painter(view).Draw(call);
}

void CopyDepth(RenderTexture& source, RenderTexture& destination)
{
    // OpenGL accepts only nearest filtering when a blit includes depth.
    CopyFramebuffer(source, destination.Framebuffer(), {source.Width(), source.Height()}, GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
}

void CopyToWindow(RenderTexture& source, Vector2Int windowSize)
{
    CopyFramebuffer(source, 0, windowSize, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

} // namespace Engine
