/*
 * Turns draw calls into GL state changes and indexed draws for one view. Draw picks a shader and
 * sets the scissor, then sends one pass, the shadow pass or the matching passes to DrawPass, which
 * fetches the compiled variant, updates state and submits the mesh. The cached program and render
 * state must match the context, so Resume runs in the constructor and again after other code has
 * touched GL.
 */
#include "engine/graphics/gl/Painter.h"

#include "engine/core/Time.h"
#include "engine/graphics/gl/DrawInputs.h"

#include <GLES3/gl3.h>

namespace Engine::Gl {
namespace {

// In the order of their enumerations.
constexpr GLenum BlendFactors[] = {GL_ZERO,      GL_ONE,
                                   GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                   GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
constexpr GLenum DepthTests[] = {GL_LESS, GL_LEQUAL, GL_EQUAL, GL_GREATER, GL_ALWAYS};

// Keeps a surface from shadowing itself.
constexpr float ShadowSlopeBias = 2;
constexpr float ShadowConstantBias = 4;

void SetEnabled(GLenum capability, bool enabled)
{
    enabled ? glEnable(capability) : glDisable(capability);
}

// The edges are rounded, not the size, so that rectangles sharing an edge meet without a gap: x
// 0.4 and width 10.2 give edges 0 and 11, and a neighbour starting at 10.6 also starts at 11. GL
// rejects negative sizes, so they become 0.
void SetPixelRect(void (*set)(GLint, GLint, GLsizei, GLsizei), Rect rect)
{
    const auto pixel = [](float value) {
        return Math::Clamp(Math::RoundToInt(value), -Texture::MaxSize, 2 * Texture::MaxSize);
    };
    const int x = pixel(rect.x);
    const int y = pixel(rect.y);
    set(x, y, std::max(pixel(rect.Max().x) - x, 0), std::max(pixel(rect.Max().y) - y, 0));
}

// The triple product is the determinant of the upper 3x3 part. It is negative when an odd number
// of axes is flipped, which reverses the winding: scale (-1, 1, 1) mirrors, (-1, -1, 1) does not.
bool Mirrors(const Matrix4& m)
{
    return Vector3::Dot(Vector3::Cross(m.columns[0].XYZ(), m.columns[1].XYZ()), m.columns[2].XYZ()) < 0;
}

Shader& FallbackShader()
{
    return *Material::BuiltIn("Fallback")->GetShader();
}

// A keyword counts when it is on globally or in the material. With the first on globally and the
// third in the material, the bits are 1 | 4 = 5.
Variant VariantFor(const DrawCall& call, const ShaderSource& source, int pass)
{
    Variant variant{pass, 0, !call.instances.empty(), !call.bones.empty()};
    for (std::size_t i = 0; i < source.keywords.size(); ++i)
        if (Shader::IsKeywordEnabled(source.keywords[i]) || call.material->IsKeywordEnabled(source.keywords[i]))
            variant.keywords |= 1u << i;
    return variant;
}

void Submit(const Program& program, const ShaderSource& source, const DrawCall& call)
{
    // The range is cut to the indices left in the mesh: of 36, a range of 12 from 30 draws 6. GL
    // takes the start as a byte offset, here 120.
    const int count = std::min(call.indices.count, call.mesh->Bind() - call.indices.first);
    if (call.indices.first < 0 || count <= 0)
        return;
    const GLenum shape = call.lines ? GL_LINES : GL_TRIANGLES;
    const auto* offset = reinterpret_cast<const void*>(call.indices.first * sizeof(std::uint32_t));
    if (call.instances.empty()) {
        DrawInputs::SetObject(program, source, call);
        glDrawElements(shape, count, GL_UNSIGNED_INT, offset);
    }
    // Does not run without instances. With a limit of 100, 250 instances go out as 100, 100 and
    // 50.
    for (std::size_t first = 0; first < call.instances.size(); first += DrawInputs::MaxInstancesPerDraw) {
        const auto batch = std::min<std::size_t>(call.instances.size() - first, DrawInputs::MaxInstancesPerDraw);
        DrawInputs::SetInstances(source, call, first, batch);
        glDrawElementsInstanced(shape, count, GL_UNSIGNED_INT, offset, static_cast<GLsizei>(batch));
    }
}

} // namespace

void Painter::Resume()
{
    _program = nullptr;
    _state.reset();
    _view.target.BeginWriting();
    SetPixelRect(&glViewport, _view.viewport);
    // The scissor test stays on from here, so Clear and Draw must each set the rectangle before GL
    // draws.
    glEnable(GL_SCISSOR_TEST);
    SetEnabled(GL_DEPTH_TEST, _view.purpose != View::Purpose::Flat);
    SetEnabled(GL_POLYGON_OFFSET_FILL, _view.purpose == View::Purpose::ShadowMap);
    glPolygonOffset(ShadowSlopeBias, ShadowConstantBias);

    ViewUniforms uniforms = _view.uniforms;
    uniforms.viewport = {_view.viewport.x, _view.viewport.y, _view.viewport.width, _view.viewport.height};
    uniforms.time = {Time::Now(), Time::UnscaledNow(), 0, 0};
    DrawInputs::SetView(uniforms);
}

// glClear obeys the scissor and the write masks, so both are opened to the whole viewport first.
// That leaves the masks different from the cached state, which is therefore forgotten.
void Painter::Clear(std::optional<Color> color, bool depth)
{
    SetPixelRect(&glScissor, _view.viewport);
    glColorMask(true, true, true, true);
    glDepthMask(true);
    _state.reset();
    if (color)
        glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void Painter::Draw(const DrawCall& call)
{
    const Ref<Shader> chosen = call.shader ? call.shader : call.material->GetShader();
    Shader& shader = chosen && !chosen->Programs().HasFailed() ? *chosen : FallbackShader();
    Scissor(call);
    if (call.pass != AllPasses) {
        // A pass number belongs to the chosen shader and means nothing to the fallback, which uses
        // its pass 0.
        DrawPass(call, shader, chosen == &shader ? call.pass : 0);
    } else if (_view.purpose == View::Purpose::ShadowMap) {
        DrawShadow(call, shader);
    } else {
        for (int i = 0; i < shader.PassCount(); ++i) {
            const ShaderPass& pass = shader.Source().passes[i];
            if (!pass.isShadow && (pass.replaces.empty() || pass.replaces == call.replacing))
                DrawPass(call, shader, i);
        }
    }
}

/// A shader without a shadow pass casts the shadow of its plain mesh.
void Painter::DrawShadow(const DrawCall& call, Shader& shader)
{
    if (const int pass = shader.Source().ShadowPass(); pass >= 0)
        DrawPass(call, shader, pass);
    else
        DrawPass(call, FallbackShader(), 0);
}

void Painter::DrawPass(const DrawCall& call, Shader& shader, int pass)
{
    if (pass < 0 || pass >= shader.PassCount())
        return;
    const ShaderSource& source = shader.Source();
    const Program* program = shader.Programs().Get(VariantFor(call, source, pass));
    if (!program) {
        // A later program could be allocated at the old address, and would then wrongly pass for
        // the one in use.
        _program = nullptr; // The failure has freed the shader's programs.
        // Ends the recursion when the fallback itself does not compile.
        if (&shader != &FallbackShader())
            DrawPass(call, FallbackShader(), 0);
        return;
    }
    if (std::exchange(_program, program) != program)
        glUseProgram(program->object.Name());
    // An empty cache equals no state, so the first pass after Resume or Clear applies its state in
    // full.
    if (const RenderState& state = source.passes[pass].state; std::exchange(_state, state) != state)
        ApplyState(state);
    glFrontFace(Mirrors(call.toWorld) ? GL_CCW : GL_CW);
    DrawInputs::SetProperties(*program, source, call, _view);
    Submit(*program, source, call);
}

void Painter::ApplyState(const RenderState& state)
{
    const GLenum source = BlendFactors[static_cast<int>(state.sourceFactor)];
    const GLenum destination = BlendFactors[static_cast<int>(state.destinationFactor)];
    // One and zero simply overwrite the target, so blending can be off. With source alpha as the
    // factor, alpha 0.5 over an empty target is stored as 0.5, where weighting it by itself would
    // store 0.25.
    SetEnabled(GL_BLEND, source != GL_ONE || destination != GL_ZERO);
    // Alpha is not weighted by itself, so that a texture drawn into keeps the coverage.
    glBlendFuncSeparate(source, destination, source == GL_SRC_ALPHA ? GL_ONE : source, destination);
    glDepthFunc(DepthTests[static_cast<int>(state.depthTest)]);
    glDepthMask(state.depthWrite);
    glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);
    SetEnabled(GL_CULL_FACE, state.cull != CullMode::Off && _view.purpose != View::Purpose::Flat);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
}

void Painter::Scissor(const DrawCall& call)
{
    const Rect viewport = _view.viewport;
    if (!call.clip) {
        SetPixelRect(&glScissor, viewport);
        return;
    }
    const Matrix4 toClip = _view.uniforms.worldToClip * call.toWorld;
    const auto pixelOf = [&](float x, float y) {
        const Vector3 point = toClip.ProjectPoint({x, y, 0});
        // Clip space runs from -1 to 1. In a viewport at x 100 with width 200, 0 lands on pixel
        // 200, and 3 is held at the edge, 300.
        return Vector3{viewport.x + Math::Clamp01((point.x + 1) / 2) * viewport.width,
                       viewport.y + Math::Clamp01((point.y + 1) / 2) * viewport.height, 0};
    };
    const Vector2 min = call.clip->Min();
    const Vector2 max = min + Vector2{std::max(call.clip->width, 0.0f), std::max(call.clip->height, 0.0f)};
    // A scissor has upright sides, so a rotated clip gets the box around its four corners.
    Bounds area{pixelOf(min.x, min.y)};
    for (const Vector3 corner : {pixelOf(min.x, max.y), pixelOf(max.x, min.y), pixelOf(max.x, max.y)})
        area.Encapsulate(corner);
    SetPixelRect(&glScissor, Rect::FromMinMax(area.Min().XY(), area.Max().XY()));
}

} // namespace Engine::Gl
