#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/ShaderSource.h"

namespace Engine::Gl {

struct Program;

/// The uniform block "View" of Common.glsl, which says what each member holds.
struct ViewUniforms {
    Matrix4 worldToClip;
    Matrix4 worldToCamera;
    Matrix4 clipToCamera;
    Matrix4 worldToShadow;
    Vector4 cameraPosition;
    Vector4 lightDirection{0, 1, 0, 0};
    Vector4 lightColor;
    Vector4 fogColor;
    Vector4 fogShape;
    Vector4 viewport;
    Vector4 time;
};

/// Where draws go, and how they are seen.
struct View {
    /// Flat draws, for blits and overlays, are neither culled nor tested against depth.
    enum class Purpose { Picture, Flat, ShadowMap };

    RenderTexture& target;
    Rect viewport; ///< Pixels.
    Purpose purpose = Purpose::Picture;
    ViewUniforms uniforms = {};
    Texture* targetCopy = nullptr; ///< Sampled in place of the target, which cannot be read while it is drawn into.
};

/// The pointers must last until it is drawn.
struct DrawCall {
    Mesh* mesh = nullptr;
    IndexRange indices;
    const Material* material = nullptr;
    int pass = AllPasses;
    Matrix4 toWorld;
    std::span<const Matrix4> instances; ///< Not empty: an instanced draw, and `toWorld` is not used.
    std::span<const Matrix4> bones;     ///< Not empty: likewise.
    const PropertyBlock* block = nullptr;
    Texture* mainTexture = nullptr;
    Color tint = Color::White;
    std::optional<Rect> clip;   ///< In the mesh's xy plane.
    Shader* shader = nullptr;   ///< In place of the material's.
    std::string_view replacing; ///< With `shader`: the tag value that chooses among its passes.
    bool lines = false;         ///< The indices are pairs.
};

/// Turns draw calls into GL calls. It needs a context, and owns all of its state.
class Painter {
public:
    explicit Painter(const View& view) : _view(view) { Resume(); }

    /// Takes the state back after other code has drawn.
    void Resume();
    void Clear(std::optional<Color> color, bool depth);
    void Draw(const DrawCall& call);

private:
    void DrawPass(const DrawCall& call, Shader& shader, int pass);
    void DrawShadow(const DrawCall& call, Shader& shader);
    void ApplyState(const RenderState& state);
    void Scissor(const DrawCall& call);

    const View& _view;
    // What the context was last given, so that runs of like draws do not repeat it.
    const Program* _program = nullptr;
    std::optional<RenderState> _state;
};

} // namespace Engine::Gl
