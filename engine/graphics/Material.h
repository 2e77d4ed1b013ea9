#pragma once

#include "engine/core/math/Geometry.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

namespace Engine {

/// A shader with values for its properties. A property that was never set reads as the shader's default; setting one
/// that the shader lacks is harmless.
class Material : public Asset {
public:
    static void Describe(Type<Material>& type);
    /// The shared material of a built-in shader, such as "UI" or "Sprite". JSON names it "@builtin:UIMaterial".
    static Ref<Material> BuiltIn(std::string_view shaderName);

    Material() = default;
    /// Named after the shader. Without one it draws in the fallback colour.
    explicit Material(Ref<Shader> shader);
    Ref<Material> Clone() const;

    Ref<Shader> GetShader() const { return _shader; }
    void SetShader(Ref<Shader> shader) { _shader = std::move(shader); }
    /// Whether the shader declares it.
    bool HasProperty(PropertyId id) const { return _shader && _shader->HasProperty(id); }

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const { return Color::From(GetVector(id)); }
    Vector4 GetVector(PropertyId id) const;
    Ref<Texture> GetTexture(PropertyId id) const { return _values.GetTexture(id); }
    void SetFloat(PropertyId id, float value) { _values.SetFloat(id, value); }
    void SetColor(PropertyId id, Color value) { _values.SetColor(id, value); }
    void SetVector(PropertyId id, Vector4 value) { _values.SetVector(id, value); }
    void SetTexture(PropertyId id, Ref<Texture> texture) { _values.SetTexture(id, std::move(texture)); }

    Vector2 GetTextureScale(PropertyId texture) const;
    Vector2 GetTextureOffset(PropertyId texture) const;
    void SetTextureScale(PropertyId texture, Vector2 scale);
    void SetTextureOffset(PropertyId texture, Vector2 offset);

    Color MainColor() const { return GetColor(MainColorId()); }
    void SetMainColor(Color color) { SetColor(MainColorId(), color); }
    Ref<Texture> MainTexture() const { return GetTexture(MainTextureId()); }
    void SetMainTexture(Ref<Texture> texture) { SetTexture(MainTextureId(), std::move(texture)); }
    /// "_Color" and "_MainTex".
    static PropertyId MainColorId();
    static PropertyId MainTextureId();

    /// The shader's, unless one that is not negative has been set.
    int GetRenderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    void SetKeyword(const std::string& keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;

    const ShaderValues& Values() const { return _values; }

private:
    friend class Renderer;

    static void DescribeFileFields(Type<Material>& type);
    Vector4 Tiling(PropertyId texture) const;

    Ref<Shader> _shader;
    ShaderValues _values;
    std::vector<std::string> _keywords;
    int _renderQueue = -1;
    int _ownerId = 0; ///< Of the renderer whose own copy this is.
};

} // namespace Engine
